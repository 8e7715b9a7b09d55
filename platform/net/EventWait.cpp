#include "platform/net/EventWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

void PumpEvents(int milliseconds)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (milliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitUntil(const std::function<bool()> &done, QDeadlineTimer deadline, int pollMilliseconds)
{
    for (;;) {
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        const qint64 left = deadline.remainingTime();
        PumpEvents(int(left < 0 ? pollMilliseconds : qMin<qint64>(left, pollMilliseconds)));
    }
}
