#pragma once

#include "quillmark/core/Contact.h"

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

    // Makes a newly added resource one of the schedule's: its DisplayName becomes its first name,
    // a space and the initial of its last name, its OrderID one more than the largest (1 for the
    // first), and it gets a working week of Monday to Friday from 8:00 AM to 5:00 PM (Saturday
    // and Sunday off, same hours). All or nothing; false when it could not be written.
    static bool SetUpImported(Connection &cn, qint64 id);
};
