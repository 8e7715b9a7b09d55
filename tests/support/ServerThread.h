#pragma once

#include <QObject>
#include <QThread>

#include <functional>

// A thread of its own for a loopback server, so that the server answers while the test's thread
// is blocked in a call that waits for it (a mail send waits without running the event loop).
// Work is handed over with `run`, which returns when the work is done.
class ServerThread
{
public:
    explicit ServerThread(const QString &name)
    {
        m_context.moveToThread(&m_thread);
        m_thread.setObjectName(name);
        m_thread.start();
    }
    ~ServerThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;

    // Runs `work` on the server's thread and waits for it.
    void run(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_context;
};
