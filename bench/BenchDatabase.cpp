#include "BenchDatabase.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "quillmark/core/Schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

qint64 g_sizeArgument = 0;

[[noreturn]] void fail(const char *what, const QString &why)
{
    std::fprintf(stderr, "cannot %s the bench database: %s\n", what, qPrintable(why));
    std::exit(1);
}

qint64 parseSize(const QString &text)
{
    const auto m = QRegularExpression(QStringLiteral("^\\s*(\\d+)\\s*([kKmM]?)\\s*$")).match(text);
    if (!m.hasMatch())
        return 0;
    qint64 n = m.captured(1).toLongLong();
    if (m.captured(2).compare(QLatin1String("k"), Qt::CaseInsensitive) == 0)
        n *= 1000;
    else if (m.captured(2).compare(QLatin1String("m"), Qt::CaseInsensitive) == 0)
        n *= 1000000;
    return n;
}

// The statements that book the shop, for `n` appointments. Appointment k (0 to n - 1, in the
// order of their days) sits at slot p = k + the slots left free on the earliest day; its day is
// p / 274 days after the first, its resource r and place j in that resource's day follow from
// p % 274. A resource's j-th booking starts at 8:00 + (r % 4) quarter hours + j * 40 minutes
// rounded down to the quarter hour and lasts until its next one starts.
QStringList shopFill(qint64 n)
{
    const qint64 perDay = BenchShop::AppointmentsPerDay;
    const qint64 days = (n + perDay - 1) / perDay;
    const qint64 skipped = days * perDay - n;
    const QString first = BenchFirstDay(n).toString(Qt::ISODate);
    // The columns every statement derives from k.
    const QString slot = QStringLiteral(
                             "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < %1), "
                             "s(k, d, r, j) AS (SELECT k, (k + %2) / %3, ((k + %2) % %3) % 20 + 1, "
                             "((k + %2) % %3) / 20 FROM n), "
                             "b(k, id, day, r, s, f, c) AS (SELECT k, k + 1, date('%4', '+' || d || ' days'), r, "
                             "480 + (r % 4) * 15 + (j * 40 / 15) * 15, 480 + (r % 4) * 15 + ((j + 1) * 40 / 15) * 15, "
                             "2 + (k * 7919) % %5 FROM s ")
                             .arg(n - 1)
                             .arg(skipped)
                             .arg(perDay)
                             .arg(first)
                             .arg(BenchShop::Customers);
    // The bookings with their doubles (same resource, day and times, another customer).
    const QString bookings = slot
                             + QStringLiteral("UNION ALL SELECT k, %1 + k / 2740, date('%2', '+' || d || ' days'), r, "
                                              "480 + (r % 4) * 15 + (j * 40 / 15) * 15, "
                                              "480 + (r % 4) * 15 + ((j + 1) * 40 / 15) * 15, "
                                              "2 + (k * 31) % %3 FROM s WHERE k % 2740 = 137) ")
                                   .arg(n + 1)
                                   .arg(first)
                                   .arg(BenchShop::Customers);
    const QString hhmm = QStringLiteral("printf('%02d:%02d:00', %1 / 60, %1 % 60)");
    return {
        QStringLiteral("UPDATE tblEmployees SET FirstName = 'Staff1', LastName = 'Member1', DisplayName = 'Staff 1', "
                       "Active = 1, OrderID = 1 WHERE ID = 1"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                       "INSERT INTO tblEmployees (ID, Title, FirstName, LastName, DisplayName, Email, Mobile, Active, "
                       "OrderID) SELECT i, 1 + i % 8, 'Staff' || i, 'Member' || i, 'Staff ' || i, "
                       "'staff' || i || '@example.org', '04' || (20000000 + i), 1, i FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Mobile, Email, Active) "
                       "SELECT i, 1 + i % 8, 'First' || (i % 3000), "
                       "substr('SmithJonesBrownTaylorWilsonDaviesEvansThomasJohnsonRoberts', 1 + (i % 10) * 5, 5) "
                       "|| (i % 997), '04' || (10000000 + i), 'c' || i || '@example.org', 1 FROM n")
            .arg(BenchShop::Customers + 1),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 11) "
                       "INSERT INTO tblGS (ID, GSTitle, GSPrice, GSTime, Active) "
                       "SELECT i, 'Service ' || i, 20 + i * 5.5, '0:30', 1 FROM n"),
        bookings
            + QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type, "
                             "ReminderColor) SELECT id, day, day, %1, %2, 1, CASE WHEN k % 3 = 0 THEN 255 ELSE 0 END "
                             "FROM b ORDER BY id")
                  .arg(hhmm.arg(QStringLiteral("s")), hhmm.arg(QStringLiteral("f"))),
        bookings + QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) SELECT id, r FROM b ORDER BY id"),
        bookings + QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) SELECT id, c FROM b ORDER BY id"),
        bookings
            + QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) "
                             "SELECT id, r, c, 2 + k % 10, 20 + (2 + k % 10) * 5.5 FROM b ORDER BY id"),
        bookings
            + QStringLiteral("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) "
                             "SELECT id, CASE k % 3 WHEN 0 THEN p ELSE 0 END, CASE k % 3 WHEN 2 THEN p ELSE 0 END, "
                             "CASE k % 3 WHEN 1 THEN p ELSE 0 END, p, k % 17 <> 0 "
                             "FROM (SELECT *, 20 + (2 + k % 10) * 5.5 AS p FROM b) ORDER BY id"),
        bookings
            + QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) "
                             "SELECT id, -1, 'Note for booking ' || id FROM b WHERE k % 4 = 0 ORDER BY id"),
    };
}

