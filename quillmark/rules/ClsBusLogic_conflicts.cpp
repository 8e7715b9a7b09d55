// The checks that warn before an appointment is saved: double booking of a resource, times
// outside its working week, and a customer booked already that day.

#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/rules/AppointmentConflicts.h"
#include "quillmark/rules/CheckConnection.h"

#include "quillmark/core/Appointments.h"
#include "quillmark/core/Resources.h"
#include "quillmark/rules/DbErrors.h"
#include "quillmark/rules/TimeOfDay.h"

#include "platform/vb/Vb.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// --- what each check finds, every booking it clashes with, the one its text reports first ---

QList<ConflictWarning::Finding> ConflictChecks::Overlaps(Connection &cn, const QString &StartTime,
                                                         const QString &FinishTime, const QString &SingleDate,
                                                         int EmployeeID, qint64 AppID)
{
    if (FinishTime.isEmpty())
        return {};
    ClsBusLogic rules;
    const VbDate day = CDate(SingleDate);
    const int start = TimeOfDay::SecondsOfDay(TimeValue(StartTime));
    const int finish = TimeOfDay::FinishSeconds(FinishTime, start);

    // An existing appointment overlaps when it starts before the new one ends and ends after the
    // new one starts; one that only touches it does not.
    const auto bookings = Appointments::ResourceBookingsOverlapping(
        cn, day.date(), EmployeeID, AppID, TimeOfDay::SqlTime(start), TimeOfDay::SqlTime(finish));
    if (!bookings)
        DbErrors::Raise(cn);
    QList<ConflictWarning::Finding> found;
    for (const Appointments::ResourceBooking &b : *bookings)
        found << ConflictWarning::Finding{
            b.SharedAppID, QStringLiteral("Conflicting Appointment with: ") + b.EmployF + QLatin1Char(' ') + b.EmployL
                               + QStringLiteral("'s appointment at ") + rules.TimeWithoutSecs(b.mTimeStamp, false, false)
                               + QStringLiteral(" - ") + rules.TimeWithoutSecs(b.mDuration, false, false)
                               + QStringLiteral(" on ") + rules.FullDateName(day, false) + QStringLiteral("  ") + kCrLf};
    return found;
}

QList<ConflictWarning::Finding> ConflictChecks::TimeOff(Connection &cn, const QString &StartTime,
                                                        const QString &FinishTime, const QString &Thedate,
                                                        int EmployeeID)
{
    ClsBusLogic rules;
    const QString D = rules.DayName(Weekday(CDate(Thedate)));
    if (FinishTime.isEmpty())
        return {};

    const auto weeks = Resources::NamedWeeksOf(cn, EmployeeID);
    if (!weeks)
        DbErrors::Raise(cn);
    if (weeks->isEmpty())
        return {};

    const QVariantMap &week = weeks->first().Days;
    const QString startColumn = D + QStringLiteral("Start");
    const QString endColumn = D + QStringLiteral("End");
    if (week.value(D).isNull() || week.value(startColumn).toString().isEmpty()
        || week.value(endColumn).toString().isEmpty())
        return {};
    const QString names = weeks->first().FirstName + QLatin1Char(' ') + weeks->first().LastName;
    const auto warning = [](const QString &text) { return QList<ConflictWarning::Finding>{{0, text}}; };

    if (!CBool(week.value(D)))
        return warning(QStringLiteral("It is: ") + names + QStringLiteral("'s Day off on ") + D);

    const int start = TimeOfDay::SecondsOfDay(TimeValue(StartTime));
    if (start < TimeOfDay::SecondsOfDay(CDate(week.value(startColumn))))
        return warning(names + QStringLiteral(" doesn't start until ")
                       + rules.TimeWithoutSecs(week.value(startColumn).toString(), false, false) + QStringLiteral(" on ")
                       + D + QStringLiteral("'s"));

    if (TimeOfDay::FinishSeconds(FinishTime, start) > TimeOfDay::StoredFinishSeconds(week.value(endColumn)))
        return warning(names + QStringLiteral(" finishes at ")
                       + rules.TimeWithoutSecs(week.value(endColumn).toString(), false, false) + QStringLiteral(" on ") + D
                       + QStringLiteral("'s"));

    return {};
}

