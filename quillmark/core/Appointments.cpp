#include "quillmark/core/Appointments.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/GoodsServices.h"
#include "quillmark/core/AppointmentScope.h"

#include <QSet>

namespace {

const QString kSaleLines = QStringLiteral(
    "SELECT tblAppSales.ResourceID, tblAppTimes.Duration, tblAppTimes.RealDate, tblTypes.Type AS TypeText, "
    "tblSales.CustPaid FROM ((tblAppTimes INNER JOIN tblAppSales ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID) "
    "INNER JOIN tblTypes ON tblAppTimes.Type = tblTypes.ID) "
    "INNER JOIN tblSales ON tblAppSales.SharedAppID = tblSales.SharedAppID WHERE ");

// The customer and resource rows (those of qryRepeatAppsCustResources) of the appointments whose
// SharedAppID meets `scope`, by SharedAppID, in the order the time rows, customers and resources
// were written.
std::optional<QHash<qint64, QList<Appointments::Attendance>>> attendancesWhere(Connection &cn, const QString &scope,
                                                                               const QVariantList &params)
{
    auto r = cn.OpenReader(
        QStringLiteral(
            "SELECT tblAppTimes.SharedAppID, tblCustomers.FirstName, tblCustomers.LastName, "
            "tblEmployees.DisplayName, tblAppTimes.TimeStamp, tblAppTimes.Duration, tblAppTimes.DateStamp "
            "FROM tblAppTimes INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
            "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
            "INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID "
            "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppResources.ResourceID "
            "WHERE tblAppTimes.SharedAppID ")
            + scope
            + QStringLiteral(" ORDER BY tblAppTimes.SharedAppID, tblAppTimes.rowid, tblAppCustomers.rowid, "
                             "tblAppResources.rowid"),
        params);
    if (!r)
        return std::nullopt;
    QHash<qint64, QList<Appointments::Attendance>> rows;
    while (r->Next())
        rows[r->value(0).toLongLong()] << Appointments::Attendance{r->value(1).toString(),
                                                                   r->value(2).toString(),
                                                                   QString(),
                                                                   r->value(3).toString(),
                                                                   r->value(4),
                                                                   r->value(5),
                                                                   r->value(6)};
    if (r->Failed())
        return std::nullopt;
    return rows;
}

// An appointment's description from its first tblAppTasks row: its own text, or else the
// standard description its TaskID names, looked up by `standard` (nullopt when that cannot be
// read); "" when it has none.
template <class Lookup>
std::optional<QString> describe(const QString &own, const QVariant &taskID, Lookup standard)
{
    if (!Trim(own).isEmpty())
        return own;
    if (taskID.isNull() || CLng(taskID) <= 0)
        return QString();
    return standard(CLng(taskID));
}

// The descriptions of the appointments whose SharedAppID meets `scope`, by SharedAppID.
std::optional<QHash<qint64, std::optional<QString>>> descriptionsWhere(Connection &cn, const QString &scope,
                                                                       const QVariantList &params)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT SharedAppID, Tasks, TaskID FROM tblAppTasks WHERE SharedAppID ")
                               + scope + QStringLiteral(" ORDER BY SharedAppID, rowid"),
                           params);
    if (!r)
        return std::nullopt;
    QHash<qint64, std::pair<QString, QVariant>> first;
    while (r->Next()) {
        const qint64 id = r->value(0).toLongLong();
        if (!first.contains(id))
            first.insert(id, {r->value(1).toString(), r->value(2)});
    }
    if (r->Failed())
        return std::nullopt;

    // The standard descriptions named, in one query.
    QSet<int> named;
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        const QVariant &taskID = it->second;
        if (Trim(it->first).isEmpty() && !taskID.isNull()) {
            try {
                if (CLng(taskID) > 0)
                    named.insert(CLng(taskID));
            } catch (const VbError &) {
            }
        }
    }
    QHash<int, QString> standard;
    bool standardRead = true;
    if (!named.isEmpty()) {
        QStringList marks;
        QVariantList ids;
        for (int id : named) {
            marks << QStringLiteral("?");
            ids << id;
        }
        auto t =
            cn.OpenReader(QStringLiteral("SELECT ID, Tasks FROM tblTasks WHERE ID IN (%1)").arg(marks.join(',')), ids);
        while (t && t->Next())
            standard.insert(t->value(0).toInt(), t->value(1).toString());
        standardRead = t && !t->Failed();
    }

    QHash<qint64, std::optional<QString>> descriptions;
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        std::optional<QString> text;
        try {
            text = describe(it->first, it->second, [&](int taskID) -> std::optional<QString> {
                if (!standardRead)
                    return std::nullopt;
                return standard.value(taskID);
            });
        } catch (const VbError &) {
            text.reset(); // a TaskID that is no number: no description
        }
        descriptions.insert(it.key(), text);
    }
    return descriptions;
}

