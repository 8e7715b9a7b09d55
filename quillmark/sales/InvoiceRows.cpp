#include "quillmark/sales/InvoiceRows.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QStringList>

namespace InvoiceRows {

std::unique_ptr<Recordset> Combined(Connection &cn, qint64 sharedAppID, const QDate &day,
                                    const std::optional<QList<qint64>> &customers)
{
    QString sql = QStringLiteral(
        "SELECT tblAppSales.Price AS GSPrice, tblGS.GSTitle AS GSTitle, tblGS.GSDescription AS GSDescription, "
        "tblGS.GSItems AS GSItems, tblAppTimes.RealDate AS RealDate, tblCustomers.FirstName AS FirstName, "
        "tblCustomers.LastName AS LastName "
        "FROM ((tblAppTimes INNER JOIN tblAppSales ON tblAppSales.SharedAppID = tblAppTimes.SharedAppID) "
        "INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID) "
        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppSales.CustomerID "
        "WHERE tblAppTimes.RealDate = ? AND tblAppSales.SharedAppID = ?");
    QVariantList params{day, sharedAppID};
    if (customers) {
        QStringList ids;
        for (qint64 id : *customers)
            ids << QString::number(id);
        sql += QStringLiteral(" AND tblCustomers.ID IN (SELECT value FROM json_each(?))");
        params << QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]");
    }
    return cn.OpenRecordset(sql + QStringLiteral(" ORDER BY tblAppSales.ID"), params);
}

Currency TotalOf(const Recordset &rows, const QString &field)
{
    const int index = rows.FieldIndex(field);
    Currency total;
    if (index < 0)
        return total;
    for (const QVariantList &row : rows.rows())
        if (!row.at(index).isNull())
            total += Currency::fromDouble(row.at(index).toDouble());
    return total;
}

} // namespace InvoiceRows
