#include "quillmark/sales/DESummary.h"

namespace {

// The payment rows of one resource's sales of one day, with `columns`.
QString salesOfTheDay(const QString &columns)
{
    return QStringLiteral("SELECT ") + columns
           + QStringLiteral(" FROM (tblSales INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblSales.SharedAppID) "
                            "INNER JOIN tblAppResources ON tblAppResources.SharedAppID = tblSales.SharedAppID "
                            "WHERE tblAppResources.ResourceID = ? AND tblAppTimes.RealDate = ? "
                            "ORDER BY tblSales.SharedAppID, tblSales.ID");
}

// The sale lines with their customer's names and goods title, with `columns`: those of the
// resource on the sales of the day, the only ones the parent's rows relate to.
QString saleLines(const QString &columns)
{
    return QStringLiteral("SELECT ") + columns
           + QStringLiteral(" FROM (tblCustomers INNER JOIN tblAppSales ON tblCustomers.ID = tblAppSales.CustomerID) "
                            "INNER JOIN tblGS ON tblAppSales.ServiceID = tblGS.ID "
                            "WHERE tblAppSales.ResourceID = ? AND tblAppSales.SharedAppID IN "
                            "(SELECT SharedAppID FROM tblAppTimes WHERE RealDate = ?) ORDER BY tblAppSales.ID");
}

const QList<CommandParameter> ResourceAndDay = {{QStringLiteral("ResourceID"), ParamType::Long},
                                                {QStringLiteral("SummaryDate"), ParamType::Date}};

} // namespace

DESummary::DESummary()
    : ProgramDataEnvironment(
        QStringLiteral("Provider=MSDataShape.1;Data Source=C:\\Program Files\\Quillmark\\"
                       "db.resources;Persist Security Info=False;Data Provider=MICROSOFT.JET.OLEDB.4.0"))
{
    AddCommand(
        {QStringLiteral("TillRecon"),
         salesOfTheDay(QStringLiteral(
             "tblSales.SharedAppID AS SharedAppID, tblAppResources.ResourceID AS ResourceID, tblSales.Cash AS Cash, "
             "tblSales.Cheque AS Cheque, tblSales.Card AS Card, tblSales.Total AS Total, "
             "tblSales.CustPaid AS CustPaid, tblAppTimes.RealDate AS RealDate")),
         ResourceAndDay,
         ShapeRelation{
             QStringLiteral("Command1"),
             saleLines(QStringLiteral("tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, "
                                      "tblGS.GSTitle AS GSTitle, tblAppSales.Price AS Price, "
                                      "tblAppSales.ResourceID AS ID1, tblAppSales.SharedAppID AS ID2")),
             {{QStringLiteral("SharedAppID"), QStringLiteral("ID2")}, {QStringLiteral("ResourceID"), QStringLiteral("ID1")}},
             true}});
    AddCommand({QStringLiteral("Sales1"),
                salesOfTheDay(QStringLiteral(
                    "tblSales.SharedAppID AS SharedAppID, tblSales.Cash AS Cash, tblSales.Cheque AS Cheque, "
                    "tblSales.Card AS Card, tblSales.Total AS Total, tblSales.CustPaid AS CustPaid, "
                    "tblAppTimes.RealDate AS RealDate, tblAppResources.ResourceID AS ResourceID")),
                ResourceAndDay,
                ShapeRelation{QStringLiteral("Items1"),
                              saleLines(QStringLiteral(
                                  "tblAppSales.SharedAppID AS SharedAppID, tblAppSales.ResourceID AS ResourceID, "
                                  "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, "
                                  "tblGS.GSTitle AS GSTitle, tblAppSales.Price AS Price")),
                              {{QStringLiteral("SharedAppID"), QStringLiteral("SharedAppID")},
                               {QStringLiteral("ResourceID"), QStringLiteral("ResourceID")}},
                              true}});
}

DESummary &DESummary::instance()
{
    static DESummary environment;
    return environment;
}
