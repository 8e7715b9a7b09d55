// The main window's redraw with 20 resources on the shop of BenchDatabase.h, as after a login:
// boxes and sale markers shown, the window wide enough for all 20 columns. The shop's today (274
// boxes over the 20 columns); a day of 300 appointment boxes after the shop's bookings (15 half
// hours for each resource, every third with a reminder colour, every fifth unpaid, each with a
// customer, a service and a note) with 40 sale markers, timed as the model build, the paint and
// both, beside a bare paint of as many boxes; the same day redrawn, and days of that kind not
// drawn before, one after another, as a user clicks through them; the week view of one resource
// (the 8 days from today, redrawn, and weeks of the shop not drawn before) and its month view (the
// 31 days up to the last booked day), beside the raw statements that read what they show.

#include "BenchDatabase.h"
#include "BenchMain.h"

#include "platform/db/Connection.h"
#include "platform/media/WaveOut.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/schedule/windows/LaidOutTexts.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const QDate kBusyDay = BenchToday();
const QDate kBoxesDay = BenchLastDay().addDays(14);
// The days of 300 boxes: kBoxesDay and the ones after it, each drawn once by the walk through
// days not drawn before (as many as its runs take).
constexpr int kBoxesDays = 1 + 120;
// The clicks of each run of a walk: 100 days or weeks over the five runs.
constexpr int kFreshIterations = 20;
// The week and month views start three days before the selected day: the week from today, the
// month of the 31 days up to the last booked one.
const QDate kWeekSelected = BenchToday().addDays(3);
const QDate kMonthSelected = BenchLastDay().addDays(-27);

QString makeDatabase(const QString &folder)
{
    // Day d's boxes are SharedAppIDs FreeID + 2000 d + 0 to 299, its sales + 1000 to 1039.
    const qint64 id = BenchShop::FreeID;
    const QString day = kBoxesDay.toString(Qt::ISODate);
    const QString boxes = QStringLiteral("SharedAppID >= %1 AND (SharedAppID - %1) % 2000 < 300").arg(id);
    const QString sales = QStringLiteral("SharedAppID >= %1 AND (SharedAppID - %1) % 2000 >= 1000").arg(id);
    return MakeBenchDatabase(
        folder + QStringLiteral("/db.resources"),
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %3 * 300 - 1) "
                        "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, "
                        "ReminderColor, Type) SELECT %1 + i / 300 * 2000 + i % 300, date('%2', '+' || (i / 300) || "
                        "' days'), date('%2', '+' || (i / 300) || ' days'), "
                        "time('08:00:00', '+' || (i % 300 / 20 * 30) || ' minutes'), "
                        "time('08:30:00', '+' || (i % 300 / 20 * 30) || ' minutes'), "
                        "CASE WHEN i % 3 = 0 THEN 255 ELSE 0 END, 1 FROM n")
             .arg(id)
             .arg(day)
             .arg(kBoxesDays),
         QStringLiteral("INSERT INTO tblAppResources (SharedAppID, ResourceID) "
                        "SELECT SharedAppID, 1 + SharedAppID % 20 FROM tblAppTimes WHERE ")
             + boxes,
         QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) "
                        "SELECT SharedAppID, SharedAppID % 5 <> 0 FROM tblAppTimes WHERE ")
             + boxes,
         // A customer, a service and a note on every box.
         QStringLiteral("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) "
                        "SELECT SharedAppID, 2 + SharedAppID % 1999 FROM tblAppTimes WHERE ")
             + boxes,
         QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ServiceID, ResourceID, Price) "
                        "SELECT SharedAppID, 2 + SharedAppID % 3, 1 + SharedAppID % 20, 45 FROM tblAppTimes WHERE ")
             + boxes,
         QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, Tasks) "
                        "SELECT SharedAppID, 'Note for booking ' || SharedAppID FROM tblAppTimes WHERE ")
             + boxes,
         // Two customer sales per resource through the day, every third unpaid.
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %3 * 40 - 1) "
                        "INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, Duration, Type) "
                        "SELECT %1 + i / 40 * 2000 + i % 40, date('%2', '+' || (i / 40) || ' days'), "
                        "date('%2', '+' || (i / 40) || ' days'), "
                        "time('09:10:00', '+' || (i % 40 / 20 * 240) || ' minutes'), 2 FROM n")
             .arg(id + 1000)
             .arg(day)
             .arg(kBoxesDays),
         QStringLiteral("INSERT INTO tblAppSales (SharedAppID, ServiceID, ResourceID, Price) "
                        "SELECT SharedAppID, 4, 1 + SharedAppID % 20, 12 FROM tblAppTimes WHERE ")
             + sales,
         QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) "
                        "SELECT SharedAppID, SharedAppID % 3 <> 0 FROM tblAppTimes WHERE ")
             + sales});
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

