#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

class Connection;

// The reminders of tblAppTimes that fall due, and the media files of tblSounds they play. Every
// call takes an open connection and binds its values; a list comes back as nullopt when its query
// cannot run.
class Reminders
{
public:
    struct Due
    {
        qint64 SharedAppID = 0;
        bool ReminderVoice = false; // spoken
        qint64 ReminderSound = 0;   // tblSounds.ID; 1 is the empty entry
    };
    // The rows of a day whose reminder time is the given time of day to the minute (the seconds
    // of either are not compared), in the order the database returns them.
    static std::optional<QList<Due>> DueAt(Connection &cn, const QDate &day, const QTime &minute);
    // The Sound of every tblSounds row with this ID (normally one).
    static std::optional<QStringList> SoundsOf(Connection &cn, qint64 soundID);
};
