#pragma once

#include "platform/systime/TIME_ZONE_INFORMATION.h"

#include <QDate>
#include <QString>

#include <optional>

// A POSIX TZ rule ("EST5EDT,M3.2.0,M11.1.0", "AEST-10AEDT,M10.1.0,M4.1.0/3", "UTC0"), as the
// C library reads the TZ variable and as TZif files carry it in their footer.
struct PosixTimeZone
{
    // One transition: "Mm.w.d" (kind Month), "Jn" (day 1 to 365, 29 February never counted) or
    // "n" (day 0 to 365, counting 29 February), each at a local time in seconds (default 2:00).
    struct Transition
    {
        enum Kind { Month, JulianNoLeap, Julian } kind = Month;
        int month = 0;
        int week = 0;
        int weekday = 0;
        int day = 0;
        int seconds = 7200;
    };

    QString standardName;
    qint32 standardOffset = 0;  // seconds west of GMT ("5" in EST5 is 18000)
    bool hasDaylight = false;
    QString daylightName;
    qint32 daylightOffset = 0;  // seconds west of GMT; one hour less than standard by default
    Transition daylightStart;    // when daylight-saving time begins
    Transition daylightEnd;      // when standard time begins again
};

// Parses a POSIX TZ rule; nullopt when it is not one. A daylight name without rules takes the
// C library's default rules (second Sunday of March, first Sunday of November).
std::optional<PosixTimeZone> ParsePosixTimeZone(const QString &text);

// The local clock reading at which a transition happens in `year`, in seconds from 1970-01-01
// 0:00 on the local clock. The time may run before or past its day ("M3.5.0/-1" is 23:00 on the
// Saturday before the last Sunday of March).
qint64 TransitionLocalTime(const PosixTimeZone::Transition &transition, int year);

// The date `week` (1 to 4, 5 the last) `weekday` (0 Sunday) of `month`, as both the rules
// ("M3.2.0") and the Windows relative dates count it.
QDate WeekdayInMonth(int year, int month, int week, int weekday);

// A local clock reading (seconds from 1970 on the local clock) as an absolute Windows date.
SYSTEMTIME AbsoluteSystemTime(qint64 localTime);

// The rule in the Windows form for `year`. A transition whose time lies outside its day moves to
// the day it falls on, given as the weekday rule that names that day this year and holds in the
// most years after it; a day-of-year rule becomes an absolute date of `year`. A zone whose
// daylight half lies west of its standard half (Europe/Dublin's "IST-1GMT0") is turned round, as
// Windows keeps it: standard time is the western half, daylight time the eastern, names with them.
TIME_ZONE_INFORMATION ToTimeZoneInformation(const PosixTimeZone &zone, int year);
