// Several programs saving appointments into one database file at once, as several PCs do:
//     bench_save_stress [--kill] [--size=N] [writers (8)] [saves each (1000)]
// starts the writers (appointment_saver beside this program) on a fresh copy of the benchmark
// database, waits for them (or, with --kill, kills each with SIGKILL at a random moment of its
// run), then checks the file: no SharedAppID on two time rows, every save a writer reported is
// there with all its rows, no appointment half written, PRAGMA integrity_check ok. Prints the
// saves per second and the slowest save; exits 1 when a check fails.

#include "BenchDatabase.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    TakeBenchSizeArgument(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool kill = args.removeAll(QStringLiteral("--kill")) > 0;
    const int writers = args.value(0, QStringLiteral("8")).toInt();
    const int saves = args.value(1, QStringLiteral("1000")).toInt();
    const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/appointment_saver");

    QTemporaryDir dir;
    const QString path = MakeBenchDatabase(dir.path() + QStringLiteral("/db.resources"));
    Connection db;
    if (!db.Open(Connection::ConnectionStringFor(path)))
        return 1;
    const qint64 before = db.ScalarValue(QStringLiteral("SELECT MAX(SharedAppID) FROM tblAppTimes")).toLongLong();
    db.Close();

    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int w = 0; w < writers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->start(saver, {path, QString::number(saves), QString::number(w)});
        if (!p->waitForStarted()) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(saver));
            return 1;
        }
        running.push_back(std::move(p));
    }
    if (kill) {
        // Each writer dies at a random moment, most of them in the middle of a save.
        for (auto &p : running) {
            QThread::msleep(QRandomGenerator::global()->bounded(200, 1500));
            p->kill();
        }
    }
    QSet<qint64> reported;
    qint64 slowest = 0;
    int failed = 0;
    for (auto &p : running) {
        p->waitForFinished(-1);
        for (const QByteArray &line : p->readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            if (line.startsWith("failed")) {
                ++failed;
                continue;
            }
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue; // a line cut by the kill
            if (reported.contains(parts.at(0).toLongLong()))
                std::printf("id %s reported twice\n", parts.at(0).constData());
            reported.insert(parts.at(0).toLongLong());
            slowest = qMax(slowest, parts.at(1).toLongLong());
        }
    }
    const double seconds = clock.elapsed() / 1000.0;

    if (!db.Open(Connection::ConnectionStringFor(path)))
        return 1;
    int faults = 0;
    const auto count = [&](const QString &sql) { return db.ScalarValue(sql).toInt(); };
    const QString integrity = db.ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok")) {
        std::printf("integrity_check: %s\n", qPrintable(integrity));
        ++faults;
    }
    const int shared = count(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT SharedAppID FROM tblAppTimes GROUP BY SharedAppID HAVING COUNT(*) > 1)"));
    if (shared > 0) {
        std::printf("%d SharedAppIDs on two time rows\n", shared);
        ++faults;
    }
    for (qint64 id : reported) {
        const QString where = QStringLiteral(" WHERE SharedAppID = %1").arg(id);
        if (count(QStringLiteral("SELECT COUNT(*) FROM tblAppTimes") + where
                  + QStringLiteral(" AND RealDate IS NOT NULL"))
                != 1
            || count(QStringLiteral("SELECT COUNT(*) FROM tblAppResources") + where) != 2
            || count(QStringLiteral("SELECT COUNT(*) FROM tblAppCustomers") + where) != 2
            || count(QStringLiteral("SELECT COUNT(*) FROM tblAppTasks") + where) != 1) {
            std::printf("saved appointment %lld is not whole\n", static_cast<long long>(id));
            ++faults;
        }
    }
    // Half written: a new dated time row without all its rows, or rows without a time row.
    const int half =
        count(QStringLiteral("SELECT COUNT(*) FROM tblAppTimes t WHERE t.SharedAppID > %1 AND t.RealDate IS NOT NULL "
                             "AND ((SELECT COUNT(*) FROM tblAppResources r WHERE r.SharedAppID = t.SharedAppID) <> 2 "
                             "OR (SELECT COUNT(*) FROM tblAppTasks k WHERE k.SharedAppID = t.SharedAppID) <> 1)")
                  .arg(before))
        + count(QStringLiteral("SELECT COUNT(*) FROM tblAppTasks k WHERE k.SharedAppID > %1 AND NOT EXISTS "
                               "(SELECT 1 FROM tblAppTimes t WHERE t.SharedAppID = k.SharedAppID "
                               "AND t.RealDate IS NOT NULL)")
                    .arg(before));
    if (half > 0) {
        std::printf("%d appointments half written\n", half);
        ++faults;
    }
    std::printf("%d writers x %d saves%s: %d saved, %d failed, %.1f saves/s, slowest save %lld ms, %s\n", writers,
                saves, kill ? " (killed)" : "", int(reported.size()), failed, reported.size() / seconds,
                static_cast<long long>(slowest), faults == 0 ? "all checks passed" : "CHECKS FAILED");
    return faults == 0 ? 0 : 1;
}
