#include "platform/files/StoreLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The counter sits in the first bytes of the lock file; ticket n is the byte kTicketBase + n.
constexpr off_t kCounterSize = 8;
constexpr off_t kTicketBase = 4096;
constexpr quint64 kTicketLimit = quint64(1) << 60; // far below the largest file offset

struct flock range(short type, off_t start, off_t length)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return fl;
}

bool tryLock(int fd, off_t start, off_t length)
{
    struct flock fl = range(F_WRLCK, start, length);
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

void unlock(int fd, off_t start, off_t length)
{
    struct flock fl = range(F_UNLCK, start, length);
    ::fcntl(fd, F_OFD_SETLK, &fl);
}

// Whether a lock of another open file overlaps the range; nullopt when the kernel cannot tell.
std::optional<bool> heldByOthers(int fd, off_t start, off_t length)
{
    struct flock fl = range(F_WRLCK, start, length);
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return std::nullopt;
    return fl.l_type != F_UNLCK;
}

bool isBusy(int error)
{
    return error == EAGAIN || error == EACCES || error == EINTR;
}

// Short waits that grow from 20 microseconds to 1 millisecond: a turn usually comes within a few
// milliseconds, and the waiter should notice it soon.
class Pause
{
public:
    void wait()
    {
        std::this_thread::sleep_for(std::chrono::microseconds(m_us));
        m_us = std::min(m_us * 2, 1000);
    }

private:
    int m_us = 20;
};

} // namespace

// Whether the open file is still the one the path names: the last writer of a queue removes the
// file, and a writer that opened it just before must start again on a new one.
bool isNamedBy(int fd, const QByteArray &path)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

StoreLock::~StoreLock()
{
    release();
}

void StoreLock::release()
{
    if (m_fd < 0)
        return;
    // The last one out removes the file, so none is left beside the store while nobody writes: no
    // one may be drawing a ticket (the counter is ours) nor hold one. A writer that opened the file
    // meanwhile sees it gone once it has the counter and opens a new one.
    if (tryLock(m_fd, 0, kCounterSize) && heldByOthers(m_fd, kTicketBase, 0) == false && isNamedBy(m_fd, m_path))
        ::unlink(m_path.constData());
    ::close(m_fd); // closing the description drops its locks
    m_fd = -1;
}

bool StoreLock::acquire(const QString &lockPath, int waitMs, int createMode)
{
    release();
    m_error = 0;
    m_path = QFile::encodeName(lockPath);
    const QDeadlineTimer deadline(waitMs);
    int fd = -1;
    // Closing the description drops the ticket drawn, so the writers behind do not wait for it.
    auto giveUp = [this, &fd](int error) {
        m_error = error;
        if (fd >= 0)
            ::close(fd);
        return false;
    };

    // Draw a ticket: the counter is read and advanced under its own lock, held only for these few
    // calls, and the ticket's byte is locked before the counter is let go.
    for (Pause pause;; pause.wait()) {
        if (fd < 0) {
            fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, mode_t(createMode));
            if (fd < 0)
                return giveUp(errno);
        }
        if (tryLock(fd, 0, kCounterSize)) {
            if (isNamedBy(fd, m_path))
                break;
            ::close(fd); // removed by the last writer before us: start on the new file
            fd = -1;
            continue;
        }
        if (!isBusy(errno))
            return giveUp(errno);
        if (deadline.hasExpired())
            return giveUp(ETIMEDOUT);
    }
    quint64 ticket = 0;
    uchar bytes[kCounterSize] = {};
    if (::pread(fd, bytes, sizeof bytes, 0) == ssize_t(sizeof bytes))
        ticket = qFromLittleEndian<quint64>(bytes);
    if (ticket >= kTicketLimit)
        ticket = 0;
    while (!tryLock(fd, kTicketBase + off_t(ticket), 1)) {
        if (!isBusy(errno))
            return giveUp(errno);
        ++ticket; // only when the counter was set back: a byte that is held is someone's turn
    }
    qToLittleEndian<quint64>(ticket + 1, bytes);
    errno = 0;
    if (::pwrite(fd, bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
        return giveUp(errno ? errno : EIO);
    unlock(fd, 0, kCounterSize);

    // Wait until every earlier ticket is let go: its writer is done or has died.
    for (Pause pause; ticket > 0; pause.wait()) {
        const std::optional<bool> held = heldByOthers(fd, kTicketBase, off_t(ticket));
        if (!held)
            return giveUp(errno);
        if (!*held)
            break;
        if (deadline.hasExpired())
            return giveUp(ETIMEDOUT);
    }
    m_fd = fd;
    return true;
}
