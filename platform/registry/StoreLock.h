#pragma once

#include <QString>
#include <QtGlobal>

// A lock that the programs writing one store take in turn, first come first served. The lock
// file holds a ticket counter; a writer draws the next ticket and holds a lock on the byte of its
// number until it is done, and it may go ahead once no earlier ticket is still held. The locks are
// the kernel's open-file-description locks, so a writer that dies lets the queue move on at once,
// and two stores of one process queue like two processes.
class StoreLock
{
public:
    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    // Waits for its turn at most waitMs; false when the turn did not come or the lock file
    // cannot be opened (it is created when missing).
    bool acquire(const QString &lockPath, int waitMs);
    void release();
    bool isHeld() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
