#include "quillmark/core/clsADOfuncts.h"

#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/Screen.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kRetry =
    QStringLiteral("Another user may be editing the same data, please try this operation again.");
const QString kSlow = QStringLiteral("You may have a slow network connection or insufficent permissions");
const QString kLockedYou = QStringLiteral("do you wish to try and reconnect");
const QString kLockedNoYou = QStringLiteral("connecting to the database, do wish to try and reconnect");
const QString kCantConnect = QStringLiteral("The issue is that the program cant connect to the database.");

// ConnectDB with the open and the wait replaced: the open succeeds at attempt `opensAt`
// (0: never), and the waits are counted instead of waited.
class ConnectDBTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        clsADOfuncts::setOpenAttemptForTests([this](const QString &, Connection &) {
            ++attempts;
            return opensAt > 0 && attempts >= opensAt;
        });
        clsADOfuncts::setRetryWaitForTests([this] { ++waits; });
    }
    void TearDown() override
    {
        clsADOfuncts::setOpenAttemptForTests({});
        clsADOfuncts::setRetryWaitForTests({});
        ProgramFolderTest::TearDown();
    }

    int opensAt = 0;
    int attempts = 0;
    int waits = 0;
    Connection cn;
};

} // namespace

TEST_F(ConnectDBTest, OpensAtOnceWithoutWaitOrMessage)
{
    opensAt = 1;
    MsgBoxScript script; // any box fails the test
    EXPECT_TRUE(clsADOfuncts().ConnectDB("x", cn));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(waits, 0);
}

TEST_F(ConnectDBTest, OpensAtTheTwelfthAttemptAfterElevenSilentWaits)
{
    opensAt = 12;
    MsgBoxScript script;
    EXPECT_TRUE(clsADOfuncts().ConnectDB("x", cn));
    EXPECT_EQ(attempts, 12);
    EXPECT_EQ(waits, 11);
}

TEST_F(ConnectDBTest, GivingUpAtTheFirstPromptAfterTwelveAttempts)
{
    MsgBoxScript script;
    script.expect(kRetry, vbNo);
    EXPECT_FALSE(clsADOfuncts().ConnectDB("x", cn));
    EXPECT_EQ(attempts, 12);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].prompt, kRetry);
    EXPECT_EQ(script.shown()[0].buttons, vbYesNo + vbExclamation);
    EXPECT_EQ(cn.State(), adStateClosed);
}

TEST_F(ConnectDBTest, PromptsGrowMoreSpecificForAUserWhoAlwaysSaysYes)
{
    MsgBoxScript script;
    script.expect(kRetry, vbYes)        // level 0
        .expect(kSlow, vbYes)           // level 2
        .expect(kLockedYou, vbYes)      // level 3
        .expect(kRetry, vbYes)          // level 4
        .expect(kLockedNoYou, vbYes)    // level 6
        .expect(kCantConnect, vbYes)    // level 7
        .expect(kCantConnect, vbNo)     // level 8: No, then the retry question
        .expect(kRetry, vbNo);
    EXPECT_FALSE(clsADOfuncts().ConnectDB("x", cn));
    EXPECT_EQ(attempts, 7 * 12);
    EXPECT_EQ(script.pending(), 0);
    const QStringList p = script.prompts();
    EXPECT_TRUE(p[5].endsWith(QStringLiteral("Full Control.\r\n\r\nTry operation again?")));
    EXPECT_TRUE(p[1].startsWith(QStringLiteral(
        "You may have a slow network connection or insufficent permissions to connect to the database. "
        "Please ensure you have Administrator privilages to the Quillmark Folder or the shared network "
        "path where the database resides. Do you wish to try this operation again.")));
}

