#include "quillmark/sales/TillReconciliation.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

namespace TillReconciliation {

std::optional<QHash<qint64, Currency>> ResourceLineSums(Connection &cn, int resourceID, const QDate &day)
{
    auto r =
        cn.OpenReader(QStringLiteral("SELECT SharedAppID, Price FROM tblAppSales "
                                     "WHERE ResourceID = ? AND Price IS NOT NULL "
                                     "AND SharedAppID IN (SELECT SharedAppID FROM tblAppTimes WHERE RealDate = ?)"),
                      {resourceID, day});
    if (!r)
        return std::nullopt;
    QHash<qint64, Currency> sums;
    while (r->Next())
        sums[r->value(0).toLongLong()] += Currency::fromDouble(r->value(1).toDouble());
    if (r->Failed())
        return std::nullopt;
    return sums;
}

} // namespace TillReconciliation
