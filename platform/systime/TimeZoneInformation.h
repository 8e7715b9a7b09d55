#pragma once

#include "platform/systime/TIME_ZONE_INFORMATION.h"

#include <QString>

// The PC's time zone in the Windows form, built from the POSIX TZ rule at the end of
// /etc/localtime (its TZif footer). The names are the zone's English long names from QTimeZone
// ("Eastern Standard Time"); a zone Qt cannot name keeps the rule's abbreviations.
// Returns TIME_ZONE_ID_STANDARD or TIME_ZONE_ID_DAYLIGHT for the present moment,
// TIME_ZONE_ID_UNKNOWN for a zone without daylight-saving time, and TIME_ZONE_ID_INVALID (with
// the record cleared) when no rule can be read.
quint32 GetTimeZoneInformation(TIME_ZONE_INFORMATION &info);

// Changing the system's zone is not done on this platform: always false.
bool SetTimeZoneInformation(const TIME_ZONE_INFORMATION &info);

// Makes GetTimeZoneInformation describe the zone of a given POSIX rule (names: the rule's
// abbreviations) instead of the machine's; an empty rule puts the machine's zone back. For tests
// and for machines without /etc/localtime.
void setLocalZoneRule(const QString &posixRule);

// Where the machine's zone is read from; tests may point it elsewhere (empty: /etc/localtime).
void setLocalTimeFile(const QString &path);

// The POSIX rule GetTimeZoneInformation uses now: the test's rule, else the machine's.
QString LocalZoneRule();

// The POSIX rule of a zone of the system's zone database (/usr/share/zoneinfo/<ianaId>); "" when
// the zone is unknown or its file carries no rule.
QString IanaZoneRule(const QByteArray &ianaId);
