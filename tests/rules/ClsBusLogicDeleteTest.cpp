#include "RulesTest.h"

#include "quillmark/core/Arrays.h"
#include "quillmark/rules/ClsBusLogic.h"

#include "platform/vb/VbError.h"

#include <QDate>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

const int kApp = 300;
const QStringList kAppointmentTables{"tblAppTimes", "tblAppCustomers", "tblAppResources",
                                     "tblAppType",  "tblAppTasks",     "tblAttachments"};
const QStringList kHistoryTables{"tblAppSales", "tblSales", "tblCancellations", "tblSMSDeliveries"};

// Appointment 300 with three customers, two resources, its type, a description and attachments,
// a sale line, a payment, a cancellation and an SMS; and appointment 301 beside it.
class DeleteAppointmentTest : public RulesDbTest
{
protected:
    void SetUp() override
    {
        RulesDbTest::SetUp();
        for (int app : {kApp, kApp + 1}) {
            addAppointment(app, QDate(2005, 1, 5), "09:00:00", "10:00:00", {1, 10}, {1, 20, 21});
            exec("INSERT INTO tblAppType (SharedAppID, Type) VALUES (?, 1)", {app});
            exec("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (?, -1, 'Bring photo')", {app});
            exec("INSERT INTO tblAttachments (SharedAppID, Attachments) VALUES (?, 'a.txt**_**http://x')", {app});
            exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) "
                 "VALUES (?, 1, 20, 1, 10)", {app});
            exec("INSERT INTO tblSales (SharedAppID, Total) VALUES (?, 10)", {app});
            exec("INSERT INTO tblCancellations (SharedAppID, Cancelled) VALUES (?, 1)", {app});
            exec("INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, "
                 "SharedAppID, ErrorCode) VALUES (?, 1, 20, 0, 1, ?, 0)", {app, app});
        }
    }
};

TEST_F(DeleteAppointmentTest, EmptiesTheSixTablesAndLeavesTheHistory)
{
    ClsBusLogic().DeleteAppointmentData(kApp);
    for (const QString &table : kAppointmentTables) {
        EXPECT_EQ(rowsOf(table, kApp), 0) << qPrintable(table);
        EXPECT_GT(rowsOf(table, kApp + 1), 0) << qPrintable(table);
    }
    for (const QString &table : kHistoryTables)
        EXPECT_EQ(rowsOf(table, kApp), 1) << qPrintable(table);
}

TEST_F(DeleteAppointmentTest, AnIdWithoutRowsDeletesNothing)
{
    EXPECT_NO_THROW(ClsBusLogic().DeleteAppointmentData(999));
    for (const QString &table : kAppointmentTables)
        EXPECT_GT(rowsOf(table, kApp), 0) << qPrintable(table);
}

TEST_F(DeleteAppointmentTest, AFailureHalfWayLeavesEveryRow)
{
    exec("CREATE TRIGGER refuse BEFORE DELETE ON tblAppType BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(ClsBusLogic().DeleteAppointmentData(kApp), VbError);
    for (const QString &table : kAppointmentTables)
        EXPECT_GT(rowsOf(table, kApp), 0) << qPrintable(table);
    EXPECT_EQ(rowsOf("tblAppCustomers", kApp), 3);
    EXPECT_EQ(rowsOf("tblAppResources", kApp), 2);
}

TEST(DeleteAppItemTest, RemovesTheSelectedLineAndItsId)
{
    QListWidget list;
    list.addItems({"One", "Two", "Three"});
    VbArray ids = VbArray::FromList({11, 22, 33}, 0, VbArray::ElementType::Long);

    ClsBusLogic logic;
    list.setCurrentRow(-1);
    logic.DeleteAppItem(list, ids);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(ids.ToList(), QVariantList({11, 22, 33}));

    list.setCurrentRow(1);
    logic.DeleteAppItem(list, ids);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), "One");
    EXPECT_EQ(list.item(1)->text(), "Three");
    EXPECT_EQ(ids.ToList(), QVariantList({11, 33}));
}

} // namespace
