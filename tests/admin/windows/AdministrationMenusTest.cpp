#include "support/ProgramFolderTest.h"
#include "support/SkinPictures.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/admin/windows/frmSettings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/app.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/schedule/ScheduleScene.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <functional>

namespace {

class AdministrationMenusTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        gstrDBPath = Connection::DataSourceOf(gstrConnString);
        // The shipped administrator renamed, so the sign-in window shows no warning.
        Connection cn;
        ASSERT_TRUE(cn.Open(gstrConnString));
        ASSERT_TRUE(cn.Execute("UPDATE tblUsers SET UserName = 'Owner' WHERE ID = 1"));
        RegisterScheduleWindows();
    }
    void TearDown() override
    {
        for (const char *name :
             {"frmSettings", "frmLetterHead", "frmBackUp", "frmExport", "frmDBOptions", "frmNote", "frmEmployee"})
            SetScheduleWindow(name, {});
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    static void Trigger(QMenu *menu, const char *name)
    {
        QAction *action = menu->findChild<QAction *>(name);
        ASSERT_TRUE(action) << name;
        action->trigger();
    }
};

} // namespace

TEST_F(AdministrationMenusTest, BackUpAndRestoreOpensOnlyAfterAnAdministratorSignedIn)
{
    frmMain &main = frmMain::instance();
    struct Case
    {
        bool noPrompts;
        bool signedIn;
        int permission;
        bool opens;
    } cases[] = {{false, true, 2, false}, {false, false, 1, false}, {false, true, 1, true}, {true, true, 1, true}};
    for (const Case &c : cases) {
        gblnNoHelpfulPrompts = c.noPrompts;
        frmAuthorise::Permission = 1; // left from an earlier sign-in: never trusted
        MsgBoxScript script;
        if (!c.noPrompts)
            script.expect("Only Administrators are allowed to restore databases.", vbOK);
        script.onModal("frmAuthorise", [&](Form &w) {
            EXPECT_EQ(frmAuthorise::Permission, 0);
            frmAuthorise::LoginSucceeded = c.signedIn;
            frmAuthorise::Permission = c.permission;
            w.Hide();
        });
        script.onModal("frmBackUp", [](Form &w) { w.Unload(); });
        Trigger(main.mnuExtras, "mnuBackUp");
        EXPECT_EQ(script.modalsShown().contains("frmBackUp"), c.opens) << c.permission << c.signedIn;
        EXPECT_FALSE(frmAuthorise::isLoaded());
    }
}

TEST_F(AdministrationMenusTest, TheMainWindowTakesOverTheViewFlagsWhenTheSettingsClose)
{
    frmMain &main = frmMain::instance();
    MsgBoxScript script;
    script.onModal("frmSettings", [](Form &w) {
        gblnShowSales = true;
        gblnShowAppointments = false;
        w.Unload();
    });
    script.onModal("frmLetterHead", [](Form &w) { w.Unload(); });
    main.bolShowApps = true;
    Trigger(main.mnuWindows, "mnSettings");
    EXPECT_TRUE(main.bolShowSales);
    EXPECT_FALSE(main.bolShowApps);
    Trigger(main.mnuWindows, "mnuLetterHead");
    EXPECT_EQ(script.modalsShown(), QStringList({"frmSettings", "frmLetterHead"}));
}

// The settings opened from the menu or with F8 at the control that has the focus: one press of
// OK stores the change, redraws the schedule and closes the window, which stays closed.
TEST_F(AdministrationMenusTest, SettingsOkClosesTheWindowOnTheFirstPress)
{
    DayStartHour = 8;
    DayFinishHour = 18;
    SlotsPerHour = 4;
    CellHeight = 240;
    CellWidth = 1935;
    gstrSkin = QStringLiteral("Blue");
    WriteSkinPictures(programFolder(), gstrSkin);
    frmMain &main = frmMain::instance();
    main.Show();
    QCoreApplication::processEvents(); // laid out at its size, as long before the settings open
    const struct
    {
        const char *how;
        std::function<void()> open;
    } ways[] = {
        {"menu", [&] { Trigger(main.mnuWindows, "mnSettings"); }},
        {"F8",
         [&] {
             QApplication::setActiveWindow(&main);
             QWidget *control = QApplication::focusWidget();
             ASSERT_TRUE(control && control->window() == &main);
             QKeyEvent press(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
             QApplication::sendEvent(control, &press);
         }},
    };
    const struct
    {
        const char *segments;
        int perHour;
        const char *secondRow; // the margin's second time
    } changes[] = {{"20 Minutes", 3, "8:20 AM"}, {"30 Minutes", 2, "8:30 AM"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ways[i].how);
        MsgBoxScript script;
        script.onModal("frmSettings", [&](Form &w) {
            w.findChild<QComboBox *>("cmbSegs")->setCurrentText(changes[i].segments);
            w.findChild<QPushButton *>("cmdOK")->click();
            EXPECT_FALSE(w.isVisible()) << "open after OK";
            // A desktop leaves no window active once the closed window is gone.
            QApplication::setActiveWindow(nullptr);
        });
        ways[i].open();
        QCoreApplication::processEvents();
        EXPECT_EQ(script.modalsShown().join(", "), "frmSettings");
        EXPECT_FALSE(frmSettings::isLoaded());
        EXPECT_EQ(SlotsPerHour, changes[i].perHour);
        Connection cn;
        ASSERT_TRUE(cn.Open(gstrConnString));
        EXPECT_EQ(cn.ScalarValue("SELECT Settings FROM tblSettings WHERE ID = 3").toInt(), changes[i].perHour);
        QStringList times;
        for (const PrintedText &t : main.PicMarginSurface.printed())
            times << t.text;
        EXPECT_EQ(times.value(1), changes[i].secondRow) << "the schedule follows the change";
        // Fitted afresh: the day's rows fill the pane, and the zoom pad's marker shows the fit.
        const int rows = (DayFinishHour - DayStartHour) * SlotsPerHour;
        EXPECT_EQ(CellHeight, CLng(double(TwipsHeight(main.PicOuter) - main.PicHeaderSurface.Height) / rows));
        EXPECT_EQ(main.PicScaleSurface.element("ShaScale", 0)->FillColor, SkinRGB(0, 255, 0));
    }
}
