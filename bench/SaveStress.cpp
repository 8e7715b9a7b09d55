// Several programs saving appointments into one database file at once, as several PCs do:
//     bench_save_stress [--kill] [--size=N] [writers (8)] [saves each (1000)] [days (40)]
// First one writer alone makes the single-writer baseline on a fresh copy of the benchmark
// database; then the writers (appointment_saver beside this program) book random, overlapping
// slots of the days after the shop's last booked one on another fresh copy, with the program's
// own timeouts, answering every conflict question No. With --kill each of them is killed with SIGKILL at a random moment of its run. Then the file
// is checked: no save failed, no id reported twice or on two time rows, every reported save is
// there with all its rows, no appointment half written, no two bookings of a resource overlap,
// PRAGMA integrity_check ok. Prints the counts and the p50/p99/max latency of a save (from its id
// reserved to its rows written) for both runs; exits 1 when a check fails.

#include "BenchDatabase.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Run
{
    int saved = 0;
    int declined = 0;      // a conflict found before the write
    int declinedAgain = 0; // a conflict that appeared while saving, caught inside the write
    int failed = 0;
    int twice = 0;
    QSet<qint64> reported;
    QSet<qint64> declinedIds;
    std::vector<qint64> latencies; // of the saves, in milliseconds
    double seconds = 0;
};

Run runWriters(const QString &saver, const QString &path, int writers, int saves, const QString &days, bool kill)
{
    Run run;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> running;
    for (int w = 0; w < writers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->start(saver, {path, QString::number(saves), QString::number(w), days,
                         BenchLastDay().addDays(1).toString(Qt::ISODate)});
        if (!p->waitForStarted()) {
            std::fprintf(stderr, "cannot start %s\n", qPrintable(saver));
            std::exit(1);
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
    for (auto &p : running) {
        p->waitForFinished(-1);
        for (const QByteArray &line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (line.startsWith("failed")) {
                std::printf("%s\n", line.constData());
                ++run.failed;
                continue;
            }
            const bool declined = line.startsWith("declined ");
            if (declined ? parts.size() < 3 : parts.size() != 2)
                continue; // empty, or a line cut by the kill
            const qint64 id = parts.at(declined ? 1 : 0).toLongLong();
            if (declined) {
                // The id went back, so a later entry may reserve it again.
                run.declinedIds.insert(id);
                ++(parts.size() > 3 ? run.declinedAgain : run.declined);
                continue;
            }
            if (run.reported.contains(id)) {
                std::printf("id %lld reported twice\n", static_cast<long long>(id));
                ++run.twice;
            }
            run.reported.insert(id);
            ++run.saved;
            run.latencies.push_back(parts.at(1).toLongLong());
        }
        if (!kill && (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)) {
            std::printf("a writer ended with %d: %s\n", p->exitCode(), p->readAllStandardError().constData());
            ++run.failed;
        }
    }
    run.seconds = clock.elapsed() / 1000.0;
    return run;
}

qint64 percentile(std::vector<qint64> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(p * double(values.size() - 1) + 0.5);
    return values.at(std::min(rank, values.size() - 1));
}

void print(const char *name, const Run &run)
{
    // What the writers reported; killed ones made fewer attempts than asked.
    const int attempts = run.saved + run.declined + run.declinedAgain + run.failed;
    std::printf("%s: %d attempts, %d saved, %d declined before the write, %d declined inside it, %d failed, "
                "%.1f saves/s; latency p50 %lld ms, p99 %lld ms, max %lld ms\n",
                name, attempts, run.saved, run.declined, run.declinedAgain, run.failed, run.saved / run.seconds,
                static_cast<long long>(percentile(run.latencies, 0.50)),
                static_cast<long long>(percentile(run.latencies, 0.99)),
                static_cast<long long>(percentile(run.latencies, 1.0)));
}

// The faults the file shows after a run; `before` is the largest id of the fresh copy.
int checkFile(const QString &path, qint64 before, const Run &run, bool killed)
{
    Connection db;
    if (!db.Open(Connection::ConnectionStringFor(path))) {
        std::printf("cannot open the database: %s\n", qPrintable(db.LastError()));
        return 1;
    }
    int faults = 0;
    const auto count = [&](const QString &sql, const QVariantList &params = {}) {
        return db.ScalarValue(sql, params).toInt();
    };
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
    // Lost: a save reported but not whole; a declined entry that kept a row.
    int lost = 0;
    int leftBehind = 0;
    const auto rows = [&](const char *table, qint64 id) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SharedAppID = ?").arg(QLatin1String(table)), {id});
    };
    for (qint64 id : run.reported) {
        const int dated =
            count(QStringLiteral("SELECT COUNT(*) FROM tblAppTimes WHERE SharedAppID = ? AND RealDate IS NOT NULL"), {id});
        if (dated != 1 || rows("tblAppResources", id) != 2 || rows("tblAppCustomers", id) != 2
            || rows("tblAppType", id) != 1 || rows("tblAppTasks", id) != 1 || rows("tblAttachments", id) != 1)
            ++lost;
    }
    for (qint64 id : run.declinedIds) {
        // Unless a later entry took the id again, nothing of a declined entry stays (a killed
        // writer may have saved under it without saying so).
        if (!killed && !run.reported.contains(id)
            && count(QStringLiteral("SELECT COUNT(*) FROM tblAppTimes WHERE SharedAppID = ? AND RealDate IS NOT NULL"),
                     {id})
                       + rows("tblAppResources", id) + rows("tblAppTasks", id)
                   > 0)
            ++leftBehind;
    }
    if (lost > 0) {
        std::printf("%d saved appointments lost or not whole\n", lost);
        ++faults;
    }
    if (leftBehind > 0) {
        std::printf("%d declined entries kept rows\n", leftBehind);
        ++faults;
    }
    // Half written: a new dated time row without all its rows, or rows without a dated time row.
    const int half =
        count(QStringLiteral("SELECT COUNT(*) FROM tblAppTimes t WHERE t.SharedAppID > ? AND t.RealDate IS NOT NULL "
                             "AND ((SELECT COUNT(*) FROM tblAppResources r WHERE r.SharedAppID = t.SharedAppID) <> 2 "
                             "OR (SELECT COUNT(*) FROM tblAppCustomers c WHERE c.SharedAppID = t.SharedAppID) <> 2 "
                             "OR (SELECT COUNT(*) FROM tblAppTasks k WHERE k.SharedAppID = t.SharedAppID) <> 1)"),
              {before})
        + count(QStringLiteral("SELECT COUNT(*) FROM tblAppTasks k WHERE k.SharedAppID > ? AND NOT EXISTS "
                               "(SELECT 1 FROM tblAppTimes t WHERE t.SharedAppID = k.SharedAppID "
                               "AND t.RealDate IS NOT NULL)"),
                {before});
    if (half > 0) {
        std::printf("%d appointments half written\n", half);
        ++faults;
    }
    // Double bookings: two appointments of one resource whose times overlap on the same day.
    const int overlapping = count(
        QStringLiteral("SELECT COUNT(*) FROM tblAppTimes a JOIN tblAppTimes b ON b.RealDate = a.RealDate "
                       "AND b.SharedAppID < a.SharedAppID "
                       "WHERE a.SharedAppID > ? AND a.RealDate IS NOT NULL "
                       "AND b.TimeStamp < a.Duration AND b.Duration > a.TimeStamp "
                       "AND EXISTS (SELECT 1 FROM tblAppResources ra JOIN tblAppResources rb "
                       "ON rb.ResourceID = ra.ResourceID AND rb.SharedAppID = b.SharedAppID "
                       "WHERE ra.SharedAppID = a.SharedAppID)"),
        {before});
    if (overlapping > 0) {
        std::printf("%d overlapping bookings\n", overlapping);
        ++faults;
    }
    return faults;
}

} // namespace

