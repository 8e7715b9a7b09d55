#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/report/ReportTempFiles.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/ProgramReport.h"
#include "quillmark/sales/SalesReports.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(ReportConnectionHook, ReplacesTheDataSourceWithTheDatabaseInUse)
{
    const struct
    {
        const char *before;
        const char *after;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\old\\db.mdb;Persist Security Info=False",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/db.resources;Persist Security Info=False"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\old\\db.mdb",
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/db.resources"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False",
         "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False"},
        {"Provider=MSDataShape;data source=C:\\x.mdb",
         "Provider=MSDataShape;data source=C:\\x.mdb"}, // the key is case-sensitive
        {"Data Source=;Mode=Read", "Data Source=/data/db.resources;Mode=Read"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WithDataSource(c.before, "/data/db.resources").toStdString(), c.after) << c.before;
}

namespace {

class DataEnvironment1Test : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        gstrDBPath = Connection::DataSourceOf(gstrConnString);
        ASSERT_TRUE(cn.Open(gstrConnString));
        for (const char *sql :
             {"DELETE FROM tblEmployees", "DELETE FROM tblCustomers", "DELETE FROM tblGS", "DELETE FROM tblAppTimes",
              "DELETE FROM tblAppSales", "DELETE FROM tblAppResources", "DELETE FROM tblAppCustomers"})
            exec(sql);
        exec(
            "INSERT INTO tblEmployees (ID, FirstName, DisplayName, Active, OrderID) VALUES (1, 'Ann', 'Ann', 1, 1), (2, 'Bob', 'Bob', 1, 2)");
        exec(
            "INSERT INTO tblCustomers (ID, Title, FirstName, LastName) VALUES (10, 2, 'John', 'Smith'), (11, 99, 'Jane', 'Doe')");
        exec("INSERT INTO tblGS (ID, GSTitle, GSDescription) VALUES (5, 'Cut', 'A cut')");
        // A sale on the 1st, one on the 15th and one on the 31st of March; an appointment on the 15th.
        exec(
            "INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration, Type) VALUES"
            " (1, '2005-03-01', '', '09:00:00', 2), (2, '2005-03-15', '', '09:00:00', 3), (3, '2005-03-31', '', '09:00:00', 2),"
            " (4, '2005-03-15', '10:00:00', '11:00:00', 1)");
        exec("INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (1, 1), (2, 1), (3, 1), (4, 1)");
        exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (2, 10), (4, 10), (4, 11)");
        exec("INSERT INTO tblAppSales (ID, SharedAppID, ResourceID, CustomerID, ServiceID, Price) VALUES"
             " (1, 1, 1, 10, 5, 0.1), (2, 2, 1, 11, 5, 0.2), (3, 3, 2, 10, 5, 123456.48)");
    }
    void TearDown() override
    {
        DataEnvironment1::instance().Unload();
        cn.Close();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    void exec(const char *sql) { ASSERT_TRUE(cn.Execute(QString::fromLatin1(sql))) << cn.LastError().toStdString(); }
    Recordset *run(const char *command, const QVariantList &values)
    {
        DataEnvironment1 &de = DataEnvironment1::instance();
        de.Unload();
        Recordset *rs = de.Run(QString::fromLatin1(command), values);
        EXPECT_NE(rs, nullptr) << command << ": " << de.LastError().toStdString();
        return rs;
    }
    Connection cn;
};

} // namespace

