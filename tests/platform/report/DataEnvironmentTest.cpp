#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"

#include "platform/db/Connection.h"
#include "platform/report/DataEnvironment.h"
#include "platform/report/ReportTempFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Points the environment at the test's database, as the program's hook points it at the one in use.
class TestEnvironment : public DataEnvironment
{
public:
    explicit TestEnvironment(QString path)
        : DataEnvironment(
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\design.mdb;Persist Security Info=False")),
          m_path(std::move(path))
    {
        AddCommand({QStringLiteral("Sales"),
                    QStringLiteral(
                        "SELECT ID, RealDate, Price FROM tblSale WHERE RealDate >= ? AND RealDate <= ? ORDER BY ID"),
                    {{QStringLiteral("a"), ParamType::DateTime}, {QStringLiteral("b"), ParamType::DateTime}}});
        AddCommand({QStringLiteral("ByText"),
                    QStringLiteral("SELECT ID FROM tblSale WHERE ID = ? AND StartTime = ?"),
                    {{QStringLiteral("a"), ParamType::Text}, {QStringLiteral("c"), ParamType::Time}}});
        AddCommand({QStringLiteral("Shaped"),
                    QStringLiteral("SELECT ID FROM tblSale WHERE ID <= ? ORDER BY ID"),
                    {{QStringLiteral("n"), ParamType::Long}},
                    ShapeRelation{QStringLiteral("Lines"),
                                  QStringLiteral("SELECT SaleID, Item FROM tblLine ORDER BY Item"),
                                  {{QStringLiteral("ID"), QStringLiteral("SaleID")}}}});
    }
    int connects = 0;
    QString seen;

protected:
    void Connection1_WillConnect(QString &ConnectionString) override
    {
        ++connects;
        seen = ConnectionString;
        ConnectionString = Connection::ConnectionStringFor(m_path);
    }

private:
    QString m_path;
};

class DataEnvironmentTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db = TempDatabase::Create(QStringLiteral(
            "CREATE TABLE tblSale (ID INTEGER PRIMARY KEY, RealDate TEXT, StartTime TEXT, Price REAL);"
            "INSERT INTO tblSale VALUES (1, '2005-03-01', '09:00:00', 1.5), (2, '2005-03-15', '10:30:00', 2.5),"
            "  (3, '2005-03-31', '11:00:00', 3.5), (4, '2005-04-01', '12:00:00', 4.5);"
            "CREATE TABLE tblLine (SaleID INTEGER, Item TEXT);"
            "INSERT INTO tblLine VALUES (1, 'a'), (2, 'b'), (1, 'c');"));
        ASSERT_TRUE(db.isValid()) << db.error().toStdString();
    }
    void execute(const QString &sql)
    {
        Connection c;
        ASSERT_TRUE(c.Open(db.connectionString()));
        ASSERT_TRUE(c.Execute(sql));
        c.Close();
    }
    TempDatabase db;
};

} // namespace

TEST_F(DataEnvironmentTest, RunKeepsItsRowsOpenUntilUnload)
{
    TestEnvironment env(db.path());
    Recordset *rs = env.Run("Sales", {QDate(2005, 3, 1), QDate(2005, 3, 31)});
    ASSERT_NE(rs, nullptr) << env.LastError().toStdString();
    EXPECT_EQ(rs->RecordCount(), 3); // both days included: a date-time without a time binds as the day
    EXPECT_EQ(env.connects, 1);
    EXPECT_TRUE(env.seen.contains("C:\\design.mdb")); // the hook sees the design-time string
    EXPECT_EQ(env.OpenRecordset("rsSales"), rs);

    // A rerun while open hands back the same rows, even with other values and changed data.
    rs->MoveLast();
    execute("DELETE FROM tblSale WHERE ID = 2");
    EXPECT_EQ(env.Run("Sales", {QDate(2005, 1, 1), QDate(2005, 12, 31)}), rs);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->AbsolutePosition(), 3);

    env.Unload();
    EXPECT_EQ(env.OpenRecordset("Sales"), nullptr);
    EXPECT_FALSE(env.IsConnected());
    rs = env.Run("Sales", {QDate(2005, 1, 1), QDate(2005, 12, 31)});
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(env.connects, 2);
}

