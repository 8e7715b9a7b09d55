#pragma once

#include "platform/systime/SYSTEMTIME.h"

#include <QDateTime>
#include <QString>

// The PC's clock in UTC, as GetSystemTime and SetSystemTime reach it. It is the machine's clock
// (clock_gettime and clock_settime of CLOCK_REALTIME) unless a test installs one of its own.
class UtcClock
{
public:
    virtual ~UtcClock() = default;
    // The time now, in UTC, with milliseconds.
    virtual QDateTime utcNow() const = 0;
    // Sets the clock to a valid UTC time. False when it was refused, with the reason.
    virtual bool setUtc(const QDateTime &utc, QString &reason) = 0;

    // The clock in effect.
    static UtcClock &current();
    // Installs a clock (nullptr puts the machine's back) and returns the one it replaces
    // (nullptr for the machine's). The clock must outlive its installation.
    static UtcClock *install(UtcClock *clock);
};

// The PC's clock in UTC, milliseconds and day of the week included.
SYSTEMTIME GetSystemTime();

// Sets the PC's clock (UTC) from the fields; the day of the week is not read. Setting the system
// clock needs the system's permission (CAP_SYS_TIME): an ordinary user is refused. A refusal, or
// fields that give no valid date and time, return false with the reason in `reason`; the clock
// is then unchanged.
bool SetSystemTime(const SYSTEMTIME &time, QString *reason = nullptr);

// The fields of a UTC date and time; the day of the week 0 (Sunday) to 6.
SYSTEMTIME ToSystemTime(const QDateTime &utc);
// The UTC date and time of the fields; invalid when they give none.
QDateTime FromSystemTime(const SYSTEMTIME &time);