// The schema as the template makes it: a change of a table, an index or a saved query makes a
// new shop.
QByteArray schemaOf(Connection &c)
{
    return c.ScalarValue(QStringLiteral("SELECT group_concat(type || name || coalesce(sql, ''), ';') FROM "
                                        "(SELECT * FROM sqlite_master ORDER BY name)"))
        .toString()
        .toUtf8();
}

void run(Connection &c, const QStringList &statements)
{
    for (const QString &sql : statements)
        if (!c.Execute(sql))
            fail("fill", c.LastError() + QStringLiteral("\n") + sql.left(300));
}

} // namespace

QDate BenchToday()
{
    return QDate(2026, 6, 1);
}

QDate BenchLastDay()
{
    return BenchToday().addDays(13);
}

QDate BenchFirstDay(qint64 appointments)
{
    const qint64 days = (appointments + BenchShop::AppointmentsPerDay - 1) / BenchShop::AppointmentsPerDay;
    return BenchLastDay().addDays(1 - days);
}

QDate BenchDay(qint64 n)
{
    const QDate first = BenchFirstDay(BenchSize());
    return first.addDays(n % (first.daysTo(BenchLastDay()) + 1));
}

void UseBenchProgramFolder(const QString &folder)
{
    qputenv("QUILLMARK_PROGRAM_FOLDER", folder.toUtf8());
    qputenv("QUILLMARK_REGISTRY", (folder + QStringLiteral("/registry.json")).toUtf8());
}

qint64 BenchSize()
{
    if (g_sizeArgument > 0)
        return g_sizeArgument;
    const qint64 fromEnvironment = parseSize(qEnvironmentVariable("QM_BENCH_SIZE"));
    return fromEnvironment > 0 ? fromEnvironment : 1000000;
}

void TakeBenchSizeArgument(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--size=", 7) == 0) {
            g_sizeArgument = parseSize(QString::fromLocal8Bit(argv[i] + 7));
            if (g_sizeArgument <= 0)
                fail("size", QString::fromLocal8Bit(argv[i]));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
}

QString MakeBenchDatabase(const QString &path, const QStringList &extraFill, qint64 appointments)
{
    SetPasswordHashCost(PasswordHashCost::FastForTests);
    Schema::CreateOptions options;
    options.adminUserName = QStringLiteral("admin");
    options.adminPasswordHash = HashPassword(QStringLiteral("admin"));
    QString error;
    QFile::remove(path);
    if (!Schema::createDatabase(path, options, &error))
        fail("create", error);

    const QStringList fill = shopFill(appointments);
    QByteArray key;
    {
        Connection c;
        if (!c.OpenFile(path))
            fail("open", c.LastError());
        key = schemaOf(c) + fill.join(QLatin1Char('\n')).toUtf8();
    }
    Connection::ReleaseKeptConnections();
    const QString folder = QStringLiteral(QM_BENCH_DATA);
    QDir().mkpath(folder);
    const QString cached = folder + QStringLiteral("/shop-%1-%2.resources")
                                        .arg(appointments)
                                        .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Md5)
                                                                     .toHex()
                                                                     .left(12)));
    if (QFile::exists(cached)) {
        QFile::remove(path);
        if (!QFile::copy(cached, path))
            fail("copy", cached + QStringLiteral(" (is the disk full?)"));
    } else {
        std::fprintf(stderr, "building the shop of %lld appointments (kept in %s)\n", appointments,
                     qPrintable(cached));
        Connection c;
        if (!c.OpenFile(path))
            fail("open", c.LastError());
        run(c, QStringList{QStringLiteral("BEGIN")} + fill + QStringList{QStringLiteral("COMMIT")});
        c.Close();
        Connection::ReleaseKeptConnections();
        // Shops of this size made for an older schema are no use any more: room for the new one.
        for (const QString &old : QDir(folder).entryList({QStringLiteral("shop-%1-*.resources").arg(appointments)}))
            QFile::remove(folder + QLatin1Char('/') + old);
        // Put in place whole, so that a bench started beside this one never takes half a file.
        const QString partial = cached + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
        QFile::remove(partial);
        if (!QFile::copy(path, partial) || !QFile::rename(partial, cached))
            QFile::remove(partial);
    }
    if (!extraFill.isEmpty()) {
        Connection c;
        if (!c.OpenFile(path))
            fail("open", c.LastError());
        run(c, QStringList{QStringLiteral("BEGIN")} + extraFill + QStringList{QStringLiteral("COMMIT")});
    }
    Connection::ReleaseKeptConnections();
    return path;
}
