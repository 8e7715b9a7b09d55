// The windows that read a period or a whole history, on the shop of BenchDatabase.h (QM_BENCH_SIZE
// or --size=, 1,000,000 appointments unless told), each beside a raw baseline of the same run: the
// statements it needs prepared once on a connection kept open and stepped raw.
//  - the till reconciliation of one resource and day (the window as its header click opens it,
//    and its shaped command alone);
//  - the marketing window's two audiences of a month: customers' and resources' appointments;
//  - the overlapping appointments report over the whole history;
//  - the find window's search for the surname "Smith1" from today, and with six months booked
//    ahead that search and the list without a filter;
//  - the import of a 5,000-row customer file (the baseline: the same rows inserted with one
//    prepared statement in one transaction).

#include "BenchDatabase.h"
#include "BenchMain.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/admin/windows/frmImport.h"
#include "quillmark/app.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/AppointmentLists.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/MarketingAudience.h"
#include "quillmark/sales/DESummary.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// The day of the till and the find: the shop's today; the month of the audiences: the 31 days up
// to the last booked day, booked at every size.
const QDate kDay = BenchToday();
const QDate kMonthFrom = BenchLastDay().addDays(-30);
const QDate kMonthTo = BenchLastDay();
constexpr int kResource = 5;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    static bool ready = false;
    if (!ready) {
        ready = true;
        UseBenchProgramFolder(dir.path());
        gstrDBPath = MakeBenchDatabase(dir.path() + QStringLiteral("/db.resources"));
        gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
        gblnNoHelpfulPrompts = true;
        RegisterScheduleWindows();
    }
    return dir;
}

Connection &connection()
{
    static Connection cn;
    if (cn.State() != adStateOpen) {
        folder();
        if (!cn.Open(gstrConnString)) {
            std::fprintf(stderr, "cannot open the bench database: %s\n", qPrintable(cn.LastError()));
            std::exit(1);
        }
    }
    return cn;
}

// Statements prepared once on a raw connection of their own, stepped to their end with every
// column read as text.
class RawStatements
{
public:
    explicit RawStatements(benchmark::State &state, const QString &path = QString()) : m_state(state)
    {
        folder();
        sqlite3_open_v2(QFile::encodeName(path.isEmpty() ? gstrDBPath : path).constData(), &m_db, SQLITE_OPEN_READWRITE,
                        nullptr);
        sqlite3_exec(m_db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    }
    ~RawStatements()
    {
        for (sqlite3_stmt *s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }
    sqlite3 *db() const { return m_db; }
    sqlite3_stmt *prepare(const QString &sql)
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            m_state.SkipWithError(sqlite3_errmsg(m_db));
        m_statements.push_back(s);
        return s;
    }
    // Binds texts to ?1, ?2, ... and steps to the end; the rows read.
    qint64 run(sqlite3_stmt *s, const QList<QByteArray> &values = {})
    {
        if (!s)
            return 0;
        for (int i = 0; i < values.size(); ++i)
            sqlite3_bind_text(s, i + 1, values[i].constData(), int(values[i].size()), SQLITE_STATIC);
        qint64 rows = 0;
        const int columns = sqlite3_column_count(s);
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            ++rows;
        }
        if (rc != SQLITE_DONE)
            m_state.SkipWithError(sqlite3_errmsg(m_db));
        sqlite3_reset(s);
        return rows;
    }

private:
    benchmark::State &m_state;
    sqlite3 *m_db = nullptr;
    std::vector<sqlite3_stmt *> m_statements;
};

QByteArray iso(const QDate &day)
{
    return day.toString(Qt::ISODate).toUtf8();
}

// --- the till reconciliation ---

void BM_TillReconciliationWindow(benchmark::State &state)
{
    folder();
    ScheduleLink link;
    link.resourceID = kResource;
    link.resourceName = QStringLiteral("Staff 5");
    link.date = QStringLiteral("6/1/2026");
    int sales = 0;
    for (auto _ : state) {
        Form *w = OpenScheduleWindow(QStringLiteral("frmResourceSummary"), link);
        if (!w) {
            state.SkipWithError("no window");
            return;
        }
        w->Show();
        sales = DESummary::instance().OpenRecordset(QStringLiteral("TillRecon"))->RecordCount();
        w->Unload();
    }
    state.counters["sales"] = sales;
}

void BM_TillReconciliationCommand(benchmark::State &state)
{
    folder();
    DESummary &env = DESummary::instance();
    int lines = 0;
    for (auto _ : state) {
        env.Unload();
        const ShapedRecordset *rows = env.RunShaped(QStringLiteral("TillRecon"), {kResource, kDay});
        if (!rows) {
            state.SkipWithError("the command failed");
            return;
        }
        lines = 0;
        for (int n = 0; n < rows->Parent().RecordCount(); ++n)
            lines += rows->Children(n).RecordCount();
    }
    env.Unload();
    state.counters["lines"] = lines;
}

