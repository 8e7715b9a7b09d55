#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// What the re-assign dialog reads and writes to move one resource's appointments of a day to
// other resources: the resources with their time off (qryResourcesUnavilable), a resource's
// appointments of a day with their customers (qrySickDay), the start and finish of appointments
// per resource and day (qryAppConflictSickDay), and the resource rows of an appointment and its
// sale lines. Every call takes an open connection and binds its values; a list comes back as
// nullopt when its query cannot run or a row cannot be read (the connection's LastError says why).
class ReassignDay
{
public:
    // A resource with its time off, as stored.
    struct Resource
    {
        int ID = 0;
        QString DisplayName;
        QVariant Away;
        QVariant Leave;
        QVariant Return;
    };
    // The resources of qryResourcesUnavilable in ascending OrderID.
    static std::optional<QList<Resource>> Resources(Connection &cn);
    // Whether the resource may take appointments on the day: it is not away, or the day at 00:00
    // lies strictly before both Leave and Return, strictly after both, or strictly after Return and
    // before Leave. An away resource whose Leave or Return is empty (or no date) is withheld.
    static bool IsOffered(const Resource &resource, const QDate &day);

    // An appointment of the resource's day, with the customer of its first record.
    struct Listed
    {
        qint64 SharedAppID = 0;
        QVariant TimeStamp;
        QVariant Duration;
        QString FirstName;
        QString LastName;
    };
    // The distinct rows of qrySickDay of the resource and day in ascending TimeStamp, one per
    // appointment (its first record), sales (no TimeStamp) left out.
    static std::optional<QList<Listed>> AppointmentsOf(Connection &cn, int resourceID, const QDate &day);

    // The start and finish of an appointment at one resource.
    struct Booking
    {
        qint64 SharedAppID = 0;
        QVariant TimeStamp;
        QVariant Duration;
    };
    // The start and finish of each of the appointments (the first row of each).
    static std::optional<QList<Booking>> TimesOf(Connection &cn, const QList<qint64> &ids);
    // The timed appointments of a resource on a day, in the order the query gives them.
    static std::optional<QList<Booking>> BookingsOf(Connection &cn, int resourceID, const QDate &day);

    // Moves the appointment from one resource to another, in one transaction: its resource row of
    // `from` names `to` (or, when `to` is already one of its resources, that row is removed, so
    // the appointment never holds a resource twice), and its sale lines of `from` go to `to`.
    // Nothing changes where `from` is no longer on the appointment. False (nothing written) when a
    // statement fails.
    static bool Move(Connection &cn, qint64 sharedAppID, int from, int to);
};
