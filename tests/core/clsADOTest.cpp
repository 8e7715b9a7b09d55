#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "quillmark/core/clsADO.h"

namespace {

class clsADOTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_file = TempDatabase::Create("CREATE TABLE tblA (ID INTEGER PRIMARY KEY AUTOINCREMENT, Amount REAL, Name TEXT);"
                                      "CREATE TABLE \"tbl B\" (x); CREATE TABLE MSysThings (x); CREATE TABLE tblSettings (x);"
                                      "CREATE VIEW qryA AS SELECT * FROM tblA;"
                                      "INSERT INTO tblA (Amount, Name) VALUES (1.5, 'b'), (NULL, 'a'), (2, 'b');",
                                      "wrapper.resources");
        ASSERT_TRUE(m_file.isValid()) << m_file.error().toStdString();
        ado.FilePath(m_file.path());
        clsADO::setRetryWaitForTests([this] { ++waits; });
    }
    void TearDown() override
    {
        clsADO::setRetryWaitForTests({});
        ProgramFolderTest::TearDown();
    }
    TempDatabase m_file;
    clsADO ado;
    int waits = 0;
};

} // namespace

TEST_F(clsADOTest, ConnectionStringCarriesPathAndPasswordInOrder)
{
    EXPECT_EQ(ado.ConnectionString(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + m_file.path()
                                          + ";Jet OLEDB:Database Password=;Persist Security Info=False");
    ado.FilePwd("pw");
    EXPECT_EQ(ado.FilePwd(), "pw");
    EXPECT_TRUE(ado.ConnectionString().contains(";Jet OLEDB:Database Password=pw;Persist"));
}

TEST_F(clsADOTest, ExclusiveTestLeavesTheFileClosedAndTellsOtherFailures)
{
    QString error = "untouched";
    EXPECT_TRUE(ado.dbExclusive(error));
    EXPECT_EQ(error, "untouched");
    EXPECT_FALSE(ado.dbStatus());

    const int openTimeout = Connection::openTimeout();
    Connection::setOpenTimeout(100);
    Connection other; // a writer holds the file: the generic failure, strError stays
    ASSERT_TRUE(other.OpenFile(m_file.path()));
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
    EXPECT_FALSE(ado.dbExclusive(error));
    EXPECT_EQ(error, "untouched");
    other.Execute("ROLLBACK");
    Connection::setOpenTimeout(openTimeout);

    ado.FilePath(inProgramFolder("missing.resources"));
    EXPECT_FALSE(ado.dbExclusive(error));
    EXPECT_NE(error, "untouched");
    EXPECT_TRUE(error.endsWith(")")) << error.toStdString();
    EXPECT_TRUE(error.contains(" (")) << error.toStdString();
}

TEST_F(clsADOTest, TableListLeavesOutViewsSystemTablesBlanksAndIgnoredNames)
{
    EXPECT_EQ(ado.TableList(), QStringList({"tblA", "tblSettings"}));
    const QStringList ignore{"tblSettings"};
    EXPECT_EQ(ado.TableList(&ignore), QStringList({"tblA"}));
    EXPECT_FALSE(ado.dbStatus()); // it opened the connection itself, so it closed it again

    ASSERT_TRUE(ado.dbOpen());
    ado.TableList();
    EXPECT_TRUE(ado.dbStatus());

    clsADO broken;
    broken.FilePath(inProgramFolder("missing.resources"));
    try {
        broken.TableList();
        ADD_FAILURE() << "no error";
    } catch (const clsADOError &e) {
        EXPECT_EQ(e.number(), clsADO::ErrOwn);
        EXPECT_EQ(e.description(), "Failed opening database.");
    }
}

TEST_F(clsADOTest, FailingStatementsAndUndefinedMembersRaiseWithTheirSource)
{
    ASSERT_TRUE(ado.dbOpen());
    EXPECT_TRUE(ado.dbExecute("UPDATE tblA SET Name = 'c' WHERE ID = 1"));
    try {
        ado.dbExecute("SELECT nothing FROM nowhere");
        ADD_FAILURE() << "no error";
    } catch (const clsADOError &e) {
        EXPECT_EQ(e.source(), "cADO.dbExecute function... This is the Query to tell Quillmark Support: "
                              "SELECT nothing FROM nowhere");
    }
    try {
        ado.QueryExists("qryA", false);
        ADD_FAILURE() << "no error";
    } catch (const clsADOError &e) {
        EXPECT_EQ(e.number(), clsADO::ErrOwn);
        EXPECT_EQ(e.description(), "Procedure not defined.");
    }
    EXPECT_THROW(ado.ObjectExists("tblA", true), clsADOError);
    ado.dbClose();
    EXPECT_FALSE(ado.dbStatus());
}

TEST_F(clsADOTest, ConnectDBGivesUpAfterFiftyAttempts)
{
    EXPECT_TRUE(ado.ConnectDB(ado.ConnectionString()));
    EXPECT_EQ(waits, 0);

    MsgBoxScript script;
    script.expect("Another user appears to be editing the same data, please try this operation again.", vbOK);
    EXPECT_FALSE(ado.ConnectDB(Connection::ConnectionStringFor(inProgramFolder("missing.resources"))));
    EXPECT_EQ(waits, 50);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown().first().buttons & 0x70, vbExclamation);
}

TEST_F(clsADOTest, ColumnHelpers)
{
    ASSERT_TRUE(ado.dbOpen());
    auto rs = ado.Connection().OpenRecordset("SELECT ID, Amount, Name FROM tblA ORDER BY ID");
    ASSERT_TRUE(rs);

    EXPECT_DOUBLE_EQ(ado.SumColIntoTotal(*rs, "Amount"), 3.5); // 1.5, empty, 2
    EXPECT_EQ(rs->AbsolutePosition(), 1);

    rs->MoveNext();
    EXPECT_EQ(ado.FindColPosByColName("ID", *rs), 0);
    EXPECT_EQ(rs->AbsolutePosition(), 2); // not moved
    EXPECT_EQ(ado.FindColPosByColName("Name", *rs), 2);
    EXPECT_EQ(ado.FindColPosByColName("name", *rs), 0); // same letter case only
    EXPECT_EQ(rs->AbsolutePosition(), 1);               // moved to the first record

    VbArray names(0, 1);
    names(0) = "b";
    names(1) = "a";
    VbArray counts;
    ado.CountDuplicateItemsInCol(names, counts, *rs, "Name");
    EXPECT_EQ(counts(0).toInt(), 2);
    EXPECT_EQ(counts(1).toInt(), 1);
}
