// The checks that warn before an appointment is saved: double booking of a resource, times
// outside its working week, and a customer booked already that day.

#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/DbErrors.h"
#include "quillmark/rules/TimeOfDay.h"

#include "platform/db/Connection.h"
#include "platform/vb/Vb.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString ClsBusLogic::AppointmentConflict(const QString &StartTime, const QString &FinishTime,
                                         const QString &SingleDate, const QString &ReminderTime,
                                         int EmployeeID, int AppID)
{
    Q_UNUSED(ReminderTime);
    if (FinishTime.isEmpty())
        return QString();

    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return QString();

    const VbDate day = CDate(SingleDate);
    const int start = TimeOfDay::SecondsOfDay(TimeValue(StartTime));
    const int finish = TimeOfDay::FinishSeconds(FinishTime, start);

    // An existing appointment overlaps when it starts before the new one ends and ends after the
    // new one starts; one that only touches it does not. A stored finish of midnight is the end
    // of the day.
    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT * FROM qryAppConflicts WHERE RealDate = ? AND EmployeeID = ? AND SharedAppID <> ? "
                       "AND mTimeStamp < ? "
                       "AND (CASE WHEN mDuration = '00:00:00' THEN '24:00:00' ELSE mDuration END) > ?"),
        {day.date(), EmployeeID, AppID, TimeOfDay::SqlTime(finish), TimeOfDay::SqlTime(start)});
    if (!rs)
        DbErrors::Raise(cn);
    if (rs->Eof())
        return QString();

    return QStringLiteral("Conflicting Appointment with: ") + rs->text("EmployF") + QLatin1Char(' ')
           + rs->text("EmployL") + QStringLiteral("'s appointment at ")
           + TimeWithoutSecs(rs->text("mTimeStamp"), false, false) + QStringLiteral(" - ")
           + TimeWithoutSecs(rs->text("mDuration"), false, false) + QStringLiteral(" on ")
           + FullDateName(day, false) + QStringLiteral("  ") + kCrLf;
}

QString ClsBusLogic::AppointmentConflictTimeOff(const QString &StartTime, const QString &FinishTime,
                                                const QString &Thedate, const QString &ReminderTime,
                                                int EmployeeID)
{
    Q_UNUSED(ReminderTime);
    const QString D = DayName(Weekday(CDate(Thedate)));
    if (FinishTime.isEmpty())
        return QString();

    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return QString();

    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT DISTINCT * FROM qryAppConflictTimeOff WHERE \"tblTimeTable.ResourceID\" = ?"),
        {EmployeeID});
    if (!rs)
        DbErrors::Raise(cn);
    if (rs->Eof())
        return QString();

    const QString startColumn = D + QStringLiteral("Start");
    const QString endColumn = D + QStringLiteral("End");
    if (rs->IsNull(D) || rs->text(startColumn).isEmpty() || rs->text(endColumn).isEmpty())
        return QString();
    const QString names = rs->text("EmployF") + QLatin1Char(' ') + rs->text("EmployL");

    if (!CBool(rs->value(D)))
        return QStringLiteral("It is: ") + names + QStringLiteral("'s Day off on ") + D;

    const int start = TimeOfDay::SecondsOfDay(TimeValue(StartTime));
    if (start < TimeOfDay::SecondsOfDay(CDate(rs->value(startColumn))))
        return names + QStringLiteral(" doesn't start until ")
               + TimeWithoutSecs(rs->text(startColumn), false, false) + QStringLiteral(" on ") + D
               + QStringLiteral("'s");

    if (TimeOfDay::FinishSeconds(FinishTime, start) > TimeOfDay::StoredFinishSeconds(rs->value(endColumn)))
        return names + QStringLiteral(" finishes at ") + TimeWithoutSecs(rs->text(endColumn), false, false)
               + QStringLiteral(" on ") + D + QStringLiteral("'s");

    return QString();
}

QString ClsBusLogic::AppointmentConflictPerson(const QString &StartTime, const QString &FinishTime,
                                               const QString &Thedate, int CustId)
{
    Q_UNUSED(StartTime);
    Q_UNUSED(FinishTime);

    Connection cn;
    if (!clsADOfuncts().ConnectDB(gstrConnString, cn))
        return QString();

    // The saved query reads the date copy; a failed refresh leaves the copy as it was.
    cn.Execute(QStringLiteral("UPDATE tblAppTimes SET [DateStamp] = [RealDate] WHERE [RealDate] IS NOT NULL"));

    const VbDate day = CDate(Thedate);
    auto check = [&]() -> QString {
        const auto rs = cn.OpenRecordset(
            QStringLiteral("SELECT DISTINCT * FROM qryAppConflictCust WHERE RealDate = ? AND CustomerID = ? "
                           "AND TimeStamp IS NOT NULL AND TimeStamp <> ''"),
            {day.date(), CustId});
        if (!rs)
            DbErrors::Raise(cn);
        if (rs->Eof() || rs->text("DateStamp").isEmpty())
            return QString();
        return rs->text("FirstName") + QLatin1Char(' ') + rs->text("LastName")
               + QStringLiteral(" already has an appointment on ") + FullDateName(CDate(rs->value("DateStamp")), false)
               + QStringLiteral(" at ") + TimeWithoutSecs(rs->text("TimeStamp"), false, false)
               + QStringLiteral(" - ") + TimeWithoutSecs(rs->text("Duration"), false, false);
    };

    // A failure is tried once more from the query on; a second one goes to the caller.
    try {
        return check();
    } catch (const VbError &) {
        return check();
    }
}