// The window's statements raw: the sales of the day, the resource's lines of them, and the sum of
// the resource's lines of each sale.
void BM_TillReconciliationRawBaseline(benchmark::State &state)
{
    RawStatements raw(state);
    sqlite3_stmt *sales = raw.prepare(QStringLiteral(
        "SELECT tblSales.SharedAppID, tblAppResources.ResourceID, tblSales.Cash, tblSales.Cheque, tblSales.Card, "
        "tblSales.Total, tblSales.CustPaid, tblAppTimes.RealDate FROM (tblSales INNER JOIN tblAppTimes ON "
        "tblAppTimes.SharedAppID = tblSales.SharedAppID) INNER JOIN tblAppResources ON tblAppResources.SharedAppID = "
        "tblSales.SharedAppID WHERE tblAppResources.ResourceID = ?1 AND tblAppTimes.RealDate = ?2 "
        "ORDER BY tblSales.SharedAppID, tblSales.ID"));
    sqlite3_stmt *lines = raw.prepare(QStringLiteral(
        "SELECT tblCustomers.FirstName, tblCustomers.LastName, tblGS.GSTitle, tblAppSales.Price, "
        "tblAppSales.ResourceID, tblAppSales.SharedAppID FROM (tblCustomers INNER JOIN tblAppSales ON "
        "tblCustomers.ID = tblAppSales.CustomerID) INNER JOIN tblGS ON tblAppSales.ServiceID = tblGS.ID "
        "WHERE tblAppSales.ResourceID = ?1 AND tblAppSales.SharedAppID IN "
        "(SELECT SharedAppID FROM tblAppTimes WHERE RealDate = ?2) ORDER BY tblAppSales.ID"));
    sqlite3_stmt *sum =
        raw.prepare(QStringLiteral("SELECT SUM(Price) FROM tblAppSales WHERE SharedAppID = ?1 AND ResourceID = ?2"));
    const QByteArray resource = QByteArray::number(kResource), day = iso(kDay);
    for (auto _ : state) {
        raw.run(sales, {resource, day});
        raw.run(lines, {resource, day});
        // One sum per sale, as the window marks them.
        sqlite3_bind_text(sales, 1, resource.constData(), int(resource.size()), SQLITE_STATIC);
        sqlite3_bind_text(sales, 2, day.constData(), int(day.size()), SQLITE_STATIC);
        while (sqlite3_step(sales) == SQLITE_ROW)
            raw.run(sum, {QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(sales, 0))), resource});
        sqlite3_reset(sales);
    }
}

// --- the marketing audiences of a month ---

void BM_MarketingCustomersAppointmentsOfAMonth(benchmark::State &state)
{
    Connection &cn = connection();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = MarketingAudience::CustomerAppointments(cn, kMonthFrom, kMonthTo, false).value().size();
    state.counters["rows"] = double(rows);
}

void BM_MarketingCustomersAppointmentsRawBaseline(benchmark::State &state)
{
    RawStatements raw(state);
    sqlite3_stmt *s = raw.prepare(QStringLiteral(
        "SELECT CustomerID, SharedAppID, FirstName, LastName, Email, Mobile FROM qryMarketingCustPeriod q "
        "WHERE q.\"Date\" BETWEEN ?1 AND ?2 AND COALESCE(NoMail, 0) = 0 "
        "AND (SELECT Type FROM tblAppTimes t WHERE t.SharedAppID = q.SharedAppID LIMIT 1) = 1 "
        "GROUP BY SharedAppID, CustomerID, FirstName, LastName, Email, Mobile ORDER BY FirstName"));
    qint64 rows = 0;
    for (auto _ : state)
        rows = raw.run(s, {iso(kMonthFrom), iso(kMonthTo)});
    state.counters["rows"] = double(rows);
}

void BM_MarketingResourcesAppointmentsOfAMonth(benchmark::State &state)
{
    Connection &cn = connection();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = MarketingAudience::ResourceAppointments(cn, kMonthFrom, kMonthTo).value().size();
    state.counters["rows"] = double(rows);
}

void BM_MarketingResourcesAppointmentsRawBaseline(benchmark::State &state)
{
    RawStatements raw(state);
    sqlite3_stmt *s = raw.prepare(QStringLiteral(
        "SELECT DISTINCT ResourceID, SharedAppID, FirstName, LastName, Email, Mobile FROM qryAll "
        "WHERE RealDate BETWEEN ?1 AND ?2"));
    qint64 rows = 0;
    for (auto _ : state)
        rows = raw.run(s, {iso(kMonthFrom), iso(kMonthTo)});
    state.counters["rows"] = double(rows);
}

// --- the overlapping appointments report ---