QList<ConflictWarning::Finding> ConflictChecks::CustomerBookings(Connection &cn, const QString &Thedate, int CustId,
                                                                 int limit)
{
    // The saved query reads the date copy of the day's rows; a failed refresh leaves the copy as
    // it was.
    ClsBusLogic rules;
    const VbDate day = CDate(Thedate);
    Appointments::RefreshDateStampsOn(cn, day.date());
    auto check = [&] {
        const auto bookings = Appointments::CustomerBookingsOn(cn, day.date(), CustId, limit);
        if (!bookings)
            DbErrors::Raise(cn);
        QList<ConflictWarning::Finding> found;
        for (const Appointments::CustomerBooking &b : *bookings) {
            if (b.DateStamp.toString().isEmpty())
                break; // the text needs the day's copy
            found << ConflictWarning::Finding{
                b.SharedAppID, b.FirstName + QLatin1Char(' ') + b.LastName
                                   + QStringLiteral(" already has an appointment on ")
                                   + rules.FullDateName(CDate(b.DateStamp), false) + QStringLiteral(" at ")
                                   + rules.TimeWithoutSecs(b.TimeStamp, false, false) + QStringLiteral(" - ")
                                   + rules.TimeWithoutSecs(b.Duration, false, false)};
        }
        return found;
    };

    // A failure is tried once more from the query on; a second one goes to the caller.
    try {
        return check();
    } catch (const VbError &) {
        return check();
    }
}

// --- the members: the first finding's text ---

namespace {

QString firstText(const QList<ConflictWarning::Finding> &found)
{
    return found.isEmpty() ? QString() : found.first().Text;
}

} // namespace

QString ClsBusLogic::AppointmentConflict(const QString &StartTime, const QString &FinishTime,
                                         const QString &SingleDate, const QString &ReminderTime,
                                         int EmployeeID, int AppID)
{
    CheckConnection checks;
    return AppointmentConflict(checks, StartTime, FinishTime, SingleDate, ReminderTime, EmployeeID, AppID);
}

QString ClsBusLogic::AppointmentConflict(CheckConnection &checks, const QString &StartTime, const QString &FinishTime,
                                         const QString &SingleDate, const QString &ReminderTime, int EmployeeID,
                                         int AppID)
{
    Q_UNUSED(ReminderTime);
    if (FinishTime.isEmpty())
        return QString();
    Connection *const cn = checks.get();
    if (!cn)
        return QString();
    return firstText(ConflictChecks::Overlaps(*cn, StartTime, FinishTime, SingleDate, EmployeeID, AppID));
}

QString ClsBusLogic::AppointmentConflictTimeOff(const QString &StartTime, const QString &FinishTime,
                                                const QString &Thedate, const QString &ReminderTime,
                                                int EmployeeID)
{
    CheckConnection checks;
    return AppointmentConflictTimeOff(checks, StartTime, FinishTime, Thedate, ReminderTime, EmployeeID);
}

QString ClsBusLogic::AppointmentConflictTimeOff(CheckConnection &checks, const QString &StartTime,
                                                const QString &FinishTime, const QString &Thedate,
                                                const QString &ReminderTime, int EmployeeID)
{
    Q_UNUSED(ReminderTime);
    if (FinishTime.isEmpty())
        return QString();
    Connection *const cn = checks.get();
    if (!cn)
        return QString();
    return firstText(ConflictChecks::TimeOff(*cn, StartTime, FinishTime, Thedate, EmployeeID));
}

QString ClsBusLogic::AppointmentConflictPerson(const QString &StartTime, const QString &FinishTime,
                                               const QString &Thedate, int CustId)
{
    CheckConnection checks;
    return AppointmentConflictPerson(checks, StartTime, FinishTime, Thedate, CustId);
}

QString ClsBusLogic::AppointmentConflictPerson(CheckConnection &checks, const QString &StartTime,
                                               const QString &FinishTime, const QString &Thedate, int CustId)
{
    Q_UNUSED(StartTime);
    Q_UNUSED(FinishTime);
    Connection *const cn = checks.get();
    if (!cn)
        return QString();
    return firstText(ConflictChecks::CustomerBookings(*cn, Thedate, CustId, 1)); // only the first is used
}