TEST_F(DataEnvironment1Test, PeriodCommandsCountTheFirstAndTheLastDay)
{
    const QDate first(2005, 3, 1), last(2005, 3, 31);
    Recordset *rs = run("TopCustomers", {first, last});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->value("CustomerID").toInt(), 10); // 0.1 + 123456.48 before 0.2
    EXPECT_DOUBLE_EQ(rs->value("SumOfPrice").toDouble(), 123456.58);
    EXPECT_EQ(rs->FieldNames(),
              QStringList({"CustomerID", "SumOfPrice", "Title", "FirstName", "LastName", "Phone", "Mobile", "Email",
                           "Address1", "Suburb", "State", "PostCode", "DOB", "NoMail"}));

    rs = run("Sales", {first, last});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 3);
    // A customer whose title has no salutation is listed, his title empty.
    rs->MoveFirst();
    rs->MoveNext();
    EXPECT_EQ(rs->text("LastName"), "Doe");
    EXPECT_TRUE(rs->IsNull("Title"));

    rs = run("SalesInd", {first, last, 1});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 2);
    // The totals are exact, printed with two decimals.
    EXPECT_EQ(SalesReports::TotalCaption(SalesReports::PriceTotal(*rs)), CurrencySymbol() + " 0.30");
    EXPECT_TRUE(rs->Eof());
    rs = run("Sales", {first, last});
    EXPECT_EQ(SalesReports::TotalCaption(SalesReports::PriceTotal(*rs)), CurrencySymbol() + " 123456.78");
}

TEST_F(DataEnvironment1Test, AppointmentSheetListsOneRowPerCustomerOfTheDaysAppointments)
{
    Recordset *rs = run("AppointmentSheet", {QDate(2005, 3, 15), 1});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2); // the walk-in sale of the same day is no appointment
    EXPECT_EQ(rs->text("Start"), "10:00:00");
    EXPECT_EQ(rs->text("Title"), "Mr");
    rs->MoveNext();
    EXPECT_EQ(rs->text("LastName"), "Doe");
    EXPECT_EQ(run("AppointmentSheet", {QDate(2005, 3, 15), 2})->RecordCount(), 0);
}

TEST_F(DataEnvironment1Test, InvoiceCommandsTakeIdsAsText)
{
    Recordset *rs = run("InvoiceSelect", {2, 11, QDate(2005, 3, 15)});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text("GSDescription"), "A cut");
    EXPECT_EQ(rs->FieldNames(),
              QStringList({"Price", "GSTitle", "GSDescription", "CustomerID", "RealDate", "TimeStamp"}));

    rs = run("InvoiceWalkIn", {QStringLiteral("2"), QDate(2005, 3, 15)});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text("FirstName"), "John");
    EXPECT_EQ(run("DailyReport", {QDate(2005, 3, 15), 1})->RecordCount(), 1);
    EXPECT_EQ(run("Invoice", {10, QDate(2005, 3, 1), QString()})->RecordCount(), 1);
    EXPECT_EQ(run("InvoiceWalkIn1", {QDate(2005, 3, 15), 2})->RecordCount(), 1);
}

TEST_F(DataEnvironment1Test, ConnectsToTheDatabaseInUseAtEachRun)
{
    ASSERT_TRUE(run("Sales", {QDate(2005, 3, 1), QDate(2005, 3, 31)}));
    // Another database becomes the one in use: the next run after an unload reads it.
    const QString other = TemplateDatabase::Create("other.resources");
    gstrDBPath = Connection::DataSourceOf(other);
    Recordset *rs = run("Sales", {QDate(2005, 3, 1), QDate(2005, 3, 31)});
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);

    gstrDBPath = inProgramFolder("missing.resources");
    DataEnvironment1::instance().Unload();
    EXPECT_EQ(DataEnvironment1::instance().Run("Sales", {QDate(2005, 3, 1), QDate(2005, 3, 31)}), nullptr);
}

TEST_F(DataEnvironment1Test, ClosingAReportDeletesOnlyTheEnginesTemporaryFiles)
{
    const QString own = ReportTempFiles::Create(programFolder());
    for (const char *name : {"a.tmp", "B.TMP", "c.Tmp", "x.tmp.bak", "TMP"})
        writeProgramFile(name, "keep");
    ProgramReport report(QStringLiteral("Any"));
    report.Create();
    report.Terminate();
    EXPECT_FALSE(QFile::exists(own));
    for (const char *name : {"a.tmp", "B.TMP", "c.Tmp", "x.tmp.bak", "TMP"})
        EXPECT_TRUE(QFile::exists(inProgramFolder(name))) << name;
}
