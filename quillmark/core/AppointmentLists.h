#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>

#include <optional>

class Connection;

// The lists of appointments and sales that the find window, the waiting list, the slot chooser
// and the overlapping-appointments report show. The lists a window fills through FillGridFromSql
// come back as a statement with its bound values; the others take an open connection and come
// back as nullopt when their query cannot run (the connection's LastError says why). Values are
// always bound; stored dates and times stay as the database gives them.
class AppointmentLists
{
public:
    struct Query
    {
        QString sql;
        QVariantList params;
    };

    // --- the find window ---

    // Every field of qryFutureApps from `from` on, narrowed by the resource's DisplayName (when
    // not empty) and by the beginnings of the customer's last and first names (when not empty,
    // without regard to case), in the query's own order.
    static Query FutureApps(const QString &displayName, const QString &surname, const QString &firstName,
                            const QDate &from);

    // A walk-in sale of qryWalkins.
    struct Walkin
    {
        QVariant SharedAppID;
        QVariant DisplayName;
        QVariant Type;
        QVariant Duration; // the time of the sale
        QVariant RealDate;
    };
    // The walk-in sales from `from` on, of that resource only when `displayName` is not empty,
    // by day and then latest first.
    static std::optional<QList<Walkin>> WalkinsFrom(Connection &cn, const QDate &from, const QString &displayName);

    // The ResourceID of every sale line of an appointment, in the engine's order.
    static std::optional<QList<QVariant>> SaleLineResources(Connection &cn, qint64 sharedAppID);

    // --- the waiting list ---

    // The rows of qryWaitingList of a day that start after `from` and finish before `to` (both
    // strict), with the day, start, finish and salutation named Date, Start, Finish and Title.
    static Query WaitingList(const QDate &day, const QTime &from, const QTime &to);

    // --- the slot chooser ---

    // An appointment or sale of one resource with one of its customers.
    struct SlotItem
    {
        qint64 SharedAppID = 0;
        QVariant Type; // 1 appointment, 2 customer sale, 3 walk-in sale
        QVariant FirstName;
        QVariant LastName;
        QVariant TimeStamp; // null for a sale
        QVariant Duration;  // the finish; a sale's time
        QVariant RealDate;
        bool HasSale = false; // a tblSales row exists
        QVariant CustPaid;    // its CustPaid
    };
    // The items of a resource on a day whose finish lies from `lower` to `upper` (both included),
    // one per customer, earliest finish first. Customers are listed whatever their title.
    static std::optional<QList<SlotItem>> SlotItems(Connection &cn, const QDate &day, const QTime &lower,
                                                    const QTime &upper, int resourceID);
    // The CustomerID of every sale line of a sale, one per line, in the engine's order.
    static std::optional<QList<int>> SaleLineCustomers(Connection &cn, qint64 sharedAppID);

    // --- the overlapping appointments ---

    // A timed booking of one resource.
    struct Booking
    {
        qint64 SharedAppID = 0;
        QString DisplayName;
        QVariant RealDate;
        QVariant TimeStamp;
        QVariant Duration;
    };
    struct Overlap
    {
        Booking First;
        Booking Partner;
    };
    // Every pair of timed appointments booked for the same resource on the same day with the same
    // start and finish (to the minute): for each appointment and resource, by SharedAppID, each
    // partner of a higher SharedAppID on that resource. A pair sharing two resources is listed
    // once for each. Sales (no start) never take part, nor resources missing from tblEmployees.
    static std::optional<QList<Overlap>> IdenticalBookings(Connection &cn);
};
