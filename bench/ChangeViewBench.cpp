// The main window's redraw of one day with 20 resources on a database of 200,000 appointments
// over two years: the grid rebuilt, the day drawn, the side panes and the time line refreshed.
// A second run redraws a day of 300 appointments with their boxes: 15 half hours for each of the
// 20 resources, every third with a reminder colour and every fifth unpaid.

#include "BenchDatabase.h"

#include "platform/db/Connection.h"
#include "platform/media/WaveOut.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

QString makeDatabase(const QString &folder)
{
    // On top of the busy two years: a day of exactly 300 boxes, every third with a reminder colour,
    // every fifth unpaid.
    return MakeBenchDatabase(
        folder + QStringLiteral("/db.resources"),
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                        "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, "
                        "ReminderColor, Type) SELECT 300000 + i, '2026-06-15', '2026-06-15', "
                        "time('08:00:00', '+' || (i / 20 * 30) || ' minutes'), "
                        "time('08:30:00', '+' || (i / 20 * 30) || ' minutes'), "
                        "CASE WHEN i % 3 = 0 THEN 255 ELSE 0 END, 1 FROM n"),
         QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) "
                        "SELECT SharedAppID, 1 + SharedAppID % 20 FROM tblAppTimes WHERE SharedAppID >= 300000"),
         QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) "
                        "SELECT SharedAppID, SharedAppID % 5 <> 0 FROM tblAppTimes WHERE SharedAppID >= 300000")});
}

void redrawDay(benchmark::State &state, const QDate &day)
{
    static QTemporaryDir dir;
    static bool ready = false;
    if (!ready) {
        qputenv("QUILLMARK_PROGRAM_FOLDER", dir.path().toUtf8());
        qputenv("QUILLMARK_REGISTRY", (dir.path() + QStringLiteral("/registry.json")).toUtf8());
        gstrDBPath = makeDatabase(dir.path());
        gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
        DayStartHour = 8;
        DayFinishHour = 18;
        SlotsPerHour = 4;
        CellHeight = 240;
        CellWidth = 1935;
        gstrSkin = QStringLiteral("Blue");
        gblnNoHelpfulPrompts = true;
        // A machine without a sound card would stop the start-up at the sound advice.
        setWaveOutDeviceCountForTests(1);
        // The two highlighted toolbar pictures the start-up loads.
        QDir().mkpath(dir.path() + QStringLiteral("/Skins/Blue"));
        QImage picture(85, 32, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        for (const char *name : {"1Customers.gif", "1Day.gif"})
            picture.save(dir.path() + QStringLiteral("/Skins/Blue/") + QLatin1String(name), "PNG");
        ready = true;
    }
    frmMain &w = frmMain::loaded();
    w.Calendar->setSelectedDate(day);
    for (auto _ : state) {
        w.ChangeView(true, false);
        QApplication::processEvents();
    }
    state.counters["boxes"] = double(w.PicSurface.Count(QStringLiteral("lblApp")) - 1);
}

void BM_ChangeViewDay(benchmark::State &state) { redrawDay(state, QDate(2024, 6, 12)); }
void BM_ChangeViewDayOf300Boxes(benchmark::State &state) { redrawDay(state, QDate(2026, 6, 15)); }
BENCHMARK(BM_ChangeViewDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewDayOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
