#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/app.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QAction>
#include <QMenu>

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
