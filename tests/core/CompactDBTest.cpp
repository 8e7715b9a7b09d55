#include "support/FinishedProcess.h"
#include "support/ProgramFolderTest.h"
#include "support/SaverRun.h"
#include "support/TempDatabase.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/clsADOfuncts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class CompactDBTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        TemplateDatabase::Create();
        m_path = TemplateDatabase::PathOf();
        ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
        writeProgramFile("BackUp/dbDup0.resources", "zero");
        writeProgramFile("BackUp/dbDup1.resources", "one");
        Connection c;
        ASSERT_TRUE(c.OpenFile(m_path));
        ASSERT_TRUE(c.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                              "INSERT INTO tblCustomers (FirstName, LastName, Misc) "
                              "SELECT 'First' || i, 'Last' || i, printf('%.500c', 'x') FROM n"));
        ASSERT_TRUE(c.Execute("DELETE FROM tblCustomers WHERE ID > 1 AND ID % 10 <> 0"));
    }
    QString m_path;
};

} // namespace

TEST_F(CompactDBTest, CompactsInPlaceAndKeepsTheRows)
{
    const qint64 sizeBefore = QFileInfo(m_path).size();
    MsgBoxScript script; // no message
    EndProgramCatcher ended;
    clsADOfuncts().CompactDB(m_path);
    EXPECT_FALSE(ended.called());

    EXPECT_LT(QFileInfo(m_path).size(), sizeBefore);
    Connection c;
    ASSERT_TRUE(c.OpenFile(m_path));
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblCustomers").toInt(), 301);
    EXPECT_EQ(c.ScalarValue("SELECT LastName FROM tblCustomers WHERE ID = 3000").toString(), "Last2999");
    EXPECT_EQ(c.ScalarValue("PRAGMA integrity_check").toString(), "ok");
    EXPECT_TRUE(QDir(inProgramFolder("BackUp")).isEmpty()) << "the copy is removed when done";
}

// Compactions of earlier runs that were stopped in the middle left whole copies and temporary
// files in BackUp: the next compaction removes them and leaves every other file.
TEST_F(CompactDBTest, RemovesTheCopiesOfEarlierCompactions)
{
    const qint64 stopped = FinishedProcessId();
    ASSERT_GT(stopped, 0);
    writeProgramFile(QStringLiteral("BackUp/dbDup3.resources.part-%1-2").arg(stopped), "cut short");
    writeProgramFile(QStringLiteral("BackUp/dbDup3.resources.part-%1-2-journal").arg(stopped), "cut short");
    writeProgramFile("BackUp/QmarkAutoFortnightlyBackup.resources", "the backup of the 14th");
    writeProgramFile("BackUp/dbDupX.resources", "not a name of the compaction");
    writeProgramFile("BackUp/Saved before cleaning.resources", "the user's own copy");

    MsgBoxScript script; // no message
    EndProgramCatcher ended;
    clsADOfuncts().CompactDB(m_path);
    EXPECT_FALSE(ended.called());
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files, QDir::Name),
              (QStringList{"QmarkAutoFortnightlyBackup.resources", "Saved before cleaning.resources",
                           "dbDupX.resources"}));
}

// While another connection is writing, the compaction cannot hold off the writers: the message
// names the engine's error, the program ends, and the database is unchanged. No copy was made,
// since a copy made then would miss what the other connection is saving.
TEST_F(CompactDBTest, DatabaseInUseEndsTheProgramAndLeavesTheFileAsItWas)
{
    Connection::setDefaultBusyTimeout(100);
    Connection other;
    ASSERT_TRUE(other.OpenFile(m_path));
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE"));
    ASSERT_TRUE(other.Execute("INSERT INTO tblTasks (Tasks) VALUES ('pending')"));

    MsgBoxScript script;
    script.expect("Compacting Database exception: ", vbOK);
    EndProgramCatcher ended;
    clsADOfuncts().CompactDB(m_path);
    EXPECT_TRUE(ended.called());
    ASSERT_FALSE(script.shown().isEmpty());
    EXPECT_TRUE(script.shown().last().prompt.endsWith("\r\n\r\nYou may need to restore the saved back up."));
    EXPECT_EQ(script.shown().last().buttons, vbExclamation + vbOKOnly);
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files), QStringList{});

    ASSERT_TRUE(other.Execute("COMMIT"));
    Connection::setDefaultBusyTimeout(5000);
    EXPECT_EQ(other.ScalarValue("SELECT count(*) FROM tblCustomers").toInt(), 301);
    EXPECT_EQ(other.ScalarValue("SELECT count(*) FROM tblTasks").toInt(), 1);
}

// Another program saves appointments in a loop while this one compacts the database again and
// again: every save it reported done is still in the file, whole, and no id was handed out twice.
TEST_F(CompactDBTest, SavesOfAnotherProgramDuringCompactionsAreKept)
{
    SaverRun saver(QStringLiteral(QM_APPOINTMENT_SAVER), m_path, 100000, 1);
    ASSERT_TRUE(saver.started());
    ASSERT_TRUE(saver.waitForFirstReport());
    MsgBoxScript script; // no message
    EndProgramCatcher ended;
    for (int i = 0; i < 20 && !ended.called(); ++i)
        clsADOfuncts().CompactDB(m_path);
    ASSERT_FALSE(ended.called());
    ASSERT_TRUE(saver.running()) << "the saves went on during every compaction";
    saver.stop();
    saver.expectEverySaveKept(m_path);
}

TEST_F(CompactDBTest, MissingBackUpFolderTakesTheFailurePath)
{
    ASSERT_TRUE(QDir(inProgramFolder("BackUp")).removeRecursively());
    MsgBoxScript script;
    script.expect("Compacting Database exception: ", vbOK);
    EndProgramCatcher ended;
    clsADOfuncts().CompactDB(m_path);
    EXPECT_TRUE(ended.called());
}

TEST_F(CompactDBTest, TableListHoldsTheNamesBeginningWithTbl)
{
    const TempDatabase db = TempDatabase::Create("CREATE TABLE tblA (x); CREATE TABLE TBLb (x); "
                                                 "CREATE TABLE MSysObjects (x); CREATE VIEW qryX AS SELECT x FROM tblA;",
                                                 "other.resources");
    ASSERT_TRUE(db.isValid()) << db.error().toStdString();
    const QString other = db.path();
    EXPECT_EQ(clsADOfuncts().ReturnDBTableName(other), QStringList({"tblA", "TBLb"}));

    Connection c;
    ASSERT_TRUE(c.OpenFile(other));
    ASSERT_TRUE(c.Execute("DROP VIEW qryX; DROP TABLE tblA; DROP TABLE TBLb;"));
    c.Close();
    EXPECT_TRUE(clsADOfuncts().ReturnDBTableName(other).isEmpty());

    EXPECT_THROW(clsADOfuncts().ReturnDBTableName(inProgramFolder("missing.resources")), VbError);
    EXPECT_EQ(clsADOfuncts().ReturnDBTableName(m_path).size(), 28);
}
