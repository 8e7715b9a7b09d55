#pragma once

#include "platform/systime/TIME_ZONE_INFORMATION.h"
#include "platform/systime/ZoneFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// The system's zone database (/usr/share/zoneinfo) and the Windows names of its zones.

// The folder of the database.
QString ZoneDatabaseFolder();

// The names of every zone of the database ("America/New_York", "Etc/UTC", "Eire"), sorted: each
// zone file below the folder but the copies under "posix" and "right" and the "localtime" and
// "posixrules" files.
QStringList ZoneDatabaseNames();

// The file of one zone; nullopt when the name is none of the database's (names that climb out of
// the folder included).
std::optional<ZoneFile> ReadZoneFile(const QString &name);

// The zone's name in the database when `path` is a file of it (also through the symbolic link
// /etc/localtime usually is); "" otherwise.
QString ZoneNameOfPath(const QString &path);

// The Windows zone a database zone belongs to ("Eastern Standard Time" for America/Detroit), ""
// when it belongs to none, and the database zone that stands for a Windows zone (its zone for the
// whole world), "" for a name Windows does not have. The table comes from ICU.
QString WindowsZoneOf(const QString &name);
QString ZoneOfWindowsZone(const QString &windowsZone);

// Names a zone's record as Windows names it: StandardName is the Windows zone ("W. Europe
// Standard Time"), DaylightName the same with "Daylight" for "Standard". A zone without a Windows
// zone keeps the names it has (the rule's abbreviations).
void NameAsWindows(TIME_ZONE_INFORMATION &tzi, const QString &name);

// The record of a database zone for `year`, named as Windows names it; nullopt for an unknown zone.
std::optional<TIME_ZONE_INFORMATION> ZoneInformation(const QString &name, int year);

