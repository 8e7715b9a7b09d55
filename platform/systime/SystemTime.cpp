#include "platform/systime/SystemTime.h"


#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

class MachineClock : public UtcClock
{
public:
    QDateTime utcNow() const override
    {
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        return QDateTime::fromMSecsSinceEpoch(qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000, Qt::UTC);
    }

    bool setUtc(const QDateTime &utc, QString &reason) override
    {
        const qint64 ms = utc.toMSecsSinceEpoch();
        if (ms < 0) {
            reason = QString::fromLocal8Bit(std::strerror(EINVAL));
            return false;
        }
        timespec value {};
        value.tv_sec = time_t(ms / 1000);
        value.tv_nsec = long(ms % 1000) * 1000000;
        if (clock_settime(CLOCK_REALTIME, &value) == 0)
            return true;
        const int error = errno;
        reason = QString::fromLocal8Bit(std::strerror(error));
        if (error == EPERM)
            reason += QStringLiteral(" (setting the system clock needs the system's permission)");
        return false;
    }
};

MachineClock g_machineClock;
std::atomic<UtcClock *> g_clock {nullptr};

} // namespace

UtcClock &UtcClock::current()
{
    UtcClock *c = g_clock.load();
    return c ? *c : g_machineClock;
}

UtcClock *UtcClock::install(UtcClock *clock)
{
    return g_clock.exchange(clock);
}

SYSTEMTIME ToSystemTime(const QDateTime &utc)
{
    const QDateTime t = utc.toUTC();
    SYSTEMTIME out;
    out.wYear = quint16(t.date().year());
    out.wMonth = quint16(t.date().month());
    out.wDayOfWeek = quint16(t.date().dayOfWeek() % 7);
    out.wDay = quint16(t.date().day());
    out.wHour = quint16(t.time().hour());
    out.wMinute = quint16(t.time().minute());
    out.wSecond = quint16(t.time().second());
    out.wMilliseconds = quint16(t.time().msec());
    return out;
}

QDateTime FromSystemTime(const SYSTEMTIME &time)
{
    const QDate date(time.wYear, time.wMonth, time.wDay);
    const QTime clock(time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    if (!date.isValid() || !clock.isValid())
        return QDateTime();
    return QDateTime(date, clock, Qt::UTC);
}

SYSTEMTIME GetSystemTime()
{
    return ToSystemTime(UtcClock::current().utcNow());
}

bool SetSystemTime(const SYSTEMTIME &time, QString *reason)
{
    QString why;
    const QDateTime utc = FromSystemTime(time);
    bool done = false;
    if (!utc.isValid())
        why = QStringLiteral("the date and time are not valid");
    else
        done = UtcClock::current().setUtc(utc, why);
    if (reason)
        *reason = done ? QString() : why;
    return done;
}
