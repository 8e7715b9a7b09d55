#pragma once

#include "platform/systime/TIME_ZONE_INFORMATION.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A compiled zone file of the system's zone database (TZif, versions 1 to 4): its local time
// types, its table of transitions and the POSIX rule of its footer that continues the table.
struct ZoneFile
{
    struct LocalTimeType
    {
        qint32 offset = 0; // seconds east of GMT
        bool isDaylight = false;
        QString abbreviation;
    };
    struct Transition
    {
        qint64 at = 0; // seconds since 1970-01-01 0:00 GMT
        int type = 0;  // index into types
    };

    QList<LocalTimeType> types; // never empty; types[0] holds before the first transition
    QList<Transition> transitions;
    QString footer; // "" in a version 1 file or when the zone has no rule beyond the table
};

// Reads a zone file; nullopt when the data is not one.
std::optional<ZoneFile> ParseZoneFile(const QByteArray &tzif);

// The zone's rule for `year` in the Windows form. Where the footer's rule gives that year's
// changes of the clock it is used as ToTimeZoneInformation gives it (weekday rules); where the
// table holds other changes for the year, or the footer has no daylight rule while the table
// changes the clock in the year (Africa/Casablanca), the record holds the year's changes from the
// table as absolute dates of that year, daylight time being the eastern of the two offsets; of
// two daylight periods in one year it holds the first. A year the Windows form cannot hold at all
// (three offsets, or an offset that changes without coming back) gets the footer's rule when the
// table ends in or before that year, else the offset in force at the year's end, without daylight
// time. Names are the abbreviations.
TIME_ZONE_INFORMATION ZoneFileInformation(const ZoneFile &file, int year);
