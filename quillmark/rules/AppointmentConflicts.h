#pragma once

#include "quillmark/core/AppointmentSave.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CheckConnection;
class Connection;

// One warning of the checks an appointment's save runs before it writes: a resource booked already
// at that time (Overlap), a resource off work then (TimeOff), a customer booked already that day
// (Customer). The user may assign the appointment anyway.
struct ConflictWarning
{
    enum Kind { Overlap, TimeOff, Customer };
    // One booking the check clashes with (0 for the working week) and the check's text about it.
    struct Finding
    {
        qint64 OtherID = 0;
        QString Text;
    };

    Kind kind = Overlap;
    QString Day;       // the date checked, as the editor lists it
    int Position = 0;  // of the resource or customer in the editor's list
    int SubjectID = 0; // the resource or customer
    QList<Finding> Findings; // never empty; the first is the one the user is told about

    QString Text() const { return Findings.isEmpty() ? QString() : Findings.first().Text; }
};

// The checks themselves, each on an open connection: every booking it finds, in the order of its
// query (the first one is the check's warning). A failure of the database is raised as VbError.
namespace ConflictChecks {
QList<ConflictWarning::Finding> Overlaps(Connection &cn, const QString &StartTime, const QString &FinishTime,
                                         const QString &SingleDate, int EmployeeID, qint64 AppID);
QList<ConflictWarning::Finding> TimeOff(Connection &cn, const QString &StartTime, const QString &FinishTime,
                                        const QString &Thedate, int EmployeeID);
// The customer's timed bookings that day (at most `limit`, 0: all), after the day's date copies
// are refreshed.
QList<ConflictWarning::Finding> CustomerBookings(Connection &cn, const QString &Thedate, int CustId, int limit = 0);
} // namespace ConflictChecks

// What an entry's save checks: its times as the editor shows them ("9:00 AM"), each of its dates,
// its resources and customers in list order, and the entry itself (never a conflict of its own).
struct ConflictRequest
{
    QString Start;
    QString Finish;
    QStringList Dates;
    QList<int> ResourceIDs;
    QList<int> CustomerIDs;
    qint64 AppID = 0;
    bool CheckResources = true;  // overlap and time off for each date and resource
    bool CheckCustomers = false; // the customers' other bookings on the last date (a new entry)
};

// The warnings of all the checks of a save, in the order the user is asked about them: for each
// date, for each resource, its overlap and then its time off; then each customer. A failing check
// ends the resource checks of its date (the save goes on with the next date), or that customer's.
QList<ConflictWarning> FindConflicts(CheckConnection &checks, const ConflictRequest &request);

// The user's answer to a warning: true to assign the appointment anyway, false to stop the save.
using ConflictQuestion = std::function<bool(const ConflictWarning &)>;

// How a checked save ended.
enum class CheckedSave {
    Saved,    // every row written
    Declined, // the user answered No; nothing written
    Failed,   // the database refused the write (the connection's LastError says why); nothing written
    Raced,    // new conflicts kept appearing while the user answered; nothing written
};

// The conflict questions of one save, from the first asking to the write, shared by the
// appointment editor and every other program that saves entries as it does.
class SaveConflicts
{
public:
    SaveConflicts(ConflictRequest request, ConflictQuestion ask);

    // Runs the checks on `cn` and asks about each warning in order; false at the first No (the
    // rest is not asked).
    bool Ask(Connection &cn);

    // Replaces the stored rows of `replacedID` by `entries` (ReplaceAppointmentRows) in one write
    // transaction, inside which the checks run again on the same connection. A warning that was
    // not there when the user answered rolls the write back, and the user is asked about the new
    // ones only, with no lock held; Yes to all tries once more, and a try that meets yet another
    // new warning gives Raced.
    CheckedSave Write(Connection &cn, qint64 replacedID, const QList<AppointmentEntry> &entries);

    // The warnings answered Yes so far.
    const QList<ConflictWarning> &Accepted() const { return m_accepted; }

private:
    // The findings of `found` that the user has not answered Yes to, grouped as found.
    QList<ConflictWarning> notAccepted(const QList<ConflictWarning> &found) const;
    bool ask(const QList<ConflictWarning> &warnings);

    ConflictRequest m_request;
    ConflictQuestion m_ask;
    QList<ConflictWarning> m_accepted;
};
