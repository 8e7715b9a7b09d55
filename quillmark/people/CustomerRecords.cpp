#include "quillmark/people/CustomerRecords.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/SchemaEditor.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QSet>

namespace {

QString quoted(const QString &name)
{
    return SchemaEditor::QuoteIdentifier(name);
}

} // namespace

std::optional<CustomerRecords::Columns> CustomerRecords::RowOf(Connection &cn, int id)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT * FROM tblCustomers WHERE ID = ?"), {id});
    if (!r || !r->Next())
        return std::nullopt;
    Columns row;
    for (int i = 0; i < r->FieldCount(); ++i)
        row.insert(r->FieldName(i), r->value(i));
    return row;
}

std::optional<int> CustomerRecords::Insert(Connection &cn, const Columns &columns)
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << quoted(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    if (!cn.Execute(QStringLiteral("INSERT INTO tblCustomers (%1) VALUES (%2)")
                        .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    values))
        return std::nullopt;
    return int(cn.LastInsertId());
}

bool CustomerRecords::Update(Connection &cn, int id, const Columns &columns)
{
    QStringList sets;
    QVariantList values;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        sets << quoted(it.key()) + QStringLiteral(" = ?");
        values << it.value();
    }
    values << id;
    return cn.Execute(QStringLiteral("UPDATE tblCustomers SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", "))),
                      values);
}

std::optional<bool> CustomerRecords::IsActive(Connection &cn, int id)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT Active FROM tblCustomers WHERE ID = ?"), {id});
    if (!r || !r->Next())
        return std::nullopt;
    const QVariant v = r->value(0);
    return !v.isNull() && v.toInt() != 0;
}

bool CustomerRecords::SetActive(Connection &cn, int id, bool active)
{
    return cn.Execute(QStringLiteral("UPDATE tblCustomers SET Active = ? WHERE ID = ?"), {active, id});
}

bool CustomerRecords::SetNoMail(Connection &cn, int id, bool noMail)
{
    return cn.Execute(QStringLiteral("UPDATE tblCustomers SET NoMail = ? WHERE ID = ?"), {noMail, id});
}

std::optional<QList<int>> CustomerRecords::FutureAppointments(Connection &cn, int customerID, const QDate &today)
{
    // The query has a row per resource of an appointment: each appointment is taken once.
    auto r = cn.OpenReader(QStringLiteral("SELECT SharedAppID FROM qryFutureApps WHERE CustomerID = ? "
                                          "AND \"Date\" > ?"),
                           {customerID, today});
    if (!r)
        return std::nullopt;
    QList<int> ids;
    QSet<int> seen;
    while (r->Next()) {
        const int id = r->value(0).toInt();
        if (!seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    if (r->Failed())
        return std::nullopt;
    return ids;
}

bool CustomerRecords::CancelAppointments(Connection &cn, int customerID, const QList<int> &sharedAppIDs,
                                         const QDate &today)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    const QString textDate = QStringLiteral("%1/%2/%3").arg(today.month()).arg(today.day()).arg(today.year());
    for (int app : sharedAppIDs) {
        const QVariant resource = cn.ScalarValue(
            QStringLiteral("SELECT ResourceID FROM tblAppResources WHERE SharedAppID = ? ORDER BY rowid LIMIT 1"),
            {app});
        if (!cn.LastError().isEmpty())
            return false;
        const int resourceID = resource.isNull() || resource.toString().isEmpty() ? 0 : resource.toInt();
        if (!cn.Execute(QStringLiteral("INSERT INTO tblCancellations (SharedAppID, Cancelled, CustID, ResourceID, "
                                       "TextDate) VALUES (?, 1, ?, ?, ?)"),
                        {app, customerID, resourceID, textDate}))
            return false;
        const QVariant others = cn.ScalarValue(
            QStringLiteral("SELECT COUNT(*) FROM tblAppCustomers WHERE SharedAppID = ? AND CustomerID <> ?"),
            {app, customerID});
        if (others.isNull())
            return false;
        if (others.toInt() > 0) {
            if (!cn.Execute(QStringLiteral("DELETE FROM tblAppCustomers WHERE SharedAppID = ? AND CustomerID = ?"),
                            {app, customerID}))
                return false;
        } else if (!DeleteAppointmentRows(cn, app)) {
            return false;
        }
    }
    return transaction.Commit();
}

bool CustomerRecords::Deactivate(Connection &cn, int customerID, const QList<int> &cancelled, bool noMail,
                                 const QDate &today)
{
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    if (!CancelAppointments(cn, customerID, cancelled, today))
        return false;
    if (noMail && !SetNoMail(cn, customerID, true))
        return false;
    if (!SetActive(cn, customerID, false))
        return false;
    return transaction.Commit();
}

std::optional<QList<CustomerRecords::HistoryLine>> CustomerRecords::History(Connection &cn, int customerID)
{
    Appointments::RefreshDateStamps(cn);
    auto r = cn.OpenReader(QStringLiteral("SELECT * FROM qryCustHistory WHERE CustomerID = ?"), {customerID});
    if (!r)
        return std::nullopt;
    QList<HistoryLine> lines;
    while (r->Next()) {
        HistoryLine line{r->value(QStringLiteral("DateStamp")), r->text(QStringLiteral("DisplayName")),
                         r->text(QStringLiteral("GSTitle")), r->value(QStringLiteral("Price")), QString()};
        const int task = r->value(QStringLiteral("TaskID")).toInt();
        if (task == -1)
            line.task = r->text(QStringLiteral("Tasks"));
        else if (task > 0)
            line.task = cn.ScalarValue(QStringLiteral("SELECT Tasks FROM tblTasks WHERE ID = ?"), {task}).toString();
        lines << line;
    }
    if (r->Failed())
        return std::nullopt;
    return lines;
}

std::optional<QList<CustomerRecords::Cancellation>> CustomerRecords::Cancellations(Connection &cn, int customerID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT tblEmployees.DisplayName, tblCancellations.TextDate, "
                                          "tblCancellations.Cancelled FROM tblCancellations INNER JOIN tblEmployees "
                                          "ON tblCancellations.ResourceID = tblEmployees.ID "
                                          "WHERE tblCancellations.CustID = ?"),
                           {customerID});
    if (!r)
        return std::nullopt;
    QList<Cancellation> rows;
    while (r->Next())
        rows << Cancellation{r->value(1).toString(), r->value(2).toInt() != 0, r->value(0).toString()};
    if (r->Failed())
        return std::nullopt;
    return rows;
}

