#include "platform/vb/Clock.h"

#include <atomic>

namespace {

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

const SystemClock g_systemClock;
std::atomic<const Clock *> g_clock{nullptr};

} // namespace

const Clock &Clock::current()
{
    const Clock *c = g_clock.load();
    return c ? *c : g_systemClock;
}

const Clock *Clock::install(const Clock *clock)
{
    return g_clock.exchange(clock);
}

VbDate Now()
{
    const QDateTime now = Clock::current().now();
    const QTime t = now.time();
    return VbDate::fromDateTime(now.date(), QTime(t.hour(), t.minute(), t.second()));
}

VbDate Date()
{
    return VbDate::fromDate(Clock::current().now().date());
}

VbDate Time()
{
    const QTime t = Clock::current().now().time();
    return VbDate::fromTime(QTime(t.hour(), t.minute(), t.second()));
}

double Timer()
{
    return Clock::current().now().time().msecsSinceStartOfDay() / 1000.0;
}
