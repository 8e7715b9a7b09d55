#pragma once

#include <QDate>
#include <QString>

#include <optional>

class Connection;

// The note of each day in tblDailyNotes, one row per day that ever had one, keyed by TextDate.
class DailyNotes
{
public:
    // The key of a day: month, "/", day, "/", four-digit year, without leading zeros, whatever the
    // system's date format (3/7/2008 for 7 March 2008).
    static QString DayKey(const QDate &day);
    // The note of the first row with the day's key; nullopt when there is none or the table
    // cannot be read.
    static std::optional<QString> NoteOf(Connection &cn, const QDate &day);
    // Stores the note of a day: a new row when the day has none, else the note of its rows.
    // False when the table could not be read or written.
    static bool Save(Connection &cn, const QDate &day, const QString &note);
};