void BM_OverlappingAppointments(benchmark::State &state)
{
    Connection &cn = connection();
    qsizetype pairs = 0;
    for (auto _ : state)
        pairs = AppointmentLists::IdenticalBookings(cn).value().size();
    state.counters["pairs"] = double(pairs);
}

// The rows the report has to read, raw: every timed row with its resources, along the day index.
void BM_OverlappingAppointmentsRawBaseline(benchmark::State &state)
{
    RawStatements raw(state);
    sqlite3_stmt *s = raw.prepare(QStringLiteral(
        "SELECT tblAppTimes.RealDate, tblAppTimes.TimeStamp, tblAppTimes.Duration, tblAppTimes.SharedAppID, "
        "tblAppResources.ResourceID FROM tblAppTimes CROSS JOIN tblAppResources "
        "ON tblAppResources.SharedAppID = tblAppTimes.SharedAppID WHERE tblAppTimes.TimeStamp IS NOT NULL "
        "ORDER BY tblAppTimes.RealDate, tblAppTimes.TimeStamp, tblAppTimes.Duration, tblAppTimes.SharedAppID"));
    qint64 rows = 0;
    for (auto _ : state)
        rows = raw.run(s);
    state.counters["rows"] = double(rows);
}

// --- the find window ---

// The find window's two reads, appointments and walk-in sales, as it makes them; the rows read.
int findFromToday(benchmark::State &state, Connection &cn, const QString &surname)
{
    const AppointmentLists::Query q = AppointmentLists::FutureApps(QString(), surname, QString(), kDay);
    auto found = cn.OpenRecordset(q.sql, q.params);
    const auto walkins = AppointmentLists::WalkinsFrom(cn, kDay, QString());
    if (!found || !walkins) {
        state.SkipWithError("the search failed");
        return 0;
    }
    return found->RecordCount() + int(walkins->size());
}

// The same two statements prepared once and stepped raw.
void findFromTodayRaw(benchmark::State &state, const QString &path, const QString &surname)
{
    RawStatements raw(state, path);
    const AppointmentLists::Query q = AppointmentLists::FutureApps(QString(), surname, QString(), kDay);
    sqlite3_stmt *s = raw.prepare(q.sql);
    sqlite3_stmt *walkins = raw.prepare(QStringLiteral("SELECT SharedAppID, DisplayName, Type, Duration, RealDate "
                                                       "FROM qryWalkins WHERE RealDate >= ?1 ORDER BY RealDate, Duration DESC"));
    QList<QByteArray> values;
    for (const QVariant &v : q.params)
        values << (v.typeId() == QMetaType::QDate ? iso(v.toDate()) : v.toString().toUtf8());
    qint64 rows = 0;
    for (auto _ : state)
        rows = raw.run(s, values) + raw.run(walkins, {iso(kDay)});
    state.counters["rows"] = double(rows);
}

// The find window's search timed on `cn`.
void timeFind(benchmark::State &state, Connection &cn, const QString &surname)
{
    int rows = 0;
    for (auto _ : state)
        rows = findFromToday(state, cn, surname);
    state.counters["rows"] = rows;
}

void BM_FindBySurnameFromToday(benchmark::State &state)
{
    timeFind(state, connection(), QStringLiteral("Smith1"));
}

void BM_FindBySurnameRawBaseline(benchmark::State &state)
{
    findFromTodayRaw(state, gstrDBPath, QStringLiteral("Smith1"));
}

// --- the find window with six months booked ahead ---

// The shop booked six months ahead: the bookings of the 170 days before today again, 184 days
// later (from the day after the last booked one), under ids of their own.
QString sixMonthsAhead()
{
    static const QString path = [] {
        // The rows of `table` (t the time row, o the row itself) of the days copied.
        auto copied = [](const char *table) {
            return QStringLiteral(
                       "FROM tblAppTimes t%1 WHERE t.RealDate BETWEEN '%2' AND '%3' AND t.SharedAppID < %4%5")
                .arg(table ? QStringLiteral(", %1 o").arg(QLatin1String(table)) : QString(),
                     BenchToday().addDays(-170).toString(Qt::ISODate), BenchToday().addDays(-1).toString(Qt::ISODate))
                .arg(BenchShop::FreeID)
                .arg(table ? QStringLiteral(" AND o.SharedAppID = t.SharedAppID") : QString());
        };
        const QString id = QString::number(BenchShop::FreeID) + QStringLiteral(" + t.SharedAppID");
        return MakeBenchDatabase(
            folder().path() + QStringLiteral("/six months.resources"),
            {QStringLiteral("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type, "
                            "ReminderColor) SELECT %1, date(t.RealDate, '+184 days'), date(t.RealDate, '+184 days'), "
                            "t.TimeStamp, t.Duration, t.Type, t.ReminderColor %2")
                 .arg(id, copied(nullptr)),
             QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) SELECT %1, o.ResourceID %2")
                 .arg(id, copied("tblAppResources")),
             QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) SELECT %1, o.CustomerID %2")
                 .arg(id, copied("tblAppCustomers"))});
    }();
    return path;
}

