#include "quillmark/sales/SalesReports.h"

#include "platform/db/Connection.h"
#include "platform/report/DataReport.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbDate.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/rules/ClsBusLogic.h"

namespace SalesReports {

std::unique_ptr<Recordset> TopGoodsServices(Connection &cn, const QDate &from, const QDate &to, TopGoodsRows rows)
{
    const bool perDay = rows == TopGoodsRows::PerItemAndDay;
    return cn.OpenRecordset(
        QStringLiteral("SELECT COUNT(tblAppSales.ServiceID) AS CountOfServiceID, tblGS.GSTitle AS GSTitle "
                       "FROM tblAppSales INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                       "INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID "
                       "WHERE tblAppTimes.RealDate >= ? AND tblAppTimes.RealDate <= ? "
                       "GROUP BY tblGS.GSTitle, tblAppSales.ServiceID")
            + (perDay ? QStringLiteral(", tblAppTimes.RealDate") : QString())
            + QStringLiteral(" ORDER BY COUNT(tblAppSales.ServiceID) DESC, tblGS.GSTitle")
            + (perDay ? QStringLiteral(", tblAppTimes.RealDate") : QString()),
        {from, to});
}

QString ExportText(const Recordset &rows)
{
    static const QString tab = QStringLiteral("\t");
    static const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (const QString &name : rows.FieldNames())
        text += name + tab;
    text += crlf;
    for (const QVariantList &row : rows.rows()) {
        for (int f = 0; f < rows.FieldCount(); ++f)
            text += ReportValueText(row.value(f), QString()) + tab;
        text += crlf;
    }
    return text;
}

QString PeriodLine(const QDate &from, const QDate &to)
{
    ClsBusLogic logic;
    return logic.FullDateName(VbDate::fromDate(from), true) + QStringLiteral(" - ")
           + logic.FullDateName(VbDate::fromDate(to), true);
}

Currency PriceTotal(Recordset &rows)
{
    Currency total;
    const int price = rows.FieldIndex(QStringLiteral("Price"));
    for (; !rows.Eof(); rows.MoveNext())
        if (price >= 0 && !rows.IsNull(price))
            total += Currency::fromDouble(rows.value(price).toDouble());
    return total;
}

QString TotalCaption(Currency total)
{
    return CurrencySymbol() + QStringLiteral(" ") + Format(total, QStringLiteral("0.00"));
}

QString OpenRowsTotalCaption(const QString &recordset)
{
    Currency total;
    if (Recordset *rows = DataEnvironment1::instance().OpenRecordset(recordset))
        total = PriceTotal(*rows);
    return TotalCaption(total);
}

} // namespace SalesReports
