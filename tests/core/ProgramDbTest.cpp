#include "quillmark/core/ProgramDb.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

class ProgramDbTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Connection::ReleaseKeptConnections();
        clsADOfuncts::setRetryWaitForTests([] {});
    }
    void TearDown() override
    {
        clsADOfuncts::setRetryWaitForTests({});
        Connection::ReleaseKeptConnections();
        gstrConnString.clear();
        ProgramFolderTest::TearDown();
    }
};

} // namespace

TEST_F(ProgramDbTest, GivesTheOpenProgramDatabaseAndClosesItAtScopeEnd)
{
    const TempDatabase db = TempDatabase::Create("CREATE TABLE tblA (ID INTEGER); INSERT INTO tblA VALUES (7);");
    ASSERT_TRUE(db.isValid()) << db.error().toStdString();
    gstrConnString = db.connectionString();
    MsgBoxScript script; // an open that succeeds asks nothing
    {
        ProgramDb cn = OpenProgramDb();
        ASSERT_TRUE(cn);
        EXPECT_EQ(cn->State(), adStateOpen);
        EXPECT_EQ(cn->ScalarValue("SELECT ID FROM tblA").toInt(), 7);
        EXPECT_EQ(cn.LastError(), "");
        EXPECT_EQ(Connection::KeptConnectionCount(), 0); // held, not given back yet

        ProgramDb moved = std::move(cn); // what OpenProgramDb's callers keep is the one connection
        EXPECT_FALSE(cn);
        EXPECT_TRUE(moved);
    }
    // Closed by the scope's end: given back for the next open.
    EXPECT_EQ(Connection::KeptConnectionCount(), 1);

    ProgramDb early = OpenProgramDb();
    ASSERT_TRUE(early);
    early->Close();
    EXPECT_FALSE(early);
}

TEST_F(ProgramDbTest, AFailedOpenGivesNothingWithItsError)
{
    writeProgramFile("text.resources", "this is not a database\r\n");
    const struct
    {
        const char *file;
        const char *message; // what the user is shown, and answers
        int answer;
        const char *error;
    } cases[] = {
        {"text.resources", "is damaged or is not a database", vbOK, "is not a database"},
        {"missing.resources", "Another user may be editing the same data", vbNo, "Could not find file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        gstrConnString = Connection::ConnectionStringFor(inProgramFolder(QString::fromUtf8(c.file)));
        MsgBoxScript script;
        script.expect(QString::fromUtf8(c.message), c.answer);
        const ProgramDb cn = OpenProgramDb();
        EXPECT_FALSE(cn);
        EXPECT_TRUE(cn.LastError().contains(QString::fromUtf8(c.error))) << cn.LastError().toStdString();
        EXPECT_EQ(script.pending(), 0);
    }
}
