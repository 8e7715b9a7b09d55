#include "quillmark/sales/TillReconciliation.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/vb/Vb.h"

namespace {

// The sales of the day: their SharedAppID in tblAppTimes.
const QString DaySales = QStringLiteral("SELECT SharedAppID FROM tblAppTimes WHERE RealDate = ?");

} // namespace

namespace TillReconciliation {

std::optional<QList<Sale>> SalesOf(Connection &cn, int resourceID, const QDate &day)
{
    auto parents = cn.OpenReader(
        QStringLiteral("SELECT tblSales.SharedAppID, tblAppResources.ResourceID, tblSales.Cash, tblSales.Cheque, "
                       "tblSales.Card, tblSales.Total, tblSales.CustPaid, tblAppTimes.RealDate "
                       "FROM (tblSales INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblSales.SharedAppID) "
                       "INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblSales.SharedAppID "
                       "WHERE tblAppResources.ResourceID = ? AND tblAppTimes.RealDate = ? "
                       "ORDER BY tblSales.SharedAppID, tblSales.ID"),
        {resourceID, day});
    if (!parents)
        return std::nullopt;
    QList<Sale> sales;
    QHash<qint64, QList<int>> byID;
    while (parents->Next()) {
        Sale sale;
        sale.SharedAppID = parents->value(0).toLongLong();
        sale.ResourceID = CLng(parents->value(1));
        sale.Cash = parents->value(2);
        sale.Cheque = parents->value(3);
        sale.Card = parents->value(4);
        sale.Total = parents->value(5);
        sale.CustPaid = parents->value(6).toLongLong() != 0;
        sale.RealDate = QDate::fromString(parents->value(7).toString(), Qt::ISODate);
        byID[sale.SharedAppID] << sales.size();
        sales << sale;
    }
    if (parents->Failed())
        return std::nullopt;

    auto children = cn.OpenReader(
        QStringLiteral("SELECT tblCustomers.FirstName, tblCustomers.LastName, tblGS.GSTitle, tblAppSales.Price, "
                       "tblAppSales.ResourceID AS ID1, tblAppSales.SharedAppID AS ID2 "
                       "FROM (tblCustomers INNER JOIN tblAppSales ON tblCustomers.ID = tblAppSales.CustomerID) "
                       "INNER JOIN tblGS ON tblAppSales.ServiceID = tblGS.ID "
                       "WHERE tblAppSales.ResourceID = ? AND tblAppSales.SharedAppID IN (")
            + DaySales + QStringLiteral(") ORDER BY tblAppSales.ID"),
        {resourceID, day});
    if (!children)
        return std::nullopt;
    while (children->Next()) {
        const Line line{children->text(QStringLiteral("FirstName")),
                        children->text(QStringLiteral("LastName")),
                        children->text(QStringLiteral("GSTitle")),
                        children->value(3),
                        CLng(children->value(4)),
                        children->value(5).toLongLong()};
        for (int i : byID.value(line.ID2))
            sales[i].Lines << line;
    }
    if (children->Failed())
        return std::nullopt;
    return sales;
}

std::optional<QHash<qint64, Currency>> ResourceLineSums(Connection &cn, int resourceID, const QDate &day)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT SharedAppID, Price FROM tblAppSales "
                                          "WHERE ResourceID = ? AND Price IS NOT NULL AND SharedAppID IN (")
                               + DaySales + QLatin1Char(')'),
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