int main(int argc, char **argv)
{
    TakeBenchSizeArgument(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool kill = args.removeAll(QStringLiteral("--kill")) > 0;
    const int writers = args.value(0, QStringLiteral("8")).toInt();
    const int saves = args.value(1, QStringLiteral("1000")).toInt();
    const QString days = args.value(2, QStringLiteral("40"));
    const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/appointment_saver");

    QTemporaryDir dir;
    const auto freshCopy = [&](const char *name, qint64 *before) {
        const QString path = MakeBenchDatabase(dir.path() + QLatin1Char('/') + QLatin1String(name));
        Connection db;
        if (!db.Open(Connection::ConnectionStringFor(path)))
            std::exit(1);
        *before = db.ScalarValue(QStringLiteral("SELECT MAX(SharedAppID) FROM tblAppTimes")).toLongLong();
        return path;
    };

    qint64 before = 0;
    const QString alonePath = freshCopy("alone.resources", &before);
    const Run alone = runWriters(saver, alonePath, 1, saves, days, false);
    const int aloneFaults = checkFile(alonePath, before, alone, false);
    print("1 writer (baseline)", alone);

    const QString path = freshCopy("db.resources", &before);
    const Run many = runWriters(saver, path, writers, saves, days, kill);
    int faults = checkFile(path, before, many, kill) + aloneFaults;
    if (many.failed + alone.failed > 0)
        ++faults;
    if (many.twice + alone.twice > 0)
        ++faults;
    char name[64];
    std::snprintf(name, sizeof name, "%d writers%s", writers, kill ? " (killed)" : "");
    print(name, many);
    std::printf("%s\n", faults == 0 ? "all checks passed" : "CHECKS FAILED");
    return faults == 0 ? 0 : 1;
}
