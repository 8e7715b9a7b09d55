#include "quillmark/core/Appointments.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/AppointmentKeys.h"

namespace {

const QString kSaleLines = QStringLiteral(
    "SELECT tblAppSales.ResourceID, tblAppTimes.Duration, tblAppTimes.RealDate, tblTypes.Type AS TypeText, "
    "tblSales.CustPaid FROM ((tblAppTimes INNER JOIN tblAppSales ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID) "
    "INNER JOIN tblTypes ON tblAppTimes.Type = tblTypes.ID) "
    "INNER JOIN tblSales ON tblAppSales.SharedAppID = tblSales.SharedAppID WHERE tblAppTimes.RealDate = ?");

// Narrows a day's query to one resource when one is given.
void forResource(QString &sql, QVariantList &params, const char *column, std::optional<int> resourceID)
{
    if (!resourceID)
        return;
    sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
    params << *resourceID;
}

} // namespace

// --- times ---

std::optional<QList<Appointments::TimeRow>> Appointments::TimesOn(Connection &cn, const QDate &day)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT * FROM tblAppTimes WHERE RealDate = ?"), {day});
    if (!r)
        return std::nullopt;
    QList<TimeRow> rows;
    while (r->Next()) {
        TimeRow t;
        t.SharedAppID = r->value(QStringLiteral("SharedAppID")).toLongLong();
        t.TimeStamp = r->value(QStringLiteral("TimeStamp"));
        t.Duration = r->value(QStringLiteral("Duration"));
        t.ReminderTime = r->value(QStringLiteral("ReminderTime"));
        t.ReminderColor = r->value(QStringLiteral("ReminderColor"));
        rows << t;
    }
    return rows;
}

std::optional<QList<Appointments::TimeRow>> Appointments::ResourceTimesOn(Connection &cn, const QDate &day,
                                                                          std::optional<int> resourceID)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT tblAppTimes.SharedAppID, tblAppResources.ResourceID, tblAppTimes.[TimeStamp], "
        "tblAppTimes.Duration, tblAppTimes.ReminderTime, tblAppTimes.ReminderColor FROM tblAppTimes INNER JOIN "
        "tblAppResources ON tblAppTimes.SharedAppID = tblAppResources.SharedAppID WHERE tblAppTimes.RealDate = ?");
    QVariantList params{day};
    forResource(sql, params, "tblAppResources.ResourceID", resourceID);
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return std::nullopt;
    QList<TimeRow> rows;
    while (r->Next())
        rows << TimeRow{r->value(0).toLongLong(), r->value(1), r->value(2), r->value(3), r->value(4), r->value(5)};
    return rows;
}

bool Appointments::AddTimeRow(Connection &cn, const NewTimeRow &row)
{
    if (row.Type <= 1 && row.ReminderTime)
        return cn.Execute(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, "
                                         "ReminderTime, ReminderColor, ReminderSound, ReminderVoice, [Type]) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {row.SharedAppID, row.Start, row.Finish, row.Day, *row.ReminderTime, row.ReminderColor,
                           row.ReminderSound, row.ReminderVoice ? 1 : 0, row.Type});
    if (row.Type <= 1)
        return cn.Execute(
            QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, [Type]) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {row.SharedAppID, row.Start, row.Finish, row.Day, row.Type});
    return cn.Execute(
        QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, Duration, RealDate, [Type]) VALUES (?, ?, ?, ?)"),
        {row.SharedAppID, row.Finish, row.Day, row.Type});
}

bool Appointments::SetTimes(Connection &cn, qint64 sharedAppID, const QTime &start, const QTime &finish,
                            const QDate &day)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET [TimeStamp] = ?, Duration = ?, RealDate = ? "
                                     "WHERE SharedAppID = ?"),
                      {start, finish, day, sharedAppID});
}

bool Appointments::RefreshDateStamps(Connection &cn)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET [DateStamp] = [RealDate] WHERE [RealDate] IS NOT NULL "
                                     "AND [DateStamp] IS NOT [RealDate]"));
}

bool Appointments::RefreshDateStampsOn(Connection &cn, const QDate &day)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET [DateStamp] = [RealDate] WHERE [RealDate] = ? "
                                     "AND [DateStamp] IS NOT [RealDate]"),
                      {day});
}

bool Appointments::DeleteUnfilledTimeRows(Connection &cn)
{
    return cn.Execute(QStringLiteral("DELETE FROM tblAppTimes WHERE ([TimeStamp] Is Null) AND ([Duration] Is Null) "
                                     "AND ([RealDate] Is Null)"));
}

