#include "quillmark/sales/SalesList.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"

namespace {

// The joins and the filter of the list, shared by the list and its unpaid marks.
QString fromWhere(int resourceID, const QDate &from, const QDate &to, QVariantList &params)
{
    QString sql = QStringLiteral(" FROM tblAppSales INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                                 "INNER JOIN tblCustomers ON tblAppSales.CustomerID = tblCustomers.ID "
                                 "INNER JOIN tblEmployees ON tblAppSales.ResourceID = tblEmployees.ID "
                                 "INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID "
                                 "LEFT JOIN tblSalutions ON tblCustomers.Title = tblSalutions.ID "
                                 "INNER JOIN tblTypes ON tblAppTimes.Type = tblTypes.ID "
                                 "WHERE tblAppTimes.RealDate >= ? AND tblAppTimes.RealDate < ?");
    params << from << to;
    if (resourceID >= 1) {
        sql += QStringLiteral(" AND tblAppSales.ResourceID = ?");
        params << resourceID;
    }
    return sql;
}

} // namespace

QString SalesList::Sql(int resourceID, const QDate &from, const QDate &to, QVariantList &params)
{
    return QStringLiteral(
               "SELECT tblAppSales.SharedAppID AS SharedAppID, tblAppSales.ResourceID AS ResourceID, "
               "tblAppSales.CustomerID AS CustomerID, tblEmployees.DisplayName AS DisplayName, "
               "tblTypes.Type AS Type, tblGS.GSTitle AS GSTitle, tblAppSales.Price AS Price, "
               "tblAppTimes.RealDate AS RealDate, tblAppTimes.TimeStamp AS InTime, "
               "tblAppTimes.Duration AS OutTime, tblSalutions.Title AS Title, tblCustomers.FirstName AS FirstName, "
               "tblCustomers.LastName AS LastName, tblCustomers.Phone AS Phone, tblCustomers.Mobile AS Mobile, "
               "tblCustomers.Email AS Email, tblCustomers.Address1 AS Address1, tblCustomers.Suburb AS Suburb, "
               "tblCustomers.State AS State, tblCustomers.PostCode AS PostCode, tblCustomers.Sex AS Sex, "
               "tblCustomers.DOB AS DOB")
           + fromWhere(resourceID, from, to, params)
           + QStringLiteral(" ORDER BY tblAppTimes.RealDate DESC, tblAppTimes.Duration DESC");
}

std::optional<QSet<qint64>> SalesList::UnpaidOf(Connection &cn, int resourceID, const QDate &from, const QDate &to)
{
    QVariantList params;
    const QString listed = QStringLiteral("SELECT tblAppSales.SharedAppID") + fromWhere(resourceID, from, to, params);
    auto r = cn.OpenReader(QStringLiteral("SELECT DISTINCT SharedAppID FROM tblSales WHERE CustPaid = 0 "
                                          "AND SharedAppID IN (")
                               + listed + QLatin1Char(')'),
                           params);
    if (!r)
        return std::nullopt;
    QSet<qint64> unpaid;
    while (r->Next())
        unpaid.insert(r->value(0).toLongLong());
    if (r->Failed())
        return std::nullopt;
    return unpaid;
}
