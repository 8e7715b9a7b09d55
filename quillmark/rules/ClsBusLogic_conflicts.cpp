// The checks that warn before an appointment is saved: double booking of a resource, times
// outside its working week, and a customer booked already that day.

#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/rules/CheckConnection.h"

#include "quillmark/core/Appointments.h"
#include "quillmark/core/Resources.h"
#include "quillmark/rules/DbErrors.h"
#include "quillmark/rules/TimeOfDay.h"

#include "platform/vb/Vb.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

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

    Connection *const connected = checks.get();
    if (!connected)
        return QString();
    Connection &cn = *connected;

    const VbDate day = CDate(SingleDate);
    const int start = TimeOfDay::SecondsOfDay(TimeValue(StartTime));
    const int finish = TimeOfDay::FinishSeconds(FinishTime, start);

    // An existing appointment overlaps when it starts before the new one ends and ends after the
    // new one starts; one that only touches it does not.
    const auto bookings = Appointments::ResourceBookingsOverlapping(
        cn, day.date(), EmployeeID, AppID, TimeOfDay::SqlTime(start), TimeOfDay::SqlTime(finish));
    if (!bookings)
        DbErrors::Raise(cn);
    if (bookings->isEmpty())
        return QString();

    const Appointments::ResourceBooking &b = bookings->first();
    return QStringLiteral("Conflicting Appointment with: ") + b.EmployF + QLatin1Char(' ') + b.EmployL
           + QStringLiteral("'s appointment at ") + TimeWithoutSecs(b.mTimeStamp, false, false) + QStringLiteral(" - ")
           + TimeWithoutSecs(b.mDuration, false, false) + QStringLiteral(" on ") + FullDateName(day, false)
           + QStringLiteral("  ") + kCrLf;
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
    const QString D = DayName(Weekday(CDate(Thedate)));
    if (FinishTime.isEmpty())
        return QString();

    Connection *const connected = checks.get();
    if (!connected)
        return QString();
    Connection &cn = *connected;

    const auto weeks = Resources::NamedWeeksOf(cn, EmployeeID);
    if (!weeks)
        DbErrors::Raise(cn);
    if (weeks->isEmpty())
        return QString();

    const QVariantMap &week = weeks->first().Days;
    const QString startColumn = D + QStringLiteral("Start");
    const QString endColumn = D + QStringLiteral("End");
    if (week.value(D).isNull() || week.value(startColumn).toString().isEmpty()
        || week.value(endColumn).toString().isEmpty())
        return QString();
    const QString names = weeks->first().FirstName + QLatin1Char(' ') + weeks->first().LastName;

    if (!CBool(week.value(D)))
        return QStringLiteral("It is: ") + names + QStringLiteral("'s Day off on ") + D;

    const int start = TimeOfDay::SecondsOfDay(TimeValue(StartTime));
    if (start < TimeOfDay::SecondsOfDay(CDate(week.value(startColumn))))
        return names + QStringLiteral(" doesn't start until ")
               + TimeWithoutSecs(week.value(startColumn).toString(), false, false) + QStringLiteral(" on ") + D
               + QStringLiteral("'s");

    if (TimeOfDay::FinishSeconds(FinishTime, start) > TimeOfDay::StoredFinishSeconds(week.value(endColumn)))
        return names + QStringLiteral(" finishes at ") + TimeWithoutSecs(week.value(endColumn).toString(), false, false)
               + QStringLiteral(" on ") + D + QStringLiteral("'s");

    return QString();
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

    Connection *const connected = checks.get();
    if (!connected)
        return QString();
    Connection &cn = *connected;

    // The saved query reads the date copy of the day's rows; a failed refresh leaves the copy as
    // it was.
    const VbDate day = CDate(Thedate);
    Appointments::RefreshDateStampsOn(cn, day.date());
    auto check = [&]() -> QString {
        const auto bookings = Appointments::CustomerBookingsOn(cn, day.date(), CustId, 1); // only the first is used
        if (!bookings)
            DbErrors::Raise(cn);
        if (bookings->isEmpty() || bookings->first().DateStamp.toString().isEmpty())
            return QString();
        const Appointments::CustomerBooking &b = bookings->first();
        return b.FirstName + QLatin1Char(' ') + b.LastName + QStringLiteral(" already has an appointment on ")
               + FullDateName(CDate(b.DateStamp), false) + QStringLiteral(" at ")
               + TimeWithoutSecs(b.TimeStamp, false, false) + QStringLiteral(" - ")
               + TimeWithoutSecs(b.Duration, false, false);
    };

    // A failure is tried once more from the query on; a second one goes to the caller.
    try {
        return check();
    } catch (const VbError &) {
        return check();
    }
}
