#include "quillmark/core/GoodsServices.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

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

std::optional<QHash<qint64, QStringList>> GoodsServices::TitlesBetween(Connection &cn, const QDate &from,
                                                                       const QDate &to)
{
    return titlesWhere(cn,
                       QStringLiteral("IN (SELECT SharedAppID FROM tblAppTimes WHERE RealDate >= ? AND RealDate <= ?)"),
                       {from, to});
}
