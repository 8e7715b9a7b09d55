#pragma once

#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "quillmark/core/SettingsRows.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Settings": the general options of the positional settings rows (the day's hours, the slot
// length, the check-box options, the default durations, the skin) and the list of standard
// appointment descriptions. OK writes the rows it shows in one transaction, sets the program-wide
// values at once and, when the day's hours, the slots, Show Sales, Show Appointments or the skin
// changed, makes the main window redraw.
class frmSettings : public PredeclaredForm<frmSettings>
{
    Q_OBJECT

public:
    frmSettings();

    QLabel *lblStart;
    QComboBox *cmbStart;
    QLabel *lblFinish;
    QComboBox *cmbFinish;
    QLabel *lblSegs;
    QComboBox *cmbSegs;
    QCheckBox *chkShowLogin;
    QCheckBox *chkScrollToTime;
    QCheckBox *chkSkipWeekends;
    QLabel *lblWaitList;
    QComboBox *cmbWaitList;
    QLabel *lblAppDuration;
    QComboBox *cmbAppDuration;
    QCheckBox *chkSnapToHour;
    QLabel *lblSkin;
    QComboBox *cmbSkin;
    QCheckBox *chkNoMessages;
    QCheckBox *chkShowSales;
    QCheckBox *chkShowAppointments;
    QLabel *lblTasks;
    QComboBox *cmbTasks;
    QList<QPushButton *> cmdComments; // 0 New, 1 Edit, 2 Delete
    QPushButton *cmdOK;
    QPushButton *cmdCancel; // the cancel button

    // Reloads the standard descriptions and gstrTasks.
    void LoadTasks();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdComments_Click(int Index);

protected:
    void Form_Load() override;

private:
    void ShowSettings();
    bool SaveSettings();
    void RedrawMainWindow();
    // Runs one statement on tblTasks in its own transaction; false when it failed (reported).
    bool RunTaskStatement(const QString &sql, const QVariantList &params);

    bool m_connected = false;        // the rows were read when the window loaded
    SettingsRows::Rows m_storedRows; // as read when the window loaded
    QString m_storedWaitList;        // row 10 as read, for a length the list does not offer
};
