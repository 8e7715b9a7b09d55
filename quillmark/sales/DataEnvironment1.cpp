#include "quillmark/sales/DataEnvironment1.h"

namespace {

const char *const customerColumns = "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, "
                                    "tblCustomers.Phone AS Phone, tblCustomers.Mobile AS Mobile, "
                                    "tblCustomers.Email AS Email, tblCustomers.Address1 AS Address1, "
                                    "tblCustomers.Suburb AS Suburb, tblCustomers.State AS State, "
                                    "tblCustomers.PostCode AS PostCode";

// The rows of Sales and SalesInd: every sale line with its goods item, customer, resource, day
// and the customer's salutation.
QString salesSql(const QString &filter)
{
    return QStringLiteral("SELECT tblAppSales.SharedAppID AS SharedAppID, tblAppSales.ResourceID AS ResourceID, "
                          "tblAppSales.CustomerID AS CustomerID, tblEmployees.DisplayName AS DisplayName, "
                          "tblGS.GSTitle AS GSTitle, tblAppSales.Price AS Price, tblAppTimes.RealDate AS RealDate, "
                          "tblSalutions.Title AS Title, ")
           + QLatin1String(customerColumns)
           + QStringLiteral(", tblCustomers.Sex AS Sex, tblCustomers.DOB AS DOB "
                            "FROM tblAppSales INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                            "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppSales.CustomerID "
                            "INNER JOIN tblEmployees ON tblEmployees.ID = tblAppSales.ResourceID "
                            "INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID "
                            "LEFT JOIN tblSalutions ON tblSalutions.ID = tblCustomers.Title WHERE ")
           + filter + QStringLiteral(" ORDER BY tblAppTimes.RealDate, tblAppSales.ID");
}

CommandParameter param(const char *name, ParamType type)
{
    return {QString::fromLatin1(name), type};
}

} // namespace

