#pragma once

#include "platform/forms/Form.h"
#include "quillmark/core/SettingsRows.h"

#include <QStringList>

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTextEdit;
class Speaker;

// "Login": where work with the program begins. Its load runs the start of work (positional
// settings, schema upgrade and version check, clean-up, skins, display and regional checks), then
// opens the main window at once or shows the login with the tips pane and a spoken welcome. The
// same window later serves the main window as its tips window.
class frmLogin : public PredeclaredForm<frmLogin>
{
    Q_OBJECT

public:
    frmLogin();

    QLabel *imaTB;                 // the skin's header band
    // The frame "Tips"
    QGroupBox *fraTips;
    QTextBrowser *WebBrowser1;     // the tip's picture or page
    QTextEdit *txtComment;         // the tip's text; Enter speaks what is typed
    QList<QPushButton *> cmd;      // 0 "Back", 1 "Next Tip", 2 "Play Again"
    // The frame "All users can login to start the program"
    QGroupBox *fraLogin;
    QLabel *lblUserName;
    QLineEdit *txtUserName;
    QLabel *lblPassword;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;            // the default button
    QPushButton *cmdCancel;        // the cancel button
    QCalendarWidget *fakeCalendar; // holds 18 March 2004 for the month-first test

    // The start of work has run on this form; cleared by the main window's Tips command.
    static inline bool LoadedOnce = false;

    // Shows tip mTipNumber (from 0); a number outside the tips becomes 0, in the caller's
    // variable too.
    void ShowTip(int &mTipNumber);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmd_Click(int Index);

    // Where the browser pane was last sent ("about:blank", a file path), "" before the first time.
    QString WebBrowserLocation() const { return m_location; }

    // The current tip number and tip texts, kept for the whole run (tests put them back).
    static int CurrentTipNumber() { return s_tipNumber; }
    static void ResetTipsForTests();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool StartOfWork();
    void ReadSettingsRows1To5(const SettingsRows::Rows &rows);
    void MonthFirstTest();
    void ReadSettingsRows6To19(const SettingsRows::Rows &rows);
    void RunSchemaUpgrade();
    bool CheckVersion();
    void BuildSkinList();
    void DisplayCheck();
    bool RegionalCheck();
    void TipsSetUp();
    // Shows the main window, reached by its name.
    void ShowMainWindow();
    void Navigate(const QString &location);
    void WaitWhileSpeaking();

    QString m_skinLetter;
    QString m_location;
    static inline QStringList s_tips;
    static inline int s_tipNumber = 0;
};
