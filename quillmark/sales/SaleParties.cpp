#include "quillmark/sales/SaleParties.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

#include <QStringList>

namespace {

std::optional<QList<SaleParties::Party>> parties(Connection &cn, const QString &sql, const QVariantList &params)
{
    auto r = cn.OpenReader(sql, params);
    if (!r)
        return std::nullopt;
    QList<SaleParties::Party> out;
    while (r->Next())
        out << SaleParties::Party{r->value(0).toInt(), r->value(1).toString(), r->value(2).toString()};
    if (r->Failed())
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QList<SaleParties::Party>> SaleParties::CustomersAmong(Connection &cn, const QList<int> &ids)
{
    if (ids.isEmpty())
        return QList<Party>();
    QVariantList params;
    for (int id : ids)
        params << id;
    return parties(cn,
                   QStringLiteral("SELECT ID, FirstName, LastName FROM tblCustomers WHERE ID IN (%1) ORDER BY ID")
                       .arg(QStringList(ids.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   params);
}

std::optional<QList<SaleParties::Party>> SaleParties::Resources(Connection &cn)
{
    return parties(cn, QStringLiteral("SELECT ID, FirstName, LastName FROM tblEmployees ORDER BY ID"), {});
}
