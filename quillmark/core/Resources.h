#pragma once

#include "quillmark/core/Contact.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Connection;

// The resources (tblEmployees) and their working weeks (tblTimeTable). Every call takes an open
// connection and binds its values; a list comes back as nullopt when its query cannot run (the
// connection's LastError says why).
class Resources
{
public:
    // A resource as the schedule lists it.
    struct Record
    {
        int ID = 0;
        QString FirstName;
        QString LastName;
        QString DisplayName;
        QString Email;
        QString Mobile;
    };
    // The active resources in their display order (OrderID).
    static std::optional<QList<Record>> Active(Connection &cn);
    // Makes a resource active again.
    static bool Activate(Connection &cn, int id);

    // The name and mobile number of a resource; nullopt when there is none.
    static std::optional<Contact> ContactOf(Connection &cn, const QVariant &id);

    // A resource's working week: per weekday D ("Sunday" to "Saturday") the values D (works that
    // day), D + "Start" and D + "End", as stored; with the resource's names where the week is read
    // for the conflict check.
    struct Week
    {
        QString FirstName;
        QString LastName;
        QVariantMap Days;
    };
    // The week rows of a resource as the schedule shades it (qryTimeTable).
    static std::optional<QList<Week>> WeeksOf(Connection &cn, int id);
    // The week rows of a resource with its names, as the conflict check reads them (distinct rows
    // of qryAppConflictTimeOff).
    static std::optional<QList<Week>> NamedWeeksOf(Connection &cn, int id);

    // A resource's leave: from Leave to Return while Away is set.
    struct Leave
    {
        QVariant From;
        QVariant To;
        bool Away = false;
    };
    // The leave of a resource (an empty one when there is no such resource). VbError when Away is
    // no flag.
    static std::optional<Leave> LeaveOf(Connection &cn, int id);

    // The working weeks (as WeeksOf reads them) and the stored leave rows (Leave, Return, Away)
    // of several resources, by ID, in one query each; nullopt with the query's error text when a
    // query cannot run.
    struct Schedules
    {
        std::optional<QHash<int, QList<Week>>> Weeks;
        QString WeeksError;
        std::optional<QHash<int, QVariantList>> LeaveRows;
        QString LeaveError;
    };
    static Schedules SchedulesOf(Connection &cn, const QList<int> &ids);
    // The leave of a stored row (Leave, Return, Away), an empty one for none. VbError when Away is
    // no flag.
    static Leave LeaveFrom(const QVariantList *row);

    // --- the resource editor ---

    // A resource's row of tblEmployees as the editor writes it: the columns by name (the detail
    // texts, Title, Sex, DOB, Leave, Return, Away and Attachments). ID, Active and OrderID are the
    // table's own: an insert sets them, an update leaves them alone.
    using Columns = QVariantMap;
    // A working week as tblTimeTable stores it: per weekday D ("Monday" to "Sunday") the flag D
    // (1 or 0), D + "Start" and D + "End" (times of day; midnight as a finish is the end of the day).
    using WeekColumns = QVariantMap;

    // The value of a column of such a row, its name matched without regard to case; a null value
    // when the row has no such column.
    static QVariant ColumnOf(const QVariantMap &row, const QString &name);
    // Every column of a resource's row; nullopt when there is no such row or it cannot be read.
    static std::optional<QVariantMap> RowOf(Connection &cn, int id);
    // The week row of a resource; nullopt when it has none or it cannot be read.
    static std::optional<QVariantMap> WeekRowOf(Connection &cn, int id);
    // Adds a resource, active and last in the display order (the largest OrderID + 1, 1 when none
    // has one), with its week, all or nothing; the new ID, or nullopt when it could not be written.
    static std::optional<int> Insert(Connection &cn, const Columns &columns, const WeekColumns &week);
    // Writes a resource's columns and its week (adding the week row when it has none), all or
    // nothing; false when no such resource exists or the write failed.
    static bool Update(Connection &cn, int id, const Columns &columns, const WeekColumns &week);
    // Whether a resource is active; nullopt when there is no such resource or it cannot be read.
    static std::optional<bool> IsActive(Connection &cn, int id);
    static bool SetActive(Connection &cn, int id, bool active);
    // The bookings of a resource dated `from` or later (rows of qryAppConflictSickDay); nullopt
    // when they cannot be counted.
    static std::optional<int> BookingsFrom(Connection &cn, int id, const QDate &from);

    // --- the display order ---

    struct Named
    {
        int ID = 0;
        QString DisplayName;
    };
    // Every resource, active or not, in display order.
    static std::optional<QList<Named>> InDisplayOrder(Connection &cn);
    // Numbers the resources 1 to n in the order of ids, all or nothing.
    static bool SetDisplayOrder(Connection &cn, const QList<int> &ids);
    // Makes a newly added resource one of the schedule's: its DisplayName becomes its first name,
    // a space and the initial of its last name, its OrderID one more than the largest (1 for the
    // first), and it gets a working week of Monday to Friday from 8:00 AM to 5:00 PM (Saturday
    // and Sunday off, same hours). All or nothing; false when it could not be written.
    static bool SetUpImported(Connection &cn, qint64 id);
};