// --- resources, customers and descriptions of one appointment ---

QList<int> Appointments::ResourcesOf(Connection &cn, qint64 sharedAppID)
{
    QList<int> ids;
    if (auto r = cn.OpenReader(QStringLiteral("SELECT ResourceID FROM tblAppResources WHERE SharedAppID = ?"),
                               {sharedAppID}))
        while (r->Next())
            ids << CLng(r->value(0));
    return ids;
}

std::optional<QList<Appointments::Attendance>> Appointments::AttendancesOf(Connection &cn, qint64 sharedAppID)
{
    const auto rs = cn.OpenRecordset(QStringLiteral("SELECT * FROM qryRepeatAppsCustResources WHERE SharedAppID = ?"),
                                     {sharedAppID});
    if (!rs)
        return std::nullopt;
    QList<Attendance> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << Attendance{rs->text("FirstName"),   rs->text("LastName"),   rs->text("mPhone"),
                           rs->text("DisplayName"), rs->value("TimeStamp"), rs->value("Duration"),
                           rs->value("DateStamp")};
    return rows;
}

std::optional<QList<Appointments::Attendance>> Appointments::CustomersWithTimesOf(Connection &cn, qint64 sharedAppID)
{
    const auto rs =
        cn.OpenRecordset(QStringLiteral("SELECT DISTINCT FirstName, LastName, mPhone, TimeStamp, Duration, DateStamp "
                                        "FROM qryRepeatAppsCustResources WHERE SharedAppID = ?"),
                         {sharedAppID});
    if (!rs)
        return std::nullopt;
    QList<Attendance> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << Attendance{rs->text("FirstName"),  rs->text("LastName"),  rs->text("mPhone"),    QString(),
                           rs->value("TimeStamp"), rs->value("Duration"), rs->value("DateStamp")};
    return rows;
}

std::optional<QStringList> Appointments::ResourceNamesOf(Connection &cn, qint64 sharedAppID)
{
    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT DISTINCT DisplayName FROM qryEmployeeApps WHERE SharedAppID = ?"), {sharedAppID});
    if (!rs)
        return std::nullopt;
    QStringList names;
    for (; !rs->Eof(); rs->MoveNext())
        names << rs->text("DisplayName");
    return names;
}

std::optional<QString> Appointments::DescriptionOf(Connection &cn, qint64 sharedAppID)
{
    const auto task =
        cn.OpenRecordset(QStringLiteral("SELECT Tasks, TaskID FROM tblAppTasks WHERE SharedAppID = ?"), {sharedAppID});
    if (!task)
        return std::nullopt;
    if (task->Eof())
        return QString();
    const QString own = task->text("Tasks");
    if (!Trim(own).isEmpty())
        return own;
    if (task->IsNull("TaskID") || CLng(task->value("TaskID")) <= 0)
        return QString();
    const auto standard =
        cn.OpenRecordset(QStringLiteral("SELECT Tasks FROM tblTasks WHERE ID = ?"), {CLng(task->value("TaskID"))});
    if (!standard)
        return std::nullopt;
    return standard->Eof() ? QString() : standard->text("Tasks");
}

// --- sales of one appointment and of a day ---

std::optional<bool> Appointments::CustPaid(Connection &cn, qint64 sharedAppID)
{
    const QVariant paid =
        cn.ScalarValue(QStringLiteral("SELECT CustPaid FROM tblSales WHERE SharedAppID = ?"), {sharedAppID});
    if (paid.isNull())
        return std::nullopt;
    return CBool(paid);
}

std::optional<QList<Appointments::SaleMark>> Appointments::SalesOn(Connection &cn, const QDate &day,
                                                                   std::optional<int> resourceID)
{
    QString sql = kSaleLines;
    QVariantList params{day};
    forResource(sql, params, "tblAppSales.ResourceID", resourceID);
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return std::nullopt;
    QList<SaleMark> rows;
    while (r->Next())
        rows << SaleMark{r->value(0), r->value(QStringLiteral("Duration")),
                         r->value(QStringLiteral("TypeText")).toString(), r->value(QStringLiteral("CustPaid"))};
    return rows;
}

bool Appointments::DeleteWithSales(Connection &cn, qint64 sharedAppID)
{
    Transaction t(cn);
    if (!t.Active())
        return false;
    if (!DeleteAppointmentRows(cn, sharedAppID))
        return false;
    if (!cn.Execute(QStringLiteral("DELETE FROM tblAppSales WHERE SharedAppID = ?"), {sharedAppID}))
        return false;
    if (!cn.Execute(QStringLiteral("DELETE FROM tblSales WHERE SharedAppID = ?"), {sharedAppID}))
        return false;
    return t.Commit();
}

