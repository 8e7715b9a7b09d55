#pragma once

#include "platform/systime/TIME_ZONE_INFORMATION.h"

#include <QByteArray>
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

// The TZ rule of a TZif file's footer (version 2 and later), "" when the data has none.
QString TzifFooterRule(const QByteArray &tzif);

// The rule in the Windows form. Transition times outside a day are held at the day's edge
// (0:00:00 or 23:59:59); a day-of-year rule becomes an absolute date of `year`.
TIME_ZONE_INFORMATION ToTimeZoneInformation(const PosixTimeZone &zone, int year);
