#include "support/FakeSystemClock.h"

#include "platform/systime/SystemTimeZone.h"

FakeSystemClock::FakeSystemClock(const QDateTime &utc)
    : m_utc(utc.toUTC())
{
    m_previousUtc = UtcClock::install(this);
    m_previousLocal = Clock::install(this);
}

FakeSystemClock::~FakeSystemClock()
{
    Clock::install(m_previousLocal);
    UtcClock::install(m_previousUtc);
}

bool FakeSystemClock::setUtc(const QDateTime &utc, QString &reason)
{
    if (!m_refusal.isEmpty()) {
        reason = m_refusal;
        return false;
    }
    m_utc = utc.toUTC();
    m_sets.append(m_utc);
    return true;
}

namespace {

// Reads the machine's clock and refuses every change: tests may run with the privilege to set it.
class ReadOnlyMachineClock : public UtcClock
{
public:
    QDateTime utcNow() const override { return QDateTime::currentDateTimeUtc(); }
    bool setUtc(const QDateTime &, QString &reason) override
    {
        reason = QStringLiteral("tests never set the machine's clock");
        return false;
    }
};

// Refuses every change of the machine's time zone, for the same reason.
class ReadOnlyMachineZone : public ZoneService
{
public:
    bool setZone(const QString &, QString &reason) override
    {
        reason = QStringLiteral("tests never set the machine's time zone");
        return false;
    }
};

} // namespace

void installMachineClockGuard()
{
    static ReadOnlyMachineClock guard;
    UtcClock::install(&guard);
    static ReadOnlyMachineZone zoneGuard;
    ZoneService::install(&zoneGuard);
}
