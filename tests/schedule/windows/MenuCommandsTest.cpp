// The main window's menu commands: which ask an administrator to sign in again and what each
// level opens, the function keys, and the commands that start other programs.

#include "MainWindowFixture.h"

#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// What the sign-in window says while the template's administrator account is in use.
const QString kDefaultAdminAdvice = "You have not set any permissions yet";

const QStringList kLinked = {"frmExport",    "frmReport",   "frmBackUp",     "frmDBOptions", "frmWaitList",
                             "frmMarketing", "frmSettings", "frmLetterHead", "frmSMSReplies"};

class MenuCommandsTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (const QString &name : kLinked)
            SetScheduleWindow(name, [this, name](const ScheduleLink &) {
                opened << name;
                auto *w = new Form;
                w->setObjectName(name);
                w->setDeleteOnUnload(true);
                return w;
            });
        SetShellLauncher([this](const ShellLaunch &l) {
            launched << l;
            skinWhenLaunched = GetSetting("Tovani", "SkinColor", "0", "<none>");
            return true;
        });
    }
    void TearDown() override
    {
        for (const QString &name : kLinked)
            SetScheduleWindow(name, {});
        SetShellLauncher({});
        MainWindowTest::TearDown();
    }

    // Answers the sign-in with a level (0: the window is cancelled), closes every other modal.
    void script(MsgBoxScript &s, int level)
    {
        s.onModal("frmAuthorise", [level](Form &f) {
            if (level > 0) {
                frmAuthorise::Permission = level;
                frmAuthorise::LoginSucceeded = true;
            }
            f.Hide();
        });
        for (const QString &name : kLinked + QStringList{"frmImport", "frmPermissions", "frmOrder"})
            s.onModal(name, [](Form &f) { f.Hide(); });
    }

    QStringList opened;
    QList<ShellLaunch> launched;
    QString skinWhenLaunched;
};

TEST_F(MenuCommandsTest, SignInLevelsDecideWhatTheAdministratorCommandsOpen)
{
    struct Case
    {
        const char *command;
        void (frmMain::*click)();
        const char *message; // shown before the sign-in
        const char *window;  // what a level-1 sign-in opens
        int upToLevel;       // the highest level that opens it
        const char *refusal; // shown to the levels above
    };
    const Case cases[] = {
        {"Import", &frmMain::mnuImport_Click, nullptr, "frmImport", 1, nullptr},
        {"Export", &frmMain::mnuExport_Click, nullptr, "frmExport", 1, nullptr},
        {"Reports", &frmMain::mnuReports_Click, nullptr, "frmReport", 2, nullptr},
        {"Permissions", &frmMain::mnuPermissions_Click, nullptr, "frmPermissions", 1,
         "Only administrators have permission to add, edit & delete permissions."},
        {"BackUp", &frmMain::mnuBackUp_Click, "Only Administrators are allowed to restore databases.", "frmBackUp", 1,
         nullptr},
        {"Clean Database", &frmMain::mnuDatabaseOptions_Click,
         "Only Administrators are allowed to alter database options.", "frmDBOptions", 1, nullptr},
    };
    gblnReportsNeedAuthorise = true;
    frmMain &w = open();
    for (const Case &c : cases) {
        for (int level = 0; level <= 4; ++level) {
            SCOPED_TRACE(QString("%1, level %2").arg(c.command).arg(level).toStdString());
            opened.clear();
            frmAuthorise::LoginSucceeded = true; // a sign-in of an earlier showing counts for nothing
            MsgBoxScript s;
            script(s, level);
            if (c.message)
                s.expect(c.message, vbOK);
            s.expect(kDefaultAdminAdvice, vbOK); // the sign-in's own advice
            if (c.refusal && level > c.upToLevel)
                s.expect(c.refusal, vbOK);
            (w.*c.click)();
            const bool opens = level >= 1 && level <= c.upToLevel;
            const QStringList shown = s.modalsShown() + opened;
            EXPECT_EQ(shown.contains(c.window), opens);
            EXPECT_TRUE(s.modalsShown().value(0) == "frmAuthorise");
            EXPECT_FALSE(frmAuthorise::exists() && frmAuthorise::instance().IsLoaded());
            EXPECT_EQ(s.pending(), 0);
        }
    }
}

TEST_F(MenuCommandsTest, HelpfulMessagesOffShowsNoAdvice)
{
    gblnNoHelpfulPrompts = true;
    frmMain &w = open();
    MsgBoxScript s;
    script(s, 2);
    w.mnuBackUp_Click();
    w.mnuPermissions_Click();
    EXPECT_TRUE(s.shown().isEmpty());
}

TEST_F(MenuCommandsTest, ReportsWithoutAuthorisationOpenAtOnce)
{
    frmMain &w = open();
    MsgBoxScript s;
    w.mnuReports_Click();
    EXPECT_EQ(opened, QStringList{"frmReport"});
    EXPECT_TRUE(s.modalsShown().isEmpty());
}

