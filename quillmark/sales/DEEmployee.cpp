#include "quillmark/sales/DEEmployee.h"

#include "quillmark/core/Schema.h"

namespace {

const char *const employees = "tblEmployees";
const char *const lines = "tblAppSales";

QStringList columnNames(const char *table)
{
    QStringList names;
    for (const Schema::Column &c : Schema::table(QLatin1String(table))->columns)
        names << c.name;
    return names;
}

// Each selected column (table and column) with its output name, in order; a column name both
// tables have is written with its table.
QList<QPair<QString, QString>> employeeSalesColumns()
{
    const QStringList employeeNames = columnNames(employees), lineNames = columnNames(lines);
    QList<QPair<QString, QString>> columns;
    const auto add = [&](const char *table, const QStringList &names, const QStringList &other) {
        for (const QString &name : names) {
            const QString qualified = QLatin1String(table) + QLatin1Char('.') + name;
            columns.append({qualified, other.contains(name, Qt::CaseInsensitive) ? qualified : name});
        }
    };
    add(employees, employeeNames, lineNames);
    add(lines, lineNames, employeeNames);
    columns.append({QStringLiteral("tblGS.GSTitle"), QStringLiteral("Expr1")});
    return columns;
}

QString employeeSalesSql()
{
    QStringList select;
    for (const auto &[column, name] : employeeSalesColumns())
        select << column + QStringLiteral(" AS \"") + name + QLatin1Char('"');
    return QStringLiteral("SELECT ") + select.join(QStringLiteral(", "))
           + QStringLiteral(" FROM tblAppSales INNER JOIN tblEmployees ON tblEmployees.ID = tblAppSales.ResourceID "
                            "INNER JOIN tblGS ON tblGS.ID = tblAppSales.ServiceID ORDER BY tblAppSales.ID");
}

} // namespace

DEEmployee::DEEmployee()
    : ProgramDataEnvironment(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Program Files\\Quillmark\\db.resources;"
                       "Persist Security Info=False"))
{
    AddCommand({QStringLiteral("EmployeeSales"), employeeSalesSql(), {}});
}

QStringList DEEmployee::EmployeeSalesFields()
{
    QStringList names;
    for (const auto &column : employeeSalesColumns())
        names << column.second;
    return names;
}

DEEmployee &DEEmployee::instance()
{
    static DEEmployee environment;
    return environment;
}
