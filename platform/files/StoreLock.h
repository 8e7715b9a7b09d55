#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A lock that the programs writing one store (the settings file, a database file) take in turn,
// first come first served. The lock file holds a ticket counter; a writer draws the next ticket and
// holds a lock on the byte of its number until it is done, and it may go ahead once no earlier
// ticket is still held. The locks are the kernel's open-file-description locks, so a writer that
// dies (even by kill -9) or gives up waiting lets the queue move on at once, a counter left behind
// holds no one up, and two writers of one process queue like two processes. The last writer of a
// queue removes the lock file; one left by a writer that died is used and removed by the next.
class StoreLock
{
public:
    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    // Waits for its turn at most waitMs; false when the turn did not come or the lock file
    // cannot be opened (it is created when missing, with the permissions createMode leaves after
    // the umask).
    bool acquire(const QString &lockPath, int waitMs, int createMode = 0600);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    // Why the last acquire failed: ETIMEDOUT when the turn did not come in time, else the errno of
    // the lock file's open or lock (0 after a success).
    int lastError() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
    QByteArray m_path;
};
