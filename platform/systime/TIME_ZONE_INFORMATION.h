#pragma once

#include "platform/systime/SYSTEMTIME.h"

#include <QString>

// A time zone as the Windows time-zone functions describe it. Biases are minutes west of GMT:
// local standard time = GMT - (Bias + StandardBias). A date with wMonth 0 means the zone has no
// daylight-saving time; wYear 0 marks a relative date (wDay 1 to 5: the first to the last
// wDayOfWeek of wMonth), any other year an absolute one. StandardDate is given in daylight time,
// DaylightDate in standard time, as the transitions are seen on the local clock.
struct TIME_ZONE_INFORMATION
{
    qint32 Bias = 0;
    QString StandardName; // at most 31 characters
    SYSTEMTIME StandardDate;
    qint32 StandardBias = 0;
    QString DaylightName; // at most 31 characters
    SYSTEMTIME DaylightDate;
    qint32 DaylightBias = 0;

    friend bool operator==(const TIME_ZONE_INFORMATION &, const TIME_ZONE_INFORMATION &) = default;
};

constexpr quint32 TIME_ZONE_ID_UNKNOWN = 0;
constexpr quint32 TIME_ZONE_ID_STANDARD = 1;
constexpr quint32 TIME_ZONE_ID_DAYLIGHT = 2;
constexpr quint32 TIME_ZONE_ID_INVALID = 0xFFFFFFFFu;
