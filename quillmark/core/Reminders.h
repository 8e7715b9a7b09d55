#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

class Connection;

// The reminders of tblAppTimes that fall due, the day's reminders as the reminder pop-up lists
// them with the two answers it stores, and the media files of tblSounds they play. Every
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

    // One row of the list: an appointment with a reminder, once per combination of its resources
    // and customers. Values as the database gives them (times as 'HH:MM:SS' texts).
    struct ListRow
    {
        QVariant ReminderTime;
        qint64 AppID = 0; // tblAppTimes.SharedAppID
        QVariant DisplayName;
        QVariant Title; // the customer's salutation text
        QVariant FirstName;
        QVariant LastName;
        QVariant TimeStamp;
        QVariant Duration;
        QVariant RealDate;
    };
    // The appointments of `day` that have a reminder and at least one resource and one customer,
    // in start-time order; nullopt when the query cannot run.
    static std::optional<QList<ListRow>> ListOn(Connection &cn, const QDate &day);

    // Clears the reminder of every time row of the appointment, whatever its date.
    static bool ClearReminderTime(Connection &cn, qint64 sharedAppID);
    // Moves the reminder of every time row of the appointment to `time` of day.
    static bool SetReminderTime(Connection &cn, qint64 sharedAppID, const QTime &time);
};