TEST_F(DataEnvironmentTest, ValuesAreConvertedToTheDeclaredTypes)
{
    TestEnvironment env(db.path());
    // An id held as a number goes to a text parameter; a time of day as 'HH:MM:SS'.
    Recordset *rs = env.Run("ByText", {2, QTime(10, 30)});
    ASSERT_NE(rs, nullptr) << env.LastError().toStdString();
    EXPECT_EQ(rs->RecordCount(), 1);

    EXPECT_EQ(DataEnvironment::BindValue(QDateTime(QDate(2005, 3, 5), QTime(0, 0)), ParamType::DateTime),
              QVariant(QDate(2005, 3, 5)));
    EXPECT_EQ(DataEnvironment::BindValue(QDateTime(QDate(2005, 3, 5), QTime(8, 0)), ParamType::Date),
              QVariant(QDate(2005, 3, 5)));
    EXPECT_EQ(DataEnvironment::BindValue(QStringLiteral("42"), ParamType::Long), QVariant(qlonglong(42)));
    EXPECT_EQ(DataEnvironment::BindValue(QStringLiteral("2005/03/05"), ParamType::DateTime),
              QVariant(QDate(2005, 3, 5)));
    EXPECT_TRUE(DataEnvironment::BindValue(QVariant(), ParamType::Text).isNull());
}

TEST_F(DataEnvironmentTest, ShapedCommandRelatesChildRows)
{
    TestEnvironment env(db.path());
    ShapedRecordset *shaped = env.RunShaped("Shaped", {3});
    ASSERT_NE(shaped, nullptr) << env.LastError().toStdString();
    ASSERT_EQ(shaped->Parent().RecordCount(), 3);
    EXPECT_EQ(shaped->ChildName(), "Lines");
    EXPECT_EQ(shaped->Children(0).RecordCount(), 2);
    EXPECT_EQ(shaped->Children(1).RecordCount(), 1);
    EXPECT_EQ(shaped->Children(2).RecordCount(), 0);
    EXPECT_EQ(env.OpenRecordset("Shaped"), &shaped->Parent());
}

TEST_F(DataEnvironmentTest, FailuresGoToTheCaller)
{
    TestEnvironment missing(inProgramFolder("missing.resources"));
    EXPECT_EQ(missing.Run("Sales", {QDate(2005, 3, 1), QDate(2005, 3, 31)}), nullptr);
    EXPECT_FALSE(missing.LastError().isEmpty());
    EXPECT_EQ(missing.Run("NoSuchCommand"), nullptr);
}

TEST_F(DataEnvironmentTest, CleanUpDeletesOnlyTheEnginesOwnTemporaryFiles)
{
    const QString own = ReportTempFiles::Create(programFolder());
    ASSERT_FALSE(own.isEmpty());
    EXPECT_TRUE(ReportTempFiles::IsOwnName(QFileInfo(own).fileName()));
    writeProgramFile("~rpt1234.tmp", "x");
    for (const char *name : {"a.tmp", "B.TMP", "c.Tmp", "x.tmp.bak", "TMP", "~rpt.tmp.bak"})
        writeProgramFile(name, "keep");
    QDir(programFolder()).mkdir("sub");
    writeProgramFile("sub/~RPT1.TMP", "keep");

    ReportTempFiles::DeleteAll(programFolder());

    EXPECT_FALSE(QFile::exists(own));
    EXPECT_FALSE(QFile::exists(inProgramFolder("~rpt1234.tmp")));
    for (const char *name : {"a.tmp", "B.TMP", "c.Tmp", "x.tmp.bak", "TMP", "~rpt.tmp.bak", "sub/~RPT1.TMP"})
        EXPECT_TRUE(QFile::exists(inProgramFolder(name))) << name;
}
