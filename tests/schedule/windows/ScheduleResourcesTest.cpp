#include "MainWindowFixture.h"

#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/ClsResourseS.h"

#include <QListWidget>

class ScheduleResourcesTest : public MainWindowTest
{
};

TEST_F(ScheduleResourcesTest, ActiveResourcesInOrderOfOrderIdWithTheirFields)
{
    exec("UPDATE tblEmployees SET OrderID = 2 WHERE ID = 1");
    addResource(2, "Third", 3);
    addResource(3, "First", 1);
    exec("UPDATE tblEmployees SET Email = NULL WHERE ID = 3");
    frmMain &w = open();
    auto list = w.GetResources();
    ASSERT_EQ(list->EmployeeCount(), 3);
    EXPECT_EQ(w.strResourceNames, QStringList({"First", "Resource 1", "Third"}));
    auto first = list->Employee(0);
    EXPECT_EQ(first->ResourceID, 3);
    EXPECT_EQ(first->EmployeeID, "3");
    EXPECT_EQ(first->FirstName, "First3");
    EXPECT_EQ(first->Surname, "Last3");
    EXPECT_EQ(first->DisplayName, "First");
    EXPECT_EQ(first->Mobile, "0400 003");
    EXPECT_EQ(first->Email, ""); // Null leaves the field empty
    EXPECT_EQ(first->Title, "");
    EXPECT_EQ(list->Employee(2)->Email, "r2@example.org");

    // After a deactivation the reload drops the resource; the former list object keeps its rows.
    exec("UPDATE tblEmployees SET Active = 0 WHERE ID = 1");
    w.StoreResources();
    EXPECT_EQ(w.strResourceNames, QStringList({"First", "Third"}));
    EXPECT_EQ(w.lstEmployee->count(), 2);
    EXPECT_EQ(w.GetResources()->EmployeeCount(), 2);
    EXPECT_EQ(list->EmployeeCount(), 3);
}

TEST_F(ScheduleResourcesTest, NoActiveResourceReactivatesTheSampleResource)
{
    exec("UPDATE tblEmployees SET Active = 0");
    addResource(2, "Idle", 2, false);
    MsgBoxScript script;
    script.expect("You must have atleast one active Resource.", vbOK);
    frmMain &w = open();
    EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    EXPECT_EQ(scalar("SELECT Active FROM tblEmployees WHERE ID = 1").toInt(), 1);
    EXPECT_EQ(scalar("SELECT Active FROM tblEmployees WHERE ID = 2").toInt(), 0);
    EXPECT_EQ(w.strResourceNames, QStringList({"Resource 1"}));
    EXPECT_EQ(w.GetResources()->EmployeeCount(), 1);
}

TEST_F(ScheduleResourcesTest, WithoutTheSampleResourceTheMessageComesOnce)
{
    frmMain &w = open();
    exec("DELETE FROM tblEmployees");
    MsgBoxScript script;
    script.expect("You must have atleast one active Resource.", vbOK);
    w.StoreResources();
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_EQ(w.GetResources()->EmployeeCount(), 0);
    EXPECT_EQ(w.lstEmployee->count(), 0);
    EXPECT_TRUE(w.strResourceNames.isEmpty());
    w.resize(w.width() - 10, w.height()); // an empty list: the resize does nothing
}

TEST_F(ScheduleResourcesTest, UnreachableDatabaseKeepsTheFormerList)
{
    addResource(2, "Two", 2);
    frmMain &w = open();
    auto before = w.GetResources();
    clsADOfuncts::setOpenAttemptForTests([](const QString &, Connection &) { return false; });
    clsADOfuncts::setRetryWaitForTests([] {});
    MsgBoxScript script;
    script.expect("", vbNo);
    w.StoreResources();
    clsADOfuncts::setOpenAttemptForTests({});
    clsADOfuncts::setRetryWaitForTests({});
    EXPECT_EQ(w.GetResources(), before);
    EXPECT_EQ(w.lstEmployee->count(), 2);
    EXPECT_EQ(w.strResourceNames.size(), 2);

    w.ClearResources();
    EXPECT_FALSE(w.GetResources());
}
