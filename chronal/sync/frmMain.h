#pragma once

#include "platform/forms/Form.h"

#include <QDateTime>

#include <cstdint>
#include <memory>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TimeClient;
class TimeResponders;
class TimeServer;

// "Quillmark Chronal": the clock utility's only window. It lists the time servers of
// TimeServers.txt as a tree by country, state and host with the chosen server's details beside
// it, sets the PC's clock from the chosen server (Sync, "/Sync" and "/Exit" on the command line,
// the automatic schedule of its hidden frame) and shows every step in its activity log. Closing
// it stores the settings under the utility's registry key and ends the program.
class frmMain : public PredeclaredForm<frmMain>
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    QLabel *Label8;
    QTreeWidget *tvAuto;      // servers by country, state and host
    QTreeWidget *lvAuto;      // the chosen server's details
    QPushButton *btnAutoSync; // sync now
    QGroupBox *Frame1;        // the schedule, hidden
    QCheckBox *chkAuto;
    QDateTimeEdit *dtAuto;
    QLabel *lblAuto;
    QLabel *Label7;
    QTreeWidget *lvAutoLog; // the activity log
    QPushButton *btnExit;
    QPushButton *btnHelp;
    QPushButton *btnEdit;
    QLabel *lblAccess;
    QLabel *picAccess;
    QTimer *timAuto;
    QTimer *timZone;
    // The client sockets `sckClient` with their time-out `timOutClient`.
    TimeClient *Client;
    // The responder sockets `sckSntp`, `sckTimeTcp`, `sckTimeUdp`, `sckDaytimeTcp`,
    // `sckDaytimeUdp` with their time-out `timOutServer`. They listen only when the "\Server"
    // value "Responders" is set, on "ResponderAddress" (the loopback address unless another is
    // named).
    TimeResponders *Responders;

    // The program's command line (the arguments after the program's name, joined by blanks);
    // main sets it before the window loads.
    static inline QString CommandLine;

    // Reads "/Sync" and "/Exit" anywhere in a command line, in any case; a line in double quotes
    // is read without them. "/Exit" sets both flags.
    static void ReadCommandLine(const QString &commandLine, bool &syncAtStart, bool &exitAfterSync);

    // The skin services: the window's and its controls' colours from gstrSkin (no pictures).
    void SetSkin(QWidget &form);
    std::uint32_t SkinColToLong(const QString &SkinName, bool Dark) const;

    // The window state of the schedule and the DAYTIME format.
    qint32 AutoSyncSecs = 86400;
    qint32 AutoSyncCountdown = 0;
    qint32 DaytimeFormat = 1;
    bool SyncAtStart = false;

    void btnAutoSync_Click();
    void btnExit_Click();
    void tvAuto_NodeClick(QTreeWidgetItem *Node);
    void dtAuto_Change();
    void timAuto_Timer();
    void timZone_Timer();

    // The schedule: its controls and timer in step with the chosen server.
    void UpdateAutoSync();
    void ShowNextSync(qint32 seconds);
    void ShowServerDetails(const std::shared_ptr<TimeServer> &server);
    void ShowClientServer(const std::shared_ptr<TimeServer> &server);

    // The prefix followed by the name of the DAYTIME format in use.
    QString DaytimeFormatText(const QString &prefix);
    // The local time row of a list, refreshed every minute by timZone.
    void AddZoneClockRow(QTreeWidget *list);

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void Form_Initialize();
    void FillServerTree(std::shared_ptr<TimeServer> &server, QTreeWidget *tree, QTreeWidget *list, bool includeSntp,
                        bool includeDaytime, bool includeTime);
    QString RefreshServerTree(std::shared_ptr<TimeServer> &server, QTreeWidget *tree, QTreeWidget *list,
                              QCheckBox *sntpBox, QCheckBox *daytimeBox, QCheckBox *timeBox);
    void RunCommandLine();
    // Turns the responders on when the settings under the key say so.
    void StartResponders(const QString &serverKey);
    // Sends the SNTP request of the window's commands; a failure to send is logged and
    // passed on.
    void SyncNow();
    void LogAutoSyncState(bool state);
    void LogStartupSyncState(bool state);
    // Logs "<what> ENABLED" or "<what> DISABLED" when the state differs from the one logged last.
    void LogStateChange(bool &logged, bool state, const QString &what);
    void SetSchedulePicker(qint32 seconds);
    void ShowBusyPointer();
    void SetWindowEnabled(bool enabled);
    void SetWindowEnabledAndYield(bool enabled);

    bool m_loggedAutoSyncState = false;
    bool m_loggedStartupSyncState = false;
    bool m_settingPicker = false;
    bool m_fillingTree = false;
    QTreeWidgetItem *m_zoneClockRow = nullptr;
    QDateTime m_zoneClockUpdated;
};