TEST_F(MenuCommandsTest, FunctionKeysRunTheirMenuCommands)
{
    frmMain &w = open();
    const struct
    {
        int key;
        const char *window;
    } keys[] = {{vbKeyF1 + 3, "frmWaitList"},   {vbKeyF1 + 4, "frmReport"},    {vbKeyF1 + 5, "frmMarketing"},
                {vbKeyF1 + 6, "frmAuthorise"},  {vbKeyF1 + 7, "frmSettings"},  {vbKeyF1 + 8, "frmOrder"},
                {vbKeyF1 + 9, "frmLetterHead"}, {vbKeyF1 + 10, "frmAuthorise"}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.window);
        opened.clear();
        MsgBoxScript s;
        script(s, 0);
        if (k.key == vbKeyF1 + 10)
            s.expect("Only Administrators are allowed to restore databases.", vbOK);
        if (QString(k.window) == "frmAuthorise")
            s.expect(kDefaultAdminAdvice, vbOK);
        w.Form_KeyDown(k.key, 0);
        w.Form_KeyUp(k.key, 0);
        EXPECT_TRUE((s.modalsShown() + opened).contains(k.window));
    }
    MsgBoxScript s;
    w.Form_KeyDown(vbKeyF1 + 11, 0); // F12: nothing
    EXPECT_TRUE(s.modalsShown().isEmpty() && s.shown().isEmpty());
}

TEST_F(MenuCommandsTest, HeldKeysShowOnlySalesOrAppointmentsUntilAnyKeyIsReleased)
{
    gblnShowAppointments = true;
    gblnShowSales = true;
    frmMain &w = open();
    {
        MsgBoxScript s;
        s.expect("You must be in Week or Month View to see overlapping appointments.", vbOK);
        w.Form_KeyDown(vbKeyF1, 0);
        EXPECT_EQ(s.shown().value(0).buttons, vbOKOnly);
        EXPECT_FALSE(w.bolViewKeyHeld);
    }
    w.Form_KeyDown(vbKeyF1 + 1, 0);
    EXPECT_TRUE(w.bolViewKeyHeld);
    EXPECT_FALSE(w.bolShowApps);
    w.Form_KeyDown(vbKeyF1 + 2, 0); // ignored while F2 holds
    EXPECT_TRUE(w.bolShowSales);
    w.Form_KeyUp(vbKeyF1 + 2, 0);
    EXPECT_FALSE(w.bolViewKeyHeld);
    EXPECT_TRUE(w.bolShowApps && w.bolShowSales);
}

TEST_F(MenuCommandsTest, F1InTheWeekViewSelectsTheFirstResourceForAsLongAsItIsHeld)
{
    exec("DELETE FROM tblEmployees");
    addResource(1, "Ann", 1);
    addResource(2, "Bob", 2);
    addResource(3, "Cy", 3);
    frmMain &w = open();
    w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(2);
    w.Form_KeyDown(vbKeyF1, 0);
    EXPECT_TRUE(w.bolViewKeyHeld);
    EXPECT_EQ(w.lstEmployee->currentRow(), 0);
    w.Form_KeyUp(vbKeyF1, 0);
    EXPECT_FALSE(w.bolViewKeyHeld);
    EXPECT_EQ(w.lstEmployee->currentRow(), 0);
}

TEST_F(MenuCommandsTest, AViewerKeepsTheHeldViewsButNoCommandKeys)
{
    gintUserPermission = 4;
    gblnShowAppointments = true;
    frmMain &w = open();
    MsgBoxScript s;
    w.Form_KeyDown(vbKeyF1 + 7, 0); // F8: settings
    EXPECT_TRUE(opened.isEmpty());
    w.Form_KeyDown(vbKeyF1 + 1, 0);
    EXPECT_FALSE(w.bolShowApps);
}

TEST_F(MenuCommandsTest, KeysReachTheWindowBeforeTheFocusedControl)
{
    frmMain &w = open();
    w.activateWindow();
    w.Pic->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &press);
    EXPECT_TRUE(w.bolViewKeyHeld);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &release);
    EXPECT_FALSE(w.bolViewKeyHeld);
}

TEST_F(MenuCommandsTest, AFunctionKeyOpensItsWindowOnceWhenTheWindowTookTheFocusAlong)
{
    frmMain &w = open();
    QApplication::setActiveWindow(&w);
    QWidget *control = QApplication::focusWidget();
    ASSERT_TRUE(control && control != &w && control->window() == &w);
    MsgBoxScript s;
    // On a desktop the closed window leaves no window active (the desktop gives the activation
    // back later) while the key is still on its way to the control's parents.
    s.onModal("frmSettings", [](Form &f) {
        f.Unload();
        QApplication::setActiveWindow(nullptr);
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    EXPECT_EQ(opened, QStringList {"frmSettings"});
    QCoreApplication::processEvents();

    // The next press is a key of its own, wherever the focus is now.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &again);
    EXPECT_EQ(opened, (QStringList {"frmSettings", "frmSettings"}));
}

TEST_F(MenuCommandsTest, SyncClockHandsTheSkinToTheClockUtility)
{
    frmMain &w = open();
    gstrSkin = "Green";
    w.mnuSyncClock_Click();
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched[0].kind, ShellLaunch::Program);
    EXPECT_EQ(launched[0].target, programFolder() + "/Chronal");
    EXPECT_TRUE(launched[0].arguments.isEmpty());
    EXPECT_EQ(skinWhenLaunched, "Green");
}

TEST_F(MenuCommandsTest, HelpOpensTheHelpFileOfTheProgramFolder)
{
    writeProgramFile("Quillmark.chm", "x");
    frmMain &w = open();
    w.mnuHelpDoc_Click();
    ASSERT_EQ(launched.size(), 1);
    EXPECT_EQ(launched[0].kind, ShellLaunch::Document);
    EXPECT_EQ(launched[0].target, programFolder() + "/Quillmark.chm");
}

} // namespace
