#pragma once

#include "platform/vb/VbDate.h"

#include <QDateTime>

// The process-wide clock behind Now, Date, Time and Timer. It is the system's local clock
// unless a test installs one of its own (tests/support/FixedClock.h).
class Clock
{
public:
    virtual ~Clock() = default;
    // The local date and time, with milliseconds.
    virtual QDateTime now() const = 0;

    // The clock in effect.
    static const Clock &current();
    // Installs a clock (nullptr puts back the system clock) and returns the one it replaces
    // (nullptr for the system clock). The clock must outlive its installation.
    static const Clock *install(const Clock *clock);
};

// VB's Now: the local date and time, whole seconds.
VbDate Now();
// VB's Date: today's date, no time.
VbDate Date();
// VB's Time: the time of day, whole seconds, on day 0.
VbDate Time();
// VB's Timer: seconds since midnight, with the fraction (milliseconds).
double Timer();