// --- the conflict checks ---

std::optional<QList<Appointments::ResourceBooking>>
Appointments::ResourceBookingsOverlapping(Connection &cn, const QDate &day, int resourceID, qint64 excludedID,
                                          const QVariant &start, const QVariant &finish)
{
    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT * FROM qryAppConflicts WHERE RealDate = ? AND EmployeeID = ? AND SharedAppID <> ? "
                       "AND mTimeStamp < ? "
                       "AND (CASE WHEN mDuration = '00:00:00' THEN '24:00:00' ELSE mDuration END) > ?"),
        {day, resourceID, excludedID, finish, start});
    if (!rs)
        return std::nullopt;
    QList<ResourceBooking> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << ResourceBooking{rs->text("EmployF"), rs->text("EmployL"), rs->text("mTimeStamp"),
                                rs->text("mDuration")};
    return rows;
}

std::optional<QList<Appointments::CustomerBooking>> Appointments::CustomerBookingsOn(Connection &cn, const QDate &day,
                                                                                     int customerID)
{
    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT DISTINCT * FROM qryAppConflictCust WHERE RealDate = ? AND CustomerID = ? "
                       "AND TimeStamp IS NOT NULL AND TimeStamp <> ''"),
        {day, customerID});
    if (!rs)
        return std::nullopt;
    QList<CustomerBooking> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << CustomerBooking{rs->text("FirstName"), rs->text("LastName"), rs->value("DateStamp"),
                                rs->text("TimeStamp"), rs->text("Duration")};
    return rows;
}

// --- what the appointment editor loads ---

std::optional<Appointments::EditorTimes> Appointments::EditorTimesOf(Connection &cn, qint64 sharedAppID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT [TimeStamp], Duration, ReminderTime, ReminderColor, ReminderSound, "
                                          "ReminderVoice FROM tblAppTimes WHERE SharedAppID = ?"),
                           {sharedAppID});
    if (!r || !r->Next())
        return std::nullopt;
    EditorTimes t;
    t.TimeStamp = r->value(0);
    t.Duration = r->value(1);
    t.ReminderTime = r->value(2);
    t.ReminderColor = r->value(3);
    t.ReminderSound = r->value(4);
    t.ReminderVoice = r->value(5);
    return t;
}

std::optional<QList<Appointments::AppCustomer>> Appointments::CustomersOf(Connection &cn, qint64 sharedAppID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT CustomerID, FirstName, Lastname FROM qryCustomerAppointment "
                                          "WHERE SharedAppID = ?"),
                           {sharedAppID});
    if (!r)
        return std::nullopt;
    QList<AppCustomer> rows;
    while (r->Next())
        rows << AppCustomer{CLng(r->value(0)), r->value(1).toString(), r->value(2).toString()};
    return rows;
}

std::optional<Appointments::TaskRow> Appointments::TaskOf(Connection &cn, qint64 sharedAppID)
{
    auto r =
        cn.OpenReader(QStringLiteral("SELECT TaskID, Tasks FROM tblAppTasks WHERE SharedAppID = ?"), {sharedAppID});
    if (!r || !r->Next())
        return std::nullopt;
    return TaskRow{r->value(0), r->value(1).toString()};
}

std::optional<QList<Appointments::StandardTask>> Appointments::StandardTasks(Connection &cn)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT ID, Tasks FROM tblTasks WHERE IsDeleted = 0"));
    if (!r)
        return std::nullopt;
    QList<StandardTask> rows;
    while (r->Next())
        rows << StandardTask{CLng(r->value(0)), r->value(1).toString()};
    return rows;
}

std::optional<QVariant> Appointments::KindOf(Connection &cn, qint64 sharedAppID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT Type FROM tblAppType WHERE SharedAppID = ?"), {sharedAppID});
    if (!r || !r->Next())
        return std::nullopt;
    return r->value(0);
}

std::optional<QString> Appointments::AttachmentsOf(Connection &cn, qint64 sharedAppID)
{
    auto r =
        cn.OpenReader(QStringLiteral("SELECT Attachments FROM tblAttachments WHERE SharedAppID = ?"), {sharedAppID});
    if (!r || !r->Next() || r->value(0).isNull())
        return std::nullopt;
    return r->value(0).toString();
}