std::optional<QList<QStringList>> CustomerRecords::CustomInfoOf(Connection &cn, int customerID)
{
    auto r =
        cn.OpenReader(QStringLiteral("SELECT * FROM tblCustomerCustomInfo WHERE CustID = ? ORDER BY ID"), {customerID});
    if (!r)
        return std::nullopt;
    QList<QStringList> rows;
    while (r->Next()) {
        QStringList texts;
        for (int c = 1; c <= 20; ++c)
            texts << r->text(QString::number(c));
        rows << texts;
    }
    if (r->Failed())
        return std::nullopt;
    return rows;
}

bool CustomerRecords::ReplaceCustomInfo(Connection &cn, int customerID, const QList<QStringList> &rows)
{
    if (customerID <= 0)
        return false;
    Transaction transaction(cn);
    if (!transaction.Active())
        return false;
    if (!cn.Execute(QStringLiteral("DELETE FROM tblCustomerCustomInfo WHERE CustID = ?"), {customerID}))
        return false;
    QStringList names{QStringLiteral("CustID")};
    QStringList marks{QStringLiteral("?")};
    for (int c = 1; c <= 20; ++c) {
        names << quoted(QString::number(c));
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO tblCustomerCustomInfo (%1) VALUES (%2)")
                               .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (const QStringList &row : rows) {
        if (row.join(QString()).isEmpty())
            continue;
        QVariantList values{customerID};
        for (int c = 0; c < 20; ++c)
            values << (c < row.size() ? row[c] : QString());
        if (!cn.Execute(insert, values))
            return false;
    }
    return transaction.Commit();
}

QString HistoryDateText(const QVariant &date)
{
    if (date.isNull() || date.toString().isEmpty() || !IsDate(date))
        return QString();
    const QDate d = CDate(date).date();
    return QStringLiteral("%1%2 %3 %4")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(ClsBusLogic().NumPlacing(d.day()), MonthName(d.month(), true))
        .arg(d.year());
}

QString HistoryPriceText(const QVariant &price, const QString &currencySymbol)
{
    if (price.isNull() || price.toString().isEmpty())
        return QString();
    return currencySymbol + QLatin1Char(' ') + Format(price, QStringLiteral("#,##0.00"));
}