// The week or month view of the first resource, `columns` + 1 days from three days before `day`.
void periodView(const QDate &day, int columns)
{
    frmMain &w = window();
    w.Calendar->setSelectedDate(day);
    if (!w.Check1->isChecked())
        w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(0);
    // The zoom that shows as many day columns across the pane.
    CellWidth = (w.PicOuter->width() * 15 - w.PicMarginSurface.Width) / columns;
    w.ChangeView(true, false);
    QApplication::processEvents();
}

void weekView(const QDate &day)
{
    periodView(day, 7);
}

void monthView(const QDate &day)
{
    periodView(day, 30);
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

// A user's clicks through days or weeks not drawn before: each one set on the calendar, then the
// view built and painted as in redraw(). `nth` gives the n-th of them; `walked` counts on through
// the repetitions, so every iteration meets texts it has never laid out.
void walk(benchmark::State &state, void (*view)(const QDate &), const QDate &first, QDate (*nth)(int), int &walked,
          int available)
{
    view(first);
    frmMain &w = window();
    for (auto _ : state) {
        if (walked >= available) {
            state.SkipWithError("the fixture holds no more days not drawn before");
            break;
        }
        {
            const QSignalBlocker quiet(w.Calendar);
            w.Calendar->setSelectedDate(nth(walked++));
        }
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
    redraw(state, weekView, kWeekSelected);
    CellWidth = 1935;
}
void BM_ChangeViewMonthOfOneResource(benchmark::State &state)
{
    redraw(state, monthView, kMonthSelected);
    CellWidth = 1935;
}

// Days of 300 boxes after kBoxesDay, one after another.
QDate newBoxesDay(int n)
{
    return kBoxesDay.addDays(1 + n);
}
void BM_ChangeViewNewDayOf300Boxes(benchmark::State &state)
{
    static int walked = 0;
    walk(state, dayView, kBoxesDay, newBoxesDay, walked, kBoxesDays - 1);
}
// Weeks of the first resource from the shop's first booked days on, 8 days apart (at 10 k, whose
// shop holds 36 days, the walk comes round to weeks drawn before).
QDate newWeek(int n)
{
    return BenchDay(8 + 8 * qint64(n)).addDays(3);
}
void BM_ChangeViewNewWeekOfOneResource(benchmark::State &state)
{
    static int walked = 0;
    walk(state, weekView, kWeekSelected, newWeek, walked, std::numeric_limits<int>::max());
    CellWidth = 1935;
}

// The week view's model alone, and its paint alone.
void BM_ModelWeekOfOneResource(benchmark::State &state)
{
    weekView(kWeekSelected);
    frmMain &w = window();
    for (auto _ : state)
        w.ChangeView(true, false);
    report(state);
    CellWidth = 1935;
}
void BM_PaintWeekOfOneResource(benchmark::State &state)
{
    weekView(kWeekSelected);
    frmMain &w = window();
    for (auto _ : state)
        benchmark::DoNotOptimize(w.PicOuter->grab());
    report(state);
    CellWidth = 1935;
}
// The baseline of the week and month views: what they show of the first resource read raw, on a
// connection kept open with the statements prepared once: the resource's time rows of the days,
// then the customers, goods, payments and notes of those appointments by their ids.
void rawPeriod(benchmark::State &state, const QDate &selected, int days)
{
    window();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(gstrDBPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const char *times = "SELECT t.SharedAppID, t.TimeStamp, t.Duration, t.ReminderTime, t.ReminderColor, t.RealDate "
                        "FROM tblAppTimes t JOIN tblAppResources r ON r.SharedAppID = t.SharedAppID "
                        "WHERE +r.ResourceID = 1 AND t.RealDate BETWEEN ?1 AND ?2";
    const char *texts[] = {
        "SELECT ac.SharedAppID, c.FirstName, c.LastName FROM tblAppCustomers ac JOIN tblCustomers c "
        "ON c.ID = ac.CustomerID WHERE ac.SharedAppID IN (SELECT value FROM json_each(?1))",
        "SELECT a.SharedAppID, g.GSTitle FROM tblAppSales a JOIN tblGS g ON g.ID = a.ServiceID "
        "WHERE a.SharedAppID IN (SELECT value FROM json_each(?1))",
        "SELECT SharedAppID, CustPaid FROM tblSales WHERE SharedAppID IN (SELECT value FROM json_each(?1))",
        "SELECT SharedAppID, Tasks FROM tblAppTasks WHERE SharedAppID IN (SELECT value FROM json_each(?1))",
    };
    std::vector<sqlite3_stmt *> statements;
    for (const char *sql : {times, texts[0], texts[1], texts[2], texts[3]}) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return;
        }
        statements.push_back(s);
    }
    const QByteArray from = selected.addDays(-3).toString(Qt::ISODate).toUtf8();
    const QByteArray to = selected.addDays(-3 + days - 1).toString(Qt::ISODate).toUtf8();
    qint64 rows = 0;
    for (auto _ : state) {
        sqlite3_stmt *first = statements.front();
        sqlite3_bind_text(first, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(first, 2, to.constData(), int(to.size()), SQLITE_STATIC);
        QByteArray ids = "[";
        rows = 0;
        while (sqlite3_step(first) == SQLITE_ROW) {
            ids += QByteArray::number(sqlite3_column_int64(first, 0)) + ',';
            benchmark::DoNotOptimize(sqlite3_column_text(first, 1));
            ++rows;
        }
        sqlite3_reset(first);
        ids.back() = ']';
        for (size_t i = 1; i < statements.size(); ++i) {
            sqlite3_stmt *s = statements[i];
            sqlite3_bind_text(s, 1, ids.constData(), int(ids.size()), SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW) {
                benchmark::DoNotOptimize(sqlite3_column_text(s, 1));
                ++rows;
            }
            sqlite3_reset(s);
        }
    }
    state.counters["rows"] = double(rows);
    for (sqlite3_stmt *s : statements)
        sqlite3_finalize(s);
    sqlite3_close(db);
}
void BM_RawWeekOfOneResource(benchmark::State &state)
{
    rawPeriod(state, kWeekSelected, 8);
}
void BM_RawMonthOfOneResource(benchmark::State &state)
{
    rawPeriod(state, kMonthSelected, 31);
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

// The baseline of the day: a bare paint of as many boxes as the day's, of their size and in their
// columns, each a filled rectangle with a border and a caption of the day view's five lines, cut
// at the box's edge, into a picture of the size the window paints. The captions are laid out as
// the program lays them out (only the lines that begin inside the box, kept by least recent use):
// beside the redraw, captions laid out before; beside the days not drawn before, captions never
// laid out before on every paint.
void barePaint(benchmark::State &state, bool freshTexts)
{
    dayView(kBoxesDay);
    frmMain &w = window();
    QImage picture(w.PicOuter->size(), QImage::Format_ARGB32_Premultiplied);
    const int columns = 20, perColumn = 15;
    auto px = [](int twips) { return int(std::lround(twips / 15.0)); };
    // A half-hour box's caption label, as the day view places it in its cell.
    const int cellWidth = px(CellWidth), cellHeight = px(2 * CellHeight);
    const QSize label(px(CellWidth - 6 - 146), px(2 * CellHeight - 10 - 40));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    LaidOutTexts texts;
    int painted = 0;
    for (auto _ : state) {
        const int day = freshTexts ? ++painted : 0;
        QPainter p(&picture);
        p.fillRect(picture.rect(), Qt::white);
        p.setFont(font);
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < perColumn; ++r) {
                const QRect box(c * cellWidth + 10, r * cellHeight + 2, label.width(), label.height());
                p.setClipping(false);
                p.fillRect(box, (c + r) % 3 == 0 ? QColor(255, 0, 0) : QColor(239, 239, 215));
                p.setPen(QColor(64, 64, 64));
                p.drawRect(box.adjusted(0, 0, -1, -1));
                // A customer of its own in every box, the times of its row and the day's date.
                const QString caption = QStringLiteral("First%1 Last%2\r\n%3:00 AM-%3:30 AM %4th Jun\r\n"
                                                       "Cut and style\r\nNote for booking %1\r\nResource %5\r\n")
                                            .arg(300 * day + 20 * r + c)
                                            .arg(day)
                                            .arg(8 + r)
                                            .arg(day % 28 + 1)
                                            .arg(c);
                const QRect inside = box.adjusted(1, 1, -1, -1);
                p.setClipRect(box);
                texts.get(caption, inside.width(), box.bottom() + 1 - inside.top(), font, Qt::AlignLeft)
                    .draw(p, inside.topLeft());
            }
        p.end();
        benchmark::DoNotOptimize(picture.bits());
    }
    state.counters["boxes"] = columns * perColumn;
}
void BM_BarePaintOf300Boxes(benchmark::State &state)
{
    barePaint(state, false);
}
void BM_BarePaintOf300NewBoxes(benchmark::State &state)
{
    barePaint(state, true);
}

BENCHMARK(BM_ChangeViewBusyDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewDayOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewNewDayOf300Boxes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFreshIterations)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ModelDayOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintDayOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePaintOf300Boxes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePaintOf300NewBoxes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFreshIterations)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewWeekOfOneResource)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewNewWeekOfOneResource)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFreshIterations)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ModelWeekOfOneResource)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintWeekOfOneResource)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawWeekOfOneResource)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChangeViewMonthOfOneResource)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawMonthOfOneResource)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks<QApplication>(argc, argv);
}
