#include "platform/db/Connection.h"
#include "platform/files/StoreLock.h"

#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QScopeGuard>
#include <QtEndian>

#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class WriterTurnsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        db = TempDatabase::Create("CREATE TABLE t (name TEXT)");
        ASSERT_TRUE(db.isValid()) << db.error().toStdString();
        lockPath = db.path() + ".lock";
    }
    void TearDown() override
    {
        Connection::setDefaultBusyTimeout(5000);
        ProgramFolderTest::TearDown();
    }

    // The tickets drawn so far, from the counter at the start of the lock file.
    quint64 ticketsDrawn() const
    {
        QFile f(lockPath);
        uchar bytes[8] = {};
        return f.open(QIODevice::ReadOnly) && f.read(reinterpret_cast<char *>(bytes), 8) == 8
                   ? qFromLittleEndian<quint64>(bytes)
                   : 0;
    }
    static bool waitFor(const std::function<bool()> &done, int ms = 10000)
    {
        for (QDeadlineTimer giveUp(ms); !done(); QThread::msleep(1))
            if (giveUp.hasExpired())
                return false;
        return true;
    }
    QString names()
    {
        Connection c;
        EXPECT_TRUE(c.Open(db.connectionString()));
        return c.ScalarValue("SELECT group_concat(name) FROM (SELECT name FROM t ORDER BY rowid)").toString();
    }

    TempDatabase db;
    QString lockPath;
};

} // namespace

// Writers queued one after the other are served in that order, whether they write in a
// transaction or with a single statement; no lock file is left once they are done.
TEST_F(WriterTurnsTest, ThreeWritersQueuedInOrderAreServedInOrder)
{
    Connection::setDefaultBusyTimeout(30000);
    std::vector<std::jthread> writers; // joined after the first writer let go, also on a failure
    Connection first;
    ASSERT_TRUE(first.Open(db.connectionString()));
    auto holding = std::make_unique<Transaction>(first);
    ASSERT_TRUE(holding->Active());
    ASSERT_EQ(ticketsDrawn(), 1u);

    const auto writer = [this](const QString &name, bool inTransaction) {
        return [this, name, inTransaction] {
            Connection c;
            if (!c.Open(db.connectionString()))
                return;
            if (!inTransaction) {
                c.Execute("INSERT INTO t VALUES (?)", {name});
                return;
            }
            Transaction t(c);
            if (t.Active() && c.Execute("INSERT INTO t VALUES (?)", {name}))
                t.Commit();
        };
    };
    writers.emplace_back(writer("A", true));
    ASSERT_TRUE(waitFor([&] { return ticketsDrawn() == 2; }));
    writers.emplace_back(writer("B", false));
    ASSERT_TRUE(waitFor([&] { return ticketsDrawn() == 3; }));
    writers.emplace_back(writer("C", true));
    ASSERT_TRUE(waitFor([&] { return ticketsDrawn() == 4; }));

    // The queue does not hold up readers.
    Connection reader;
    ASSERT_TRUE(reader.Open(db.connectionString()));
    QElapsedTimer read;
    read.start();
    EXPECT_EQ(reader.ScalarValue("SELECT COUNT(*) FROM t").toInt(), 0);
    EXPECT_LT(read.elapsed(), 1000);

    ASSERT_TRUE(first.Execute("INSERT INTO t VALUES ('first')"));
    ASSERT_TRUE(holding->Commit());
    holding.reset();
    writers.clear();
    EXPECT_EQ(names(), "first,A,B,C");
    EXPECT_FALSE(QFile::exists(lockPath)) << "the last writer removes the lock file";
}

// A writer killed while it holds its turn lets the next one go at once; its write is undone.
TEST_F(WriterTurnsTest, AWriterKilledInItsTurnHoldsNoOneUp)
{
    Connection::setDefaultBusyTimeout(30000);
    Connection::ReleaseKeptConnections(); // the child opens its own
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Connection c;
        auto t = c.Open(db.connectionString()) ? std::make_unique<Transaction>(c) : nullptr;
        if (!t || !t->Active() || !c.Execute("INSERT INTO t VALUES ('killed')") || ::write(ready[1], "x", 1) != 1)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    std::optional<std::jthread> waiting;
    // The child goes first whatever happens, so the waiting writer is not held up.
    const auto killChild = qScopeGuard([child] {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    });
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1); // the child holds its turn
    ::close(ready[0]);
    ASSERT_EQ(got, 1);

    waiting.emplace([this] {
        Connection c;
        if (c.Open(db.connectionString()))
            c.Execute("INSERT INTO t VALUES ('next')");
    });
    ASSERT_TRUE(waitFor([&] { return ticketsDrawn() == 2; }));
    QElapsedTimer served;
    served.start();
    ::kill(child, SIGKILL);
    waiting.reset();
    EXPECT_LT(served.elapsed(), 5000);
    EXPECT_EQ(names(), "next");
}

// A turn that does not come within the busy timeout fails as a locked file does; where no lock
// file can be made, writes go ahead on the engine's locks alone.
TEST_F(WriterTurnsTest, ATurnThatDoesNotComeFailsAsALockedDatabase)
{
    Connection::setDefaultBusyTimeout(100);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    StoreLock ahead;
    ASSERT_TRUE(ahead.acquire(lockPath, 1000));
    {
        Transaction t(c);
        EXPECT_FALSE(t.Active());
        EXPECT_EQ(c.LastFailure(), Connection::Failure::Busy);
    }
    EXPECT_FALSE(c.Execute("INSERT INTO t VALUES ('late')"));
    EXPECT_EQ(c.LastFailure(), Connection::Failure::Busy);
    EXPECT_EQ(c.ScalarValue("SELECT COUNT(*) FROM t").toInt(), 0) << "reading needs no turn";
    ahead.release();
    EXPECT_TRUE(c.Execute("INSERT INTO t VALUES ('in turn')"));

    c.Close();
    ASSERT_TRUE(QDir().mkdir(lockPath)); // a lock file that cannot be opened
    ASSERT_TRUE(c.Open(db.connectionString()));
    Transaction t(c);
    ASSERT_TRUE(t.Active()) << c.LastError().toStdString();
    EXPECT_TRUE(c.Execute("INSERT INTO t VALUES ('unqueued')"));
    EXPECT_TRUE(t.Commit());
    EXPECT_EQ(names(), "in turn,unqueued");
}
