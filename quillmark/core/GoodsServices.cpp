#include "quillmark/core/GoodsServices.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/AppointmentScope.h"
#include "quillmark/core/RowWrites.h"

#include <QStringList>

namespace {

// The titles of the sale lines (the rows of qryGS) whose SharedAppID meets `scope`, by
// SharedAppID, each appointment's in the order its lines were written.
std::optional<QHash<qint64, QStringList>> titlesWhere(Connection &cn, const QString &scope, const QVariantList &params)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT tblAppSales.SharedAppID, tblGS.GSTitle FROM tblAppSales "
                                          "INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                                          "WHERE tblAppSales.SharedAppID ")
                               + scope + QStringLiteral(" ORDER BY tblAppSales.SharedAppID, tblAppSales.rowid"),
                           params);
    if (!r)
        return std::nullopt;
    QHash<qint64, QStringList> titles;
    while (r->Next())
        titles[r->value(0).toLongLong()] << r->value(1).toString();
    if (r->Failed())
        return std::nullopt;
    return titles;
}

} // namespace

std::optional<QStringList> GoodsServices::TitlesOf(Connection &cn, qint64 sharedAppID)
{
    const auto titles = titlesWhere(cn, QStringLiteral("= ?"), {sharedAppID});
    if (!titles)
        return std::nullopt;
    return titles->value(sharedAppID);
}

std::optional<QHash<qint64, QStringList>> GoodsServices::TitlesIn(Connection &cn, const AppointmentScope &scope)
{
    return titlesWhere(cn, scope.condition, scope.params);
}

std::optional<QString> GoodsServices::TitleOf(Connection &cn, int id)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT GSTitle FROM tblGS WHERE ID = ?"), {id});
    if (!r || !r->Next())
        return std::nullopt;
    return r->value(0).toString();
}

QVariant GoodsServices::LabourTimeOf(Connection &cn, int id)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT GSTime FROM tblGS WHERE ID = ?"), {id});
    if (!r || !r->Next())
        return QVariant();
    return r->value(0);
}

std::optional<QVariantMap> GoodsServices::RowOf(Connection &cn, int id)
{
    const auto rs = cn.OpenRecordset(QStringLiteral("SELECT * FROM tblGS WHERE ID = ?"), {id});
    if (!rs || rs->Eof())
        return std::nullopt;
    QVariantMap row;
    for (int i = 0; i < rs->FieldCount(); ++i)
        row.insert(rs->FieldName(i), rs->value(i));
    return row;
}

std::optional<QVariant> GoodsServices::ActiveOf(Connection &cn, int id)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT Active FROM tblGS WHERE ID = ?"), {id});
    if (!r || !r->Next())
        return std::nullopt;
    return r->value(0);
}

bool GoodsServices::SetActive(Connection &cn, int id, bool active)
{
    qint64 changed = 0;
    return cn.Execute(QStringLiteral("UPDATE tblGS SET Active = ? WHERE ID = ?"), {active ? 1 : 0, id}, &changed)
           && changed == 1;
}

std::optional<int> GoodsServices::Insert(Connection &cn, const Columns &columns)
{
    const bool written = columns.isEmpty() ? cn.Execute(QStringLiteral("INSERT INTO tblGS DEFAULT VALUES"))
                                           : InsertRow(cn, QStringLiteral("tblGS"), columns);
    if (!written)
        return std::nullopt;
    return int(cn.LastInsertId());
}

bool GoodsServices::Update(Connection &cn, int id, const Columns &columns)
{
    if (columns.isEmpty())
        return RowOf(cn, id).has_value();
    QVariantList values;
    const QString set = RowAssignments(columns, values);
    values << id;
    qint64 changed = 0;
    return cn.Execute(QStringLiteral("UPDATE tblGS SET %1 WHERE ID = ?").arg(set), values, &changed) && changed == 1;
}

QString GoodsServices::SearchSql(const QString &title, const QString &code, bool activeOnly, QVariantList &params)
{
    QStringList conditions;
    if (!title.isEmpty()) {
        conditions << QStringLiteral("GSTitle LIKE ?");
        params << title + QLatin1Char('%');
    }
    if (!code.isEmpty()) {
        conditions << QStringLiteral("GSCode LIKE ?");
        params << code + QLatin1Char('%');
    }
    if (activeOnly)
        conditions << QStringLiteral("Active <> 0");
    QString sql =
        QStringLiteral("SELECT ID, GSTitle, GSDescription, GSItems, GSTime, GSPrice, GSCode, Active FROM tblGS");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY GSTitle");
}

std::optional<QList<GoodsServices::SaleLine>> GoodsServices::SaleLinesOf(Connection &cn, qint64 sharedAppID)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT ServiceID, GSTitle, SaleID FROM qryListProducts "
                                          "WHERE SharedAppID = ? ORDER BY SharedAppID, SaleID"),
                           {sharedAppID});
    if (!r)
        return std::nullopt;
    QList<SaleLine> lines;
    while (r->Next())
        lines << SaleLine{CLng(r->value(0)), r->value(1).toString(), r->value(2).toLongLong()};
    return lines;
}

std::optional<qint64> GoodsServices::AddSaleLine(Connection &cn, qint64 sharedAppID, int resourceID, int customerID,
                                                 int serviceID)
{
    if (!cn.Execute(QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID) "
                                   "VALUES (?, ?, ?, ?)"),
                    {sharedAppID, resourceID, customerID, serviceID}))
        return std::nullopt;
    return cn.LastInsertId();
}

bool GoodsServices::DeleteSaleLine(Connection &cn, qint64 saleID, qint64 sharedAppID, int serviceID)
{
    return cn.Execute(QStringLiteral("DELETE FROM tblAppSales WHERE ID = ? AND SharedAppID = ? AND ServiceID = ?"),
                      {saleID, sharedAppID, serviceID});
}

bool GoodsServices::MoveSaleLinesToResource(Connection &cn, qint64 sharedAppID, int fromID, int toID)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppSales SET ResourceID = ? WHERE SharedAppID = ? AND ResourceID = ?"),
                      {toID, sharedAppID, fromID});
}

bool GoodsServices::MoveSaleLinesToCustomer(Connection &cn, qint64 sharedAppID, int fromID, int toID)
{
    return cn.Execute(QStringLiteral("UPDATE tblAppSales SET CustomerID = ? WHERE SharedAppID = ? AND CustomerID = ?"),
                      {toID, sharedAppID, fromID});
}
