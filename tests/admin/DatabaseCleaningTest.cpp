#include "support/ProgramFolderTest.h"
#include "support/SaverRun.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/EndProgram.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/admin/DatabaseCleaning.h"
#include "quillmark/core/clsADOfuncts.h"

#include <QDir>

class DatabaseCleaningTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(cn.Open(TemplateDatabase::Create()));
        // Customer, resource and item 5 are inactive, 6 active; each has an appointment row.
        for (const char *table : {"tblCustomers", "tblEmployees", "tblGS"}) {
            ASSERT_TRUE(cn.Execute(QString("DELETE FROM %1 WHERE ID > 1").arg(table)));
            ASSERT_TRUE(cn.Execute(QString("INSERT INTO %1 (ID, Active) VALUES (5, 0), (6, -1)").arg(table)));
        }
        ASSERT_TRUE(cn.Execute("DELETE FROM tblAppSales"));
        ASSERT_TRUE(
            cn.Execute("INSERT INTO tblAppSales (CustomerID, ResourceID, ServiceID) VALUES (5, 5, 5), (6, 6, 6)"));
        ASSERT_TRUE(cn.Execute("DELETE FROM tblAppCustomers"));
        ASSERT_TRUE(cn.Execute("INSERT INTO tblAppCustomers (CustomerID) VALUES (5), (6)"));
        ASSERT_TRUE(cn.Execute("DELETE FROM tblTimeTable WHERE ResourceID > 1"));
        ASSERT_TRUE(cn.Execute("INSERT INTO tblTimeTable (ResourceID) VALUES (5), (6)"));
    }
    QStringList Column(const QString &sql)
    {
        QStringList values;
        auto r = cn.OpenReader(sql);
        while (r && r->Next())
            values << r->value(0).toString();
        return values;
    }
    Connection cn;
};

TEST_F(DatabaseCleaningTest, TheInitialChoicesRepointInactiveRecordsBeforeDeletingThem)
{
    QList<int> steps;
    const auto result = DatabaseCleaning::Clean(cn, {}, [&](int s) { steps << s; });
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.reassignedKinds, 0);
    for (const char *table : {"tblCustomers", "tblEmployees", "tblGS"})
        EXPECT_EQ(Column(QString("SELECT ID FROM %1 ORDER BY ID").arg(table)), QStringList({"1", "6"})) << table;
    EXPECT_EQ(Column("SELECT CustomerID || ResourceID || ServiceID FROM tblAppSales ORDER BY ID"),
              QStringList({"111", "666"}));
    EXPECT_EQ(Column("SELECT CustomerID FROM tblAppCustomers ORDER BY CustomerID"), QStringList({"1", "6"}));
    EXPECT_EQ(Column("SELECT ResourceID FROM tblTimeTable WHERE ResourceID > 1"), QStringList({"6"}));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblDailyNotes"), QStringList({"0"}));
    EXPECT_EQ(steps, QList<int>({12, 13, 15, 17}));
}

TEST_F(DatabaseCleaningTest, RemovingEverythingLeavesTheBuiltInRows)
{
    DatabaseCleaning::Choices all;
    all.removeData = all.removeCustomers = all.removeResources = all.removeGS = true;
    all.removeSMSs = all.removeMedia = true;
    const auto result = DatabaseCleaning::Clean(cn, all);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.reassignedKinds, 0) << "nothing left to point at record 1";
    EXPECT_EQ(Column("SELECT SharedAppID FROM tblSales"), QStringList({"-1"}));
    EXPECT_EQ(Column("SELECT '[' || Sound || ']' FROM tblSounds"), QStringList({"[]"}));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblAppSales"), QStringList({"0"}));
    for (const char *table : {"tblCustomers", "tblEmployees", "tblGS"})
        EXPECT_EQ(Column(QString("SELECT ID FROM %1").arg(table)), QStringList({"1"})) << table;
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tblTimeTable WHERE ResourceID > 1"), QStringList({"0"}));
    EXPECT_NE(Column("SELECT COUNT(*) FROM tblTimeTable WHERE ResourceID = 1"), QStringList({"0"}))
        << "the sample resource keeps its week";

    DatabaseCleaning::Choices customers;
    customers.removeCustomers = true;
    ASSERT_TRUE(cn.Execute("INSERT INTO tblAppSales (CustomerID) VALUES (9)"));
    EXPECT_EQ(DatabaseCleaning::Clean(cn, customers).reassignedKinds, 1);
    EXPECT_EQ(Column("SELECT CustomerID FROM tblAppSales"), QStringList({"1"}));
}

