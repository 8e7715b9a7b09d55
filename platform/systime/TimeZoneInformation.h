#pragma once

#include "platform/systime/TIME_ZONE_INFORMATION.h"

#include <QString>

// The PC's time zone in the Windows form, for the year of the program's clock. The zone is the one
// TZ names when TZ is set: a zone of the system's zone database ("America/New_York",
// ":America/New_York" or the path of a zone file) or else a POSIX rule ("EST5EDT,M3.2.0,M11.1.0";
// an empty TZ is GMT); without TZ it is /etc/localtime. Rule and names come from that one zone: a
// database zone is named as Windows names it ("Eastern Standard Time"), a zone Windows has no name
// for and a POSIX rule keep the rule's abbreviations.
// Returns TIME_ZONE_ID_STANDARD or TIME_ZONE_ID_DAYLIGHT for the program clock's present moment,
// TIME_ZONE_ID_UNKNOWN for a zone without daylight-saving time, and TIME_ZONE_ID_INVALID (with
// the record cleared) when no zone can be read.
quint32 GetTimeZoneInformation(TIME_ZONE_INFORMATION &info);

// Changing the system's zone is not done on this platform: always false.
bool SetTimeZoneInformation(const TIME_ZONE_INFORMATION &info);

// Where the machine's zone is read from when TZ is not set; tests may point it elsewhere
// (empty: /etc/localtime).
void setLocalTimeFile(const QString &path);

// The record's daylight-saving state at a moment (seconds since 1970 GMT), its Windows dates
// taken in `year`: from the daylight date on the standard clock up to the standard date on the
// daylight clock.
bool DaylightTimeAt(const TIME_ZONE_INFORMATION &tzi, qint64 at, int year);