TEST_F(ConnectDBTest, NoAtTheSlowNetworkMessageAsksTheRetryQuestionNext)
{
    MsgBoxScript script;
    script.expect(kRetry, vbYes).expect(kSlow, vbNo).expect(kRetry, vbYes) // level 3 -> 4
        .expect(kRetry, vbNo);                                               // level 4: question only
    EXPECT_FALSE(clsADOfuncts().ConnectDB("x", cn));
    EXPECT_EQ(attempts, 36);
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(ConnectDBTest, NoAtALevelsMessageClosesTheConnectionBeforeTheRetryQuestion)
{
    const TempDatabase db = TempDatabase::Create("CREATE TABLE tblA (ID INTEGER);");
    // Each attempt finds the connection as the previous round left it, then leaves it open.
    QList<int> states;
    clsADOfuncts::setOpenAttemptForTests([&](const QString &, Connection &ado) {
        states << ado.State();
        ado.Open(db.connectionString());
        return false;
    });
    MsgBoxScript script;
    script.expect(kRetry, vbYes).expect(kSlow, vbNo).expect(kRetry, vbYes).expect(kRetry, vbNo);
    EXPECT_FALSE(clsADOfuncts().ConnectDB("x", cn));
    ASSERT_EQ(states.size(), 36);
    EXPECT_EQ(states[12], adStateOpen);   // a Yes to the retry question leaves it as it was
    EXPECT_EQ(states[24], adStateClosed); // the No to the slow-network message closed it
}

TEST_F(ConnectDBTest, ADamagedFileIsToldAtOnceAndALockedOneIsRetriedUnderTheBusyPointer)
{
    QList<int> pointers;
    clsADOfuncts::setRetryWaitForTests([&] { pointers << Screen::MousePointer(); });
    const struct
    {
        int code;
        int attempts;
        const char *message;
        int answer;
    } cases[] = {
        {26, 1, "The database file \"x.resources\" is damaged or is not a database", vbOK}, // SQLITE_NOTADB
        {11, 1, "The database file \"x.resources\" is damaged or is not a database", vbOK}, // SQLITE_CORRUPT
        {5, 12, "Another user may be editing the same data", vbNo},                         // SQLITE_BUSY
        {517, 12, "Another user may be editing the same data", vbNo},                       // SQLITE_BUSY_SNAPSHOT
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        attempts = 0;
        pointers.clear();
        clsADOfuncts::setOpenAttemptForTests([&](const QString &, Connection &ado) {
            ++attempts;
            ado.setError(c.code, QStringLiteral("engine text"));
            return false;
        });
        MsgBoxScript script;
        script.expect(QString::fromUtf8(c.message), c.answer);
        EXPECT_FALSE(clsADOfuncts().ConnectDB(Connection::ConnectionStringFor("x.resources"), cn));
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(pointers, QList<int>(c.attempts > 1 ? c.attempts : 0, vbHourglass));
        EXPECT_EQ(Screen::MousePointer(), vbDefault);
        EXPECT_EQ(cn.State(), adStateClosed);
    }
}

// The real open and wait, on real files.
class ConnectDBFileTest : public ProgramFolderTest
{
};

TEST_F(ConnectDBFileTest, AnOpenConnectionIsClosedAndReopenedOnTheGivenString)
{
    const TempDatabase a = TempDatabase::Create("CREATE TABLE tblA (ID INTEGER);", "a.resources");
    const TempDatabase b = TempDatabase::Create("CREATE TABLE tblB (ID INTEGER);", "b.resources");
    Connection cn;
    ASSERT_TRUE(cn.Open(a.connectionString()));
    MsgBoxScript script;
    EXPECT_TRUE(clsADOfuncts().ConnectDB(b.connectionString(), cn));
    EXPECT_EQ(cn.State(), adStateOpen);
    EXPECT_TRUE(cn.OpenRecordset("SELECT * FROM tblB") != nullptr);
}

TEST_F(ConnectDBFileTest, AMissingFileIsNotCreatedAndANonDatabaseFailsToOpen)
{
    clsADOfuncts ado;
    Connection cn;
    const QString missing = inProgramFolder("db.resources");
    EXPECT_FALSE(ado.EstablishConnection(Connection::ConnectionStringFor(missing), cn));
    EXPECT_FALSE(QFile::exists(missing));
    writeProgramFile("text.resources", "this is not a database\r\n");
    EXPECT_FALSE(ado.EstablishConnection(Connection::ConnectionStringFor(inProgramFolder("text.resources")), cn));
    EXPECT_EQ(cn.State(), adStateClosed);
}

TEST_F(ConnectDBFileTest, TheRetryWaitLastsMoreThanOnePointOneSecondsAndKeepsEventsFlowing)
{
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(50);
    QElapsedTimer clock;
    clock.start();
    clsADOfuncts::RetryWaitOnce();
    EXPECT_GE(clock.elapsed(), 1100);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_GE(ticks, 10);
}