TEST_F(DatabaseCleaningTest, CancellationsFollowTheirRecordsToRecordOneWhichStaysWhenInactive)
{
    for (const char *table : {"tblCustomers", "tblEmployees", "tblGS"})
        ASSERT_TRUE(cn.Execute(QString("UPDATE %1 SET Active = 0 WHERE ID = 1").arg(table)));
    ASSERT_TRUE(cn.Execute("DELETE FROM tblCancellations"));
    ASSERT_TRUE(cn.Execute("INSERT INTO tblCancellations (SharedAppID, CustID, ResourceID) VALUES "
                           "(1, 5, 5), (2, 6, 6), (3, 1, 1), (4, 5, 6)"));
    const QString cancellations = "SELECT CustID || ',' || ResourceID FROM tblCancellations ORDER BY SharedAppID";

    ASSERT_TRUE(DatabaseCleaning::Clean(cn, {}).ok); // the inactive ones go
    for (const char *table : {"tblCustomers", "tblEmployees", "tblGS"})
        EXPECT_EQ(Column(QString("SELECT ID FROM %1 ORDER BY ID").arg(table)), QStringList({"1", "6"})) << table;
    EXPECT_EQ(Column(cancellations), QStringList({"1,1", "6,6", "1,1", "1,6"}));

    DatabaseCleaning::Choices customers; // every customer but record 1 goes
    customers.removeCustomers = true;
    ASSERT_TRUE(DatabaseCleaning::Clean(cn, customers).ok);
    EXPECT_EQ(Column("SELECT ID FROM tblCustomers"), QStringList({"1"}));
    EXPECT_EQ(Column(cancellations), QStringList({"1,1", "1,6", "1,1", "1,6"}));
}

TEST_F(DatabaseCleaningTest, AFailingStatementLeavesTheDatabaseAsItWas)
{
    ASSERT_TRUE(cn.Execute("DROP TABLE tblDailyNotes"));
    const auto result = DatabaseCleaning::Clean(cn, {});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(Column("SELECT ID FROM tblCustomers ORDER BY ID"), QStringList({"1", "5", "6"}));
}

TEST_F(DatabaseCleaningTest, BeforeCleanCopiesAreNumberedFromOne)
{
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
    const QDate day(2026, 12, 25);
    const QString first = DatabaseCleaning::BeforeCleanName(day);
    EXPECT_EQ(first, "Before Clean on Friday, 25th December 2026 v1.resources");
    QString error;
    ASSERT_TRUE(DatabaseBackUp::Copy(cn.FilePath(), first.chopped(10), &error)) << error.toStdString();
    EXPECT_EQ(DatabaseCleaning::BeforeCleanName(day), "Before Clean on Friday, 25th December 2026 v2.resources");
}

// Another program saves appointments in a loop while this one cleans and compacts the database
// again and again: every save it reported done is still in the file, and no id was handed out
// twice.
TEST_F(DatabaseCleaningTest, SavesOfAnotherProgramDuringCleaningAndCompactionAreKept)
{
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
    const QString path = cn.FilePath();
    cn.Close();
    SaverRun saver(QStringLiteral(QM_APPOINTMENT_SAVER), path, 100000, 2);
    ASSERT_TRUE(saver.started());
    ASSERT_TRUE(saver.waitForFirstReport());
    MsgBoxScript script; // no message
    EndProgramCatcher ended;
    for (int i = 0; i < 10 && !ended.called(); ++i) {
        ASSERT_TRUE(cn.OpenFile(path));
        const auto result = DatabaseCleaning::Clean(cn, {});
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        cn.Close();
        clsADOfuncts().CompactDB(path);
    }
    ASSERT_FALSE(ended.called());
    ASSERT_TRUE(saver.running()) << "the saves went on during every cleaning";
    saver.stop();
    saver.expectEverySaveKept(path);
}