Connection &sixMonthsConnection()
{
    static Connection cn;
    if (cn.State() != adStateOpen && !cn.OpenFile(sixMonthsAhead())) {
        std::fprintf(stderr, "cannot open the bench database: %s\n", qPrintable(cn.LastError()));
        std::exit(1);
    }
    return cn;
}

void BM_FindBySurnameSixMonthsAhead(benchmark::State &state)
{
    timeFind(state, sixMonthsConnection(), QStringLiteral("Smith1"));
}

void BM_FindBySurnameSixMonthsAheadRawBaseline(benchmark::State &state)
{
    findFromTodayRaw(state, sixMonthsAhead(), QStringLiteral("Smith1"));
}

void BM_FindListWithoutFilterSixMonthsAhead(benchmark::State &state)
{
    timeFind(state, sixMonthsConnection(), QString());
}

void BM_FindListWithoutFilterSixMonthsAheadRawBaseline(benchmark::State &state)
{
    findFromTodayRaw(state, sixMonthsAhead(), QString());
}

// --- the import of a customer file ---

constexpr int kImportRows = 5000;

QString importFile()
{
    static QString path;
    if (path.isEmpty()) {
        path = folder().path() + QStringLiteral("/customers.csv");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("FirstName,LastName,Mobile,Email\r\n");
        for (int i = 0; i < kImportRows; ++i)
            file.write(QStringLiteral("Imported%1,Family%2,04%3,imported%1@example.org\r\n")
                           .arg(i)
                           .arg(i % 397)
                           .arg(30000000 + i)
                           .toUtf8());
    }
    return path;
}

void BM_ImportOf5000Customers(benchmark::State &state)
{
    folder();
    const QString path = importFile();
    frmImport &w = frmImport::loaded();
    w.OptType[0]->click();
    CommDlgOpen::setOpenDialogForTests([path](const QString &, const QStringList &) { return path; });
    w.cmdFind->click();
    {
        MsgBoxScript script;
        for (const char *column : {"FirstName", "LastName", "Mobile", "Email"})
            script.expect(QStringLiteral("matchs ") + QLatin1String(column), vbYes);
        for (int c = 0; c < 4; ++c) {
            w.Grid->setCol(c);
            w.Grid_Click();
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        w.chkReplicate_Click(); // the file's rows into the grid again
        MsgBoxScript script;
        script.expect(QStringLiteral("Customers Import was successful."), vbOK);
        state.ResumeTiming();
        w.cmdOK->click();
    }
    state.counters["rows"] = kImportRows;
    w.Unload();
}

void BM_ImportOf5000CustomersRawBaseline(benchmark::State &state)
{
    RawStatements raw(state);
    sqlite3_stmt *insert = raw.prepare(
        QStringLiteral("INSERT INTO tblCustomers (FirstName, LastName, Mobile, Email, Attachments) VALUES (?1, ?2, ?3, ?4, ' ')"));
    for (auto _ : state) {
        sqlite3_exec(raw.db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < kImportRows; ++i)
            raw.run(insert, {QByteArray("Raw") + QByteArray::number(i), QByteArray("Family") + QByteArray::number(i % 397),
                             QByteArray("04") + QByteArray::number(30000000 + i),
                             QByteArray("raw") + QByteArray::number(i) + "@example.org"});
        sqlite3_exec(raw.db(), "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["rows"] = kImportRows;
}

#define QM_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
QM_BENCH(BM_TillReconciliationWindow);
QM_BENCH(BM_TillReconciliationCommand);
QM_BENCH(BM_TillReconciliationRawBaseline);
QM_BENCH(BM_MarketingCustomersAppointmentsOfAMonth);
QM_BENCH(BM_MarketingCustomersAppointmentsRawBaseline);
QM_BENCH(BM_MarketingResourcesAppointmentsOfAMonth);
QM_BENCH(BM_MarketingResourcesAppointmentsRawBaseline);
QM_BENCH(BM_OverlappingAppointments);
QM_BENCH(BM_OverlappingAppointmentsRawBaseline);
QM_BENCH(BM_FindBySurnameFromToday);
QM_BENCH(BM_FindBySurnameRawBaseline);
QM_BENCH(BM_FindBySurnameSixMonthsAhead);
QM_BENCH(BM_FindBySurnameSixMonthsAheadRawBaseline);
QM_BENCH(BM_FindListWithoutFilterSixMonthsAhead);
QM_BENCH(BM_FindListWithoutFilterSixMonthsAheadRawBaseline);
QM_BENCH(BM_ImportOf5000Customers);
QM_BENCH(BM_ImportOf5000CustomersRawBaseline);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