DataEnvironment1::DataEnvironment1()
    : ProgramDataEnvironment(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Program Files\\Quillmark\\db.resources;"
                       "Persist Security Info=False"))
{
    AddCommand(
        {QStringLiteral("DailyReport"),
         QStringLiteral("SELECT tblAppSales.ResourceID AS ResourceID, tblAppTimes.DateStamp AS DateStamp, "
                        "tblAppTimes.RealDate AS RealDate, tblAppTimes.TimeStamp AS Start, "
                        "tblAppTimes.Duration AS Finish, tblSalutions.Title AS Title, "
                        "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName, "
                        "tblGS.GSTitle AS GSTitle "
                        "FROM tblAppTimes INNER JOIN tblAppSales ON tblAppSales.SharedAppID = tblAppTimes.SharedAppID "
                        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppSales.CustomerID "
                        "LEFT JOIN tblSalutions ON tblSalutions.ID = tblCustomers.Title "
                        "INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                        "WHERE tblAppTimes.RealDate = ? AND tblAppSales.ResourceID = ? "
                        "ORDER BY tblAppTimes.TimeStamp, tblAppSales.ID"),
         {param("mDate", ParamType::DateTime), param("b", ParamType::Text)}});
    AddCommand({QStringLiteral("TopCustomers"),
                QStringLiteral("SELECT tblAppSales.CustomerID AS CustomerID, SUM(tblAppSales.Price) AS SumOfPrice, "
                               "tblCustomers.Title AS Title, ")
                    + QLatin1String(customerColumns)
                    + QStringLiteral(
                        ", tblCustomers.DOB AS DOB, tblCustomers.NoMail AS NoMail "
                        "FROM tblAppTimes INNER JOIN tblAppSales ON tblAppSales.SharedAppID = tblAppTimes.SharedAppID "
                        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppSales.CustomerID "
                        "WHERE tblAppTimes.RealDate >= ? AND tblAppTimes.RealDate <= ? "
                        "GROUP BY tblAppSales.CustomerID "
                        "ORDER BY SUM(tblAppSales.Price) DESC, tblAppSales.CustomerID"),
                {param("a", ParamType::DateTime), param("b", ParamType::DateTime)}});
    AddCommand({QStringLiteral("Sales"),
                salesSql(QStringLiteral("tblAppTimes.RealDate >= ? AND tblAppTimes.RealDate <= ?")),
                {param("a", ParamType::DateTime), param("b", ParamType::DateTime)}});
    AddCommand(
        {QStringLiteral("AppointmentSheet"),
         QStringLiteral("SELECT tblAppTimes.SharedAppID AS SharedAppID, tblEmployees.DisplayName AS DisplayName, "
                        "tblSalutions.Title AS Title, tblCustomers.FirstName AS FirstName, "
                        "tblCustomers.LastName AS LastName, tblCustomers.Suburb AS Suburb, "
                        "tblCustomers.Phone AS Phone, tblCustomers.Address1 AS Address1, "
                        "tblAppTimes.TimeStamp AS Start, tblAppTimes.Duration AS Finish, "
                        "tblAppTimes.RealDate AS RealDate, tblAppTimes.Type AS Type, "
                        "tblAppCustomers.CustomerID AS CustomerID, tblAppResources.ResourceID AS ResourceID "
                        "FROM tblEmployees INNER JOIN tblAppResources ON tblAppResources.ResourceID = tblEmployees.ID "
                        "INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppResources.SharedAppID "
                        "INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
                        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
                        "LEFT JOIN tblSalutions ON tblSalutions.ID = tblCustomers.Title "
                        "WHERE tblAppTimes.RealDate = ? AND tblAppResources.ResourceID = ? AND tblAppTimes.Type = 1 "
                        "ORDER BY tblAppTimes.Duration, tblAppTimes.TimeStamp"),
         {param("mDate", ParamType::DateTime), param("resid", ParamType::Long)}});
    AddCommand(
        {QStringLiteral("Invoice"),
         QStringLiteral("SELECT tblAppSales.Price AS Price, tblGS.GSTitle AS GSTitle, "
                        "tblGS.GSDescription AS GSDescription, tblGS.GSItems AS GSItems, "
                        "tblAppSales.CustomerID AS CustomerID, tblAppTimes.RealDate AS RealDate, "
                        "tblAppTimes.TimeStamp AS TimeStamp "
                        "FROM tblAppSales INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                        "INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID "
                        "WHERE tblAppSales.CustomerID = ? AND tblAppTimes.RealDate = ? AND tblAppTimes.TimeStamp = ? "
                        "ORDER BY tblAppSales.ID"),
         {param("a", ParamType::Text), param("b", ParamType::DateTime), param("c", ParamType::Time)}});
    AddCommand({QStringLiteral("InvoiceWalkIn"),
                QStringLiteral("SELECT tblAppSales.Price AS Price, tblGS.GSTitle AS GSTitle, "
                               "tblGS.GSDescription AS GSDescription, tblGS.GSItems AS GSItems, "
                               "tblAppTimes.RealDate AS RealDate, tblAppSales.SharedAppID AS SharedAppID, "
                               "tblCustomers.FirstName AS FirstName, tblCustomers.LastName AS LastName "
                               "FROM tblAppSales INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                               "INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID "
                               "INNER JOIN tblAppCustomers ON tblAppCustomers.SharedAppID = tblAppTimes.SharedAppID "
                               "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
                               "WHERE tblAppSales.SharedAppID = ? AND tblAppTimes.RealDate = ? "
                               "ORDER BY tblAppSales.ID, tblAppCustomers.CustomerID"),
                {param("a", ParamType::Text), param("b", ParamType::DateTime)}});
    AddCommand({QStringLiteral("SalesInd"),
                salesSql(QStringLiteral("tblAppTimes.RealDate >= ? AND tblAppTimes.RealDate <= ? "
                                        "AND tblAppSales.ResourceID = ?")),
                {param("ParamFrom", ParamType::DateTime), param("ParamTo", ParamType::DateTime),
                 param("ParamWho", ParamType::Long)}});
    AddCommand(
        {QStringLiteral("InvoiceWalkIn1"),
         QStringLiteral("SELECT tblGS.GSPrice AS GSPrice, tblGS.GSTitle AS GSTitle, "
                        "tblGS.GSDescription AS GSDescription, tblGS.GSItems AS GSItems, "
                        "tblAppTimes.RealDate AS RealDate, tblCustomers.FirstName AS FirstName, "
                        "tblCustomers.LastName AS LastName "
                        "FROM tblAppTimes INNER JOIN tblAppSales ON tblAppSales.SharedAppID = tblAppTimes.SharedAppID "
                        "INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                        "INNER JOIN tblAppCustomers ON tblAppCustomers.CustomerID = tblAppSales.CustomerID "
                        "INNER JOIN tblCustomers ON tblCustomers.ID = tblAppCustomers.CustomerID "
                        "WHERE tblAppTimes.RealDate = ? AND tblAppSales.SharedAppID = ? "
                        "GROUP BY tblGS.GSPrice, tblGS.GSTitle, tblGS.GSDescription, tblGS.GSItems, "
                        "tblAppTimes.RealDate, tblCustomers.FirstName, tblCustomers.LastName"),
         {param("a", ParamType::DateTime), param("b", ParamType::Text)}});
    AddCommand(
        {QStringLiteral("InvoiceSelect"),
         QStringLiteral("SELECT tblAppSales.Price AS Price, tblGS.GSTitle AS GSTitle, "
                        "tblGS.GSDescription AS GSDescription, tblAppSales.CustomerID AS CustomerID, "
                        "tblAppTimes.RealDate AS RealDate, tblAppTimes.TimeStamp AS TimeStamp "
                        "FROM tblAppSales INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID "
                        "INNER JOIN tblAppTimes ON tblAppTimes.SharedAppID = tblAppSales.SharedAppID "
                        "WHERE tblAppTimes.SharedAppID = ? AND tblAppSales.CustomerID = ? AND tblAppTimes.RealDate = ? "
                        "ORDER BY tblAppSales.ID"),
         {param("appID", ParamType::Text), param("CustID", ParamType::Text), param("Dat", ParamType::Date)}});
}

DataEnvironment1 &DataEnvironment1::instance()
{
    // Kept to the end of the program, past the connections' own clean-up.
    static auto *environment = new DataEnvironment1;
    return *environment;
}
