#include "BenchDatabase.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "quillmark/core/Schema.h"

#include <cstdio>
#include <cstdlib>

QString MakeBenchDatabase(const QString &path, const QStringList &extraFill)
{
    SetPasswordHashCost(PasswordHashCost::FastForTests);
    Schema::CreateOptions options;
    options.adminUserName = QStringLiteral("admin");
    options.adminPasswordHash = HashPassword(QStringLiteral("admin"));
    QString error;
    if (!Schema::createDatabase(path, options, &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        std::exit(1);
    }
    Connection c;
    if (!c.OpenFile(path)) {
        std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(c.LastError()));
        std::exit(1);
    }
    QStringList fill{
        QStringLiteral("BEGIN"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                       "INSERT INTO tblEmployees (ID, Title, FirstName, LastName, DisplayName, Active, OrderID) "
                       "SELECT i, 1 + i % 8, 'Staff' || i, 'Member' || i, 'Staff ' || i, 1, i FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                       "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) "
                       "SELECT i, date('2024-01-01', '+' || (i % 730) || ' days'), "
                       "date('2024-01-01', '+' || (i % 730) || ' days'), "
                       "time('08:00:00', '+' || ((i / 730) % 20 * 30) || ' minutes'), "
                       "time('08:30:00', '+' || ((i / 730) % 20 * 30) || ' minutes'), 1 FROM n"),
        QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) "
                       "SELECT SharedAppID, 1 + SharedAppID % 20 FROM tblAppTimes"),
    };
    fill << extraFill << QStringLiteral("COMMIT") << QStringLiteral("ANALYZE");
    for (const QString &sql : fill) {
        if (!c.Execute(sql)) {
            std::fprintf(stderr, "cannot fill the database: %s\n", qPrintable(c.LastError()));
            std::exit(1);
        }
    }
    return path;
}

QStringList BenchCustomersFill()
{
    return {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
                           "INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Mobile, Email, Active) "
                           "SELECT i, 1 + i % 8, 'First' || (i % 3000), "
                           "substr('SmithJonesBrownTaylorWilsonDaviesEvansThomasJohnsonRoberts', 1 + (i % 10) * 5, 5) "
                           "|| (i % 997), '04' || (10000000 + i), 'c' || i || '@example.org', 1 FROM n"),
            QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) "
                           "SELECT SharedAppID, 1 + SharedAppID % 50000 FROM tblAppTimes")};
}
