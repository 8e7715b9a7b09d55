#include "quillmark/core/GoodsServices.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"

std::optional<QStringList> GoodsServices::TitlesOf(Connection &cn, qint64 sharedAppID)
{
    const auto rs = cn.OpenRecordset(QStringLiteral("SELECT * FROM qryGS WHERE SharedAppID = ?"), {sharedAppID});
    if (!rs)
        return std::nullopt;
    QStringList titles;
    for (; !rs->Eof(); rs->MoveNext())
        titles << rs->text(QStringLiteral("GSTitle"));
    return titles;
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