// The parts of one appointment's caption from the three reads.
Appointments::BoxTexts textsFrom(qint64 id, const std::optional<QHash<qint64, QList<Appointments::Attendance>>> &rows,
                                 const std::optional<QHash<qint64, QStringList>> &goods,
                                 const std::optional<QHash<qint64, std::optional<QString>>> &descriptions)
{
    Appointments::BoxTexts t;
    if (rows)
        t.Attendances = rows->value(id);
    if (goods)
        t.Goods = goods->value(id);
    if (descriptions)
        t.Description = descriptions->contains(id) ? descriptions->value(id) : std::optional<QString>(QString());
    return t;
}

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
        rows << TimeRow{
            r->value(0).toLongLong(), r->value(1), r->value(2), r->value(3), r->value(4), r->value(5), QVariant()};
    return rows;
}

bool Appointments::AddTimeRow(Connection &cn, const NewTimeRow &row)
{
    if (row.Type <= 1 && row.ReminderTime)
        return cn.Execute(
            QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, "
                           "DateStamp, ReminderTime, ReminderColor, ReminderSound, ReminderVoice, [Type]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {row.SharedAppID, row.Start, row.Finish, row.Day, row.Day, *row.ReminderTime, row.ReminderColor,
             row.ReminderSound, row.ReminderVoice ? 1 : 0, row.Type});
    if (row.Type <= 1)
        return cn.Execute(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, [TimeStamp], Duration, RealDate, "
                                         "DateStamp, [Type]) VALUES (?, ?, ?, ?, ?, ?)"),
                          {row.SharedAppID, row.Start, row.Finish, row.Day, row.Day, row.Type});
    return cn.Execute(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, Duration, RealDate, DateStamp, [Type]) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {row.SharedAppID, row.Finish, row.Day, row.Day, row.Type});
}

bool Appointments::SetTimes(Connection &cn, qint64 sharedAppID, const QTime &start, const QTime &finish,
                            const QDate &day)
{
    return cn.Execute(
        QStringLiteral("UPDATE tblAppTimes SET [TimeStamp] = ?, Duration = ?, RealDate = ?, DateStamp = ? "
                       "WHERE SharedAppID = ?"),
        {start, finish, day, day, sharedAppID});
}

bool Appointments::RefreshDateStamps(Connection &cn)
{
    // Rows written here carry the copy already; only rows another writer left behind change, and
    // an index of just those rows finds them.
    return cn.Execute(QStringLiteral("UPDATE tblAppTimes SET [DateStamp] = [RealDate] "
                                     "WHERE [RealDate] IS NOT NULL AND [DateStamp] IS NOT [RealDate]"));
}

bool Appointments::RefreshDateStampsOn(Connection &cn, const QDate &day)
{
    // Looked for first: where every copy is in place (the saves write it) nothing is written, so
    // the check does not queue behind the writers.
    const QVariant stale = cn.ScalarValue(QStringLiteral("SELECT 1 FROM tblAppTimes WHERE [RealDate] = ? "
                                                         "AND [DateStamp] IS NOT [RealDate] LIMIT 1"),
                                          {day});
    if (!cn.LastError().isEmpty())
        return false;
    if (stale.isNull())
        return true;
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
    return describe(task->text("Tasks"), task->value("TaskID"), [&](int taskID) -> std::optional<QString> {
        const auto standard = cn.OpenRecordset(QStringLiteral("SELECT Tasks FROM tblTasks WHERE ID = ?"), {taskID});
        if (!standard)
            return std::nullopt;
        return standard->Eof() ? QString() : standard->text("Tasks");
    });
}

// --- the boxes of a period, read set-based ---

