#pragma once

#include <QDate>
#include <QList>
#include <QTime>
#include <QVariant>

#include <optional>

class Connection;

// The reminders of the day as the reminder pop-up lists them, and the two answers it stores in
// tblAppTimes.ReminderTime. Every call takes an open connection and binds its values.
class ReminderList
{
public:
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
