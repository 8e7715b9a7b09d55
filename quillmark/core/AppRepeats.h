#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Connection;

// The stored repeat series (tblAppRepeats): one row per series, keyed by the SharedAppID of its
// appointment, its Repeats the dates as texts joined by commas with a comma before the first and
// after the last. Every call takes an open connection and binds its values.
class AppRepeats
{
public:
    // A series with its customer (a row of qryRepeatAppsCust).
    struct Series
    {
        qint64 SharedAppID = 0;
        int CustomerID = 0;
        QString FirstName;
        QString LastName;
    };
    // Every series in the query's order; nullopt when the query cannot run.
    static std::optional<QList<Series>> All(Connection &cn);
    // The Repeats text of a series; nullopt when it has no row or the row cannot be read.
    static std::optional<QString> RepeatsOf(Connection &cn, qint64 sharedAppID);
    // The date texts of a Repeats text: its non-empty pieces between commas, in order.
    static QStringList DatesOf(const QString &repeats);
    // The Repeats text of date texts: a comma, then each text followed by a comma.
    static QString RepeatsText(const QStringList &dates);

    // Stores the series' new dates and removes its appointments dated after `today`, in one
    // transaction. The series' appointments are its own and its customer's appointments on a date
    // the series listed before this save; each goes with all its rows (as DeleteAppointmentRows
    // takes them). No dates deletes the series' row. False (nothing changed) when a statement
    // fails.
    static bool Store(Connection &cn, const Series &series, const QStringList &dates, const QDate &today);
};