Appointments::BoxTexts Appointments::TextsOf(Connection &cn, qint64 sharedAppID)
{
    BoxTexts t;
    if (const auto rows = attendancesWhere(cn, QStringLiteral("= ?"), {sharedAppID}))
        t.Attendances = rows->value(sharedAppID);
    t.Goods = GoodsServices::TitlesOf(cn, sharedAppID);
    try {
        t.Description = DescriptionOf(cn, sharedAppID);
    } catch (const VbError &) {
        t.Description.reset();
    }
    return t;
}

const Appointments::BoxTexts &Appointments::Period::TextsFor(qint64 sharedAppID) const
{
    const auto it = Texts.constFind(sharedAppID);
    return it == Texts.cend() ? NoTexts : it.value();
}

Appointments::Period Appointments::PeriodOf(Connection &cn, const QDate &from, const QDate &to, PeriodRows rows,
                                            std::optional<int> resourceID)
{
    Period p;
    const QVariantList period{from, to};
    // The texts and payments of the appointments drawn: of the one resource when it is given,
    // named by their ids once its time rows are read.
    AppointmentScope scope = AppointmentScope::Period(from, to);
    if (rows == PeriodRows::Times) {
        if (auto r =
                cn.OpenReader(QStringLiteral("SELECT SharedAppID, TimeStamp, Duration, ReminderTime, ReminderColor, "
                                             "RealDate FROM tblAppTimes WHERE RealDate >= ? AND RealDate <= ? "
                                             "ORDER BY RealDate, rowid"),
                              period)) {
            QList<TimeRow> times;
            while (r->Next())
                times << TimeRow{r->value(0).toLongLong(),
                                 QVariant(),
                                 r->value(1),
                                 r->value(2),
                                 r->value(3),
                                 r->value(4),
                                 r->value(5)};
            if (!r->Failed())
                p.Times = times;
        }
        if (auto r =
                cn.OpenReader(QStringLiteral("SELECT SharedAppID, ResourceID FROM tblAppResources WHERE SharedAppID ")
                                  + scope.condition + QStringLiteral(" ORDER BY SharedAppID, rowid"),
                              scope.params))
            while (r->Next())
                p.ResourceIDs[r->value(0).toLongLong()] << r->value(1);
    } else {
        QString sql = QStringLiteral(
            "SELECT DISTINCT tblAppTimes.SharedAppID, tblAppResources.ResourceID, tblAppTimes.[TimeStamp], "
            "tblAppTimes.Duration, tblAppTimes.ReminderTime, tblAppTimes.ReminderColor, tblAppTimes.RealDate "
            "FROM tblAppTimes INNER JOIN tblAppResources ON tblAppTimes.SharedAppID = tblAppResources.SharedAppID "
            "WHERE tblAppTimes.RealDate >= ? AND tblAppTimes.RealDate <= ?");
        QVariantList params = period;
        forResource(sql, params, "+tblAppResources.ResourceID", resourceID);
        if (auto r = cn.OpenReader(sql + QStringLiteral(" ORDER BY tblAppTimes.RealDate"), params)) {
            QList<TimeRow> times;
            while (r->Next())
                times << TimeRow{r->value(0).toLongLong(),
                                 r->value(1),
                                 r->value(2),
                                 r->value(3),
                                 r->value(4),
                                 r->value(5),
                                 r->value(6)};
            if (!r->Failed())
                p.ResourceTimes = times;
        }
        if (resourceID) {
            QList<qint64> ids;
            QSet<qint64> seen;
            for (const TimeRow &row : p.ResourceTimes.value_or(QList<TimeRow>()))
                if (!seen.contains(row.SharedAppID)) {
                    seen.insert(row.SharedAppID);
                    ids << row.SharedAppID;
                }
            scope = AppointmentScope::Ids(ids);
        }
    }

    // The first payment row of each appointment, as a single read of it takes the first.
    if (auto r = cn.OpenReader(QStringLiteral("SELECT SharedAppID, CustPaid FROM tblSales WHERE SharedAppID ")
                                   + scope.condition + QStringLiteral(" ORDER BY SharedAppID, rowid"),
                               scope.params))
        while (r->Next()) {
            const qint64 id = r->value(0).toLongLong();
            if (!p.CustPaid.contains(id))
                p.CustPaid.insert(id, r->value(1));
        }

    const auto attendances = attendancesWhere(cn, scope.condition, scope.params);
    const auto goods = GoodsServices::TitlesIn(cn, scope);
    std::optional<QHash<qint64, std::optional<QString>>> descriptions;
    try {
        descriptions = descriptionsWhere(cn, scope.condition, scope.params);
    } catch (const VbError &) {
    }
    p.NoTexts = textsFrom(0, attendances ? std::optional(QHash<qint64, QList<Attendance>>()) : std::nullopt,
                          goods ? std::optional(QHash<qint64, QStringList>()) : std::nullopt,
                          descriptions ? std::optional(QHash<qint64, std::optional<QString>>()) : std::nullopt);
    QSet<qint64> all;
    if (attendances)
        for (auto it = attendances->cbegin(); it != attendances->cend(); ++it)
            all.insert(it.key());
    if (goods)
        for (auto it = goods->cbegin(); it != goods->cend(); ++it)
            all.insert(it.key());
    if (descriptions)
        for (auto it = descriptions->cbegin(); it != descriptions->cend(); ++it)
            all.insert(it.key());
    for (qint64 id : all)
        p.Texts.insert(id, textsFrom(id, attendances, goods, descriptions));
    return p;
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

namespace {

std::optional<QList<Appointments::SaleMark>> saleLines(Connection &cn, QString sql, QVariantList params,
                                                       std::optional<int> resourceID, const QString &order = QString())
{
    forResource(sql, params, "tblAppSales.ResourceID", resourceID);
    auto r = cn.OpenReader(sql + order, params);
    if (!r)
        return std::nullopt;
    QList<Appointments::SaleMark> rows;
    while (r->Next())
        rows << Appointments::SaleMark{r->value(0), r->value(1), r->value(3).toString(), r->value(4), r->value(2)};
    return rows;
}

} // namespace

std::optional<QList<Appointments::SaleMark>> Appointments::SalesOn(Connection &cn, const QDate &day,
                                                                   std::optional<int> resourceID)
{
    return saleLines(cn, kSaleLines + QStringLiteral("tblAppTimes.RealDate = ?"), {day}, resourceID);
}

std::optional<QList<Appointments::SaleMark>> Appointments::SalesBetween(Connection &cn, const QDate &from,
                                                                        const QDate &to, std::optional<int> resourceID)
{
    return saleLines(cn, kSaleLines + QStringLiteral("tblAppTimes.RealDate >= ? AND tblAppTimes.RealDate <= ?"),
                     {from, to}, resourceID, QStringLiteral(" ORDER BY tblAppTimes.RealDate"));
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

bool Appointments::CancelWithSales(Connection &cn, qint64 sharedAppID, const QList<int> &customerIDs, int resourceID,
                                   bool cancelled, const QDate &day)
{
    Transaction t(cn);
    if (!t.Active())
        return false;
    // The day as the cancellations have always kept it: "3/7/2026".
    const QString textDate = day.toString(QStringLiteral("M/d/yyyy"));
    for (int customerID : customerIDs)
        if (!cn.Execute(QStringLiteral("INSERT INTO tblCancellations (SharedAppID, Cancelled, CustID, ResourceID, "
                                       "TextDate) VALUES (?, ?, ?, ?, ?)"),
                        {sharedAppID, cancelled ? -1 : 0, customerID, resourceID, textDate}))
            return false;
    if (!DeleteWithSales(cn, sharedAppID))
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
        rows << ResourceBooking{rs->value("SharedAppID").toLongLong(), rs->text("EmployF"), rs->text("EmployL"),
                                rs->text("mTimeStamp"), rs->text("mDuration")};
    return rows;
}

std::optional<QList<Appointments::CustomerBooking>> Appointments::CustomerBookingsOn(Connection &cn, const QDate &day,
                                                                                     int customerID, int limit)
{
    // LIMIT -1 is no limit.
    const auto rs = cn.OpenRecordset(
        QStringLiteral("SELECT DISTINCT * FROM qryAppConflictCust WHERE RealDate = ? AND CustomerID = ? "
                       "AND TimeStamp IS NOT NULL AND TimeStamp <> '' LIMIT ?"),
        {day, customerID, limit > 0 ? limit : -1});
    if (!rs)
        return std::nullopt;
    QList<CustomerBooking> rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << CustomerBooking{rs->value("SharedAppID").toLongLong(), rs->text("FirstName"), rs->text("LastName"),
                                rs->value("DateStamp"), rs->text("TimeStamp"), rs->text("Duration")};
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
