#include "platform/files/StoreLock.h"

#include "support/ProgramFolderTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

class StoreLockTest : public ProgramFolderTest
{
protected:
    // How many descriptors of this process have the file at `path` open.
    static int openedHere(const QString &path)
    {
        int n = 0;
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget() == path)
                ++n;
        return n;
    }
    static bool waitFor(const std::function<bool()> &done)
    {
        for (QDeadlineTimer giveUp(10000); !done(); QThread::msleep(1))
            if (giveUp.hasExpired())
                return false;
        return true;
    }
};

} // namespace

// The last writer out removes the lock file. A writer that had opened it just before and gets
// its counter only afterwards starts again on the new file, behind the writer already there,
// instead of taking a turn of its own on the removed one.
TEST_F(StoreLockTest, AWriterThatOpenedARemovedLockFileQueuesOnTheNewOne)
{
    const QString lockPath = inProgramFolder(QStringLiteral("store.lock"));
    {
        StoreLock alone;
        ASSERT_TRUE(alone.acquire(lockPath, 1000));
    }
    EXPECT_FALSE(QFile::exists(lockPath)) << "the last writer removes the file";

    // Someone holds the counter of the file while the late writer opens it.
    const int drawing = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(drawing, 0);
    struct flock counter {};
    counter.l_type = F_WRLCK;
    counter.l_whence = SEEK_SET;
    counter.l_len = 8;
    ASSERT_EQ(::fcntl(drawing, F_OFD_SETLK, &counter), 0);
    std::atomic<bool> lateGot{false};
    std::thread late([&] {
        StoreLock lock;
        if (lock.acquire(lockPath, 10000))
            lateGot = true;
    });
    ASSERT_TRUE(waitFor([&] { return openedHere(lockPath) == 2; }));

    // The file goes, as the last writer out removes it; a newcomer makes a new one and has its turn.
    ASSERT_TRUE(QFile::remove(lockPath));
    StoreLock newcomer;
    ASSERT_TRUE(newcomer.acquire(lockPath, 1000));
    ::close(drawing);
    QThread::msleep(200);
    EXPECT_FALSE(lateGot.load()) << "two writers in their turn at once";
    newcomer.release();
    late.join();
    EXPECT_TRUE(lateGot.load());
    EXPECT_FALSE(QFile::exists(lockPath));
}

// A writer that lets go while another waits leaves the file to the queue: the next newcomer
// queues behind the waiter.
TEST_F(StoreLockTest, TheFileStaysWhileWritersWait)
{
    const QString lockPath = inProgramFolder(QStringLiteral("store.lock"));
    StoreLock first;
    ASSERT_TRUE(first.acquire(lockPath, 1000));
    std::atomic<bool> secondGot{false}, secondDone{false};
    std::thread second([&] {
        StoreLock lock;
        if (lock.acquire(lockPath, 10000))
            secondGot = true;
        waitFor([&] { return secondDone.load(); });
    });
    ASSERT_TRUE(waitFor([&] { return openedHere(lockPath) == 2; }));
    first.release();
    ASSERT_TRUE(waitFor([&] { return secondGot.load(); }));
    EXPECT_TRUE(QFile::exists(lockPath));
    StoreLock third;
    EXPECT_FALSE(third.acquire(lockPath, 200)) << "the third waits for the second";
    secondDone = true;
    second.join();
    EXPECT_TRUE(third.acquire(lockPath, 1000));
}
