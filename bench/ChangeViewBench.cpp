// The main window's redraw with 20 resources on a database of 200,000 appointments over two
// years, as after a login: boxes and sale markers shown, the window wide enough for all 20
// columns. A busy day of the two years; a day of 300 appointment boxes (15 half hours for each
// resource, every third with a reminder colour, every fifth unpaid, each with a customer, a
// service and a note) with 40 sale markers, timed as the model build, the paint and both; and the
// week view of one resource over the same days.

#include "BenchDatabase.h"

#include "platform/db/Connection.h"
#include "platform/media/WaveOut.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QDate kBusyDay(2024, 6, 12);
const QDate kBoxesDay(2026, 6, 15);

QString makeDatabase(const QString &folder)
{
    const QString boxes = QStringLiteral("SharedAppID >= 300000 AND SharedAppID < 300300");
    return MakeBenchDatabase(
        folder + QStringLiteral("/db.resources"),
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                        "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, "
                        "ReminderColor, Type) SELECT 300000 + i, '2026-06-15', '2026-06-15', "
                        "time('08:00:00', '+' || (i / 20 * 30) || ' minutes'), "
                        "time('08:30:00', '+' || (i / 20 * 30) || ' minutes'), "
                        "CASE WHEN i % 3 = 0 THEN 255 ELSE 0 END, 1 FROM n"),
         QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) "
                        "SELECT SharedAppID, 1 + SharedAppID % 20 FROM tblAppTimes WHERE ")
             + boxes,
         QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) "
                        "SELECT SharedAppID, SharedAppID % 5 <> 0 FROM tblAppTimes WHERE ")
             + boxes,
         // A customer, a service and a note on every box.
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Mobile, Active) "
                        "SELECT i, 1 + i % 8, 'First' || i, 'Last' || i, '04' || (10000000 + i), 1 FROM n"),
         QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) "
                        "SELECT SharedAppID, 2 + SharedAppID % 1999 FROM tblAppTimes WHERE ")
             + boxes,
         QStringLiteral("INSERT INTO tblGS (ID, GSTitle, GSPrice, Active) VALUES (2, 'Cut and style', 45, 1), "
                        "(3, 'Colour', 60, 1), (4, 'Shampoo', 12, 1)"),
         QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ServiceID, ResourceID, Price) "
                        "SELECT SharedAppID, 2 + SharedAppID % 3, 1 + SharedAppID % 20, 45 FROM tblAppTimes WHERE ")
             + boxes,
         QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, Tasks) "
                        "SELECT SharedAppID, 'Note for booking ' || SharedAppID FROM tblAppTimes WHERE ")
             + boxes,
         // Two customer sales per resource through the day, every third unpaid.
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 39) "
                        "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, Duration, Type) "
                        "SELECT 310000 + i, '2026-06-15', '2026-06-15', "
                        "time('09:10:00', '+' || (i / 20 * 240) || ' minutes'), 2 FROM n"),
         QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ServiceID, ResourceID, Price) "
                        "SELECT SharedAppID, 4, 1 + SharedAppID % 20, 12 FROM tblAppTimes WHERE SharedAppID >= 310000"),
         QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) "
                        "SELECT SharedAppID, SharedAppID % 3 <> 0 FROM tblAppTimes WHERE SharedAppID >= 310000")});
}

frmMain &window()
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
        // As after a login with the template's settings: boxes and sales shown.
        gblnShowAppointments = true;
        gblnShowSales = true;
        // A machine without a sound card would stop the start-up at the sound advice.
        setWaveOutDeviceCountForTests(1);
        // The two highlighted toolbar pictures the start-up loads.
        QDir().mkpath(dir.path() + QStringLiteral("/Skins/Blue"));
        QImage picture(85, 32, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        for (const char *name : {"1Customers.gif", "1Day.gif"})
            picture.save(dir.path() + QStringLiteral("/Skins/Blue/") + QLatin1String(name), "PNG");
        ready = true;
        frmMain &w = frmMain::loaded();
        w.Show();
        // Wide enough for all 20 columns of 1935 twips beside the margin and the side panes.
        w.setWindowState(Qt::WindowNoState);
        w.Move(0, 0, 45000, 15000);
        QApplication::processEvents();
    }
    return frmMain::loaded();
}

void dayView(const QDate &day)
{
    frmMain &w = window();
    if (w.Check1->isChecked())
        w.Check1->setChecked(false);
    w.Calendar->setSelectedDate(day);
    w.ChangeView(true, false);
    QApplication::processEvents();
}

void weekView(const QDate &day)
{
    frmMain &w = window();
    w.Calendar->setSelectedDate(day);
    if (!w.Check1->isChecked())
        w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(0);
    w.ChangeView(true, false);
    QApplication::processEvents();
}

void report(benchmark::State &state)
{
    frmMain &w = window();
    state.counters["boxes"] = double(qMax(0, w.PicSurface.Count(QStringLiteral("lblApp")) - 1));
    state.counters["sales"] = double(qMax(0, w.PicSurface.Count(QStringLiteral("shaSale")) - 1));
    state.counters["columns"] = double(w.PicHeaderSurface.Count(QStringLiteral("lblHeader")));
    // How many columns the window shows side by side.
    state.counters["visible"] = double(w.PicOuter->width() * 15 - w.PicMarginSurface.Width) / CellWidth;
}

// The model and the paint of the schedule's picture boxes, as a user waits for them.
void redraw(benchmark::State &state, void (*view)(const QDate &), const QDate &day)
{
    view(day);
    frmMain &w = window();
    for (auto _ : state) {
        w.ChangeView(true, false);
        benchmark::DoNotOptimize(w.PicOuter->grab());
    }
    report(state);
}

void BM_ChangeViewBusyDay(benchmark::State &state)
{
    redraw(state, dayView, kBusyDay);
}
void BM_ChangeViewDayOf300Boxes(benchmark::State &state)
{
    redraw(state, dayView, kBoxesDay);
}
void BM_ChangeViewWeekOfOneResource(benchmark::State &state)
{
    redraw(state, weekView, kBoxesDay);
}

// The model alone: the grid, the boxes, the shading and the markers built, nothing painted.
void BM_ModelDayOf300Boxes(benchmark::State &state)
{
    dayView(kBoxesDay);
    frmMain &w = window();
    for (auto _ : state)
        w.ChangeView(true, false);
    report(state);
}

// The paint alone of the day built once: the schedule's picture boxes (the grid with its margin,
// headers and scale) drawn again into a picture, as the window shows them.
void BM_PaintDayOf300Boxes(benchmark::State &state)
{
    dayView(kBoxesDay);
    frmMain &w = window();
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.PicOuter->grab());
    }
    report(state);
}

BENCHMARK(BM_ChangeViewBusyDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewDayOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ModelDayOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintDayOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewWeekOfOneResource)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
