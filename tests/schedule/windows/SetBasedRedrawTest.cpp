#include "MainWindowFixture.h"

#include "quillmark/core/Appointments.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/TimeOfDay.h"

#include <QCalendarWidget>
#include <QFile>
#include <QListWidget>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

const QDate kDay(2026, 1, 7);

// What a user sees of one element of the grid (its place in the arrays aside).
QString describe(const SceneElement &e)
{
    return QStringLiteral("%1 %2,%3 %4x%5 v%6 [%7] tag%8 fill%9/%10 border%11/%12 back%13/%14 mode%15")
        .arg(e.name)
        .arg(e.Left)
        .arg(e.Top)
        .arg(e.Width)
        .arg(e.Height)
        .arg(e.Visible)
        .arg(e.Caption, e.Tag)
        .arg(e.FillColor)
        .arg(e.FillStyle)
        .arg(e.BorderColor)
        .arg(e.BorderWidth)
        .arg(e.BackColor)
        .arg(e.BackStyle)
        .arg(e.DrawMode);
}

// Every loaded element of the boxes, the markers and the shading, sorted.
QStringList drawn(frmMain &w)
{
    QStringList out;
    for (const char *name : {"ShaAppBg", "lblApp", "ShaApp", "shaSale", "lblUnAvail", "lblHoliday"})
        for (int i : w.PicSurface.indexes(QString::fromLatin1(name)))
            if (i > 0)
                out << describe(*w.PicSurface.element(QString::fromLatin1(name), i));
    std::sort(out.begin(), out.end());
    return out;
}

// The 5-minute cell of a stored time through the time labels, as a single box was placed.
int labelCell(const QVariant &value, bool finish)
{
    const QTime t = CDate(value).time();
    if (finish && t.hour() == 0 && t.minute() == 0)
        return (24 - DayStartHour) * 12;
    return ClsBusLogic().TimeToYCell(TimeOfDay::Label(t));
}

// A box drawn from the rows of one appointment, each read on its own.
void drawBox(frmMain &w, Connection &cn, const Appointments::TimeRow &row, int column)
{
    const int s = labelCell(row.TimeStamp, false);
    const int f = labelCell(row.Duration, true);
    const float h = CellsToSlots(float(f - s));
    if (h <= 0)
        return;
    gsngYCell = CellsToSlots(float(s));
    gsngXCell = float(column);
    const int id = int(row.SharedAppID);
    w.AddAppointmentLabel(ClsBusLogic().AppContent(id), h, id, QString(),
                          row.ReminderColor.isNull() ? 0 : CLng(row.ReminderColor),
                          Appointments::CustPaid(cn, id).value_or(true));
}

// The day's sale markers placed again through the time labels, over those drawn (`index` counts
// the markers placed), from one query of the day.
void placeSales(frmMain &w, Connection &cn, const QDate &day, std::optional<int> resource, int column, int &index)
{
    const auto sales = Appointments::SalesOn(cn, day, resource);
    ASSERT_TRUE(sales);
    for (const Appointments::SaleMark &sale : *sales) {
        if (sale.TypeText == QLatin1String("Appointment"))
            continue;
        const float r = CellsToSlots(ClsBusLogic().TimeToYCellAccurate(TimeOfDay::Label(CDate(sale.Duration).time())));
        SceneElement *m = w.PicSurface.element(QStringLiteral("shaSale"), ++index);
        ASSERT_TRUE(m);
        if (resource) {
            m->Left = column * CellWidth + 115 - CellWidth / 2;
            m->Top = int(r * CellHeight) - 70;
        } else {
            const int x = ClsBusLogic().ArrIndexOfEmployee(*w.GetResources(), CLng(sale.ResourceID)).toInt();
            m->Left = x * CellWidth + 100 - CellWidth / 2;
            m->Top = int(r * CellHeight);
        }
    }
}

class SetBasedRedrawTest : public MainWindowTest
{
protected:
    // Three shown resources and one that is not; a working week for two of them, leave for one.
    void fixture()
    {
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        exec(QStringLiteral("DELETE FROM tblTimeTable"));
        addResource(1, QStringLiteral("Ann"), 1);
        addResource(2, QStringLiteral("Bob"), 2);
        addResource(3, QStringLiteral("Cy"), 3);
        addResource(4, QStringLiteral("Dee"), 4, false);
        exec(QStringLiteral("INSERT INTO tblTimeTable (ResourceID, Wednesday, WednesdayStart, WednesdayEnd, Thursday, "
                            "ThursdayStart, ThursdayEnd) VALUES (1, 1, '09:00:00', '16:30:00', 1, '08:00:00', "
                            "'18:00:00'), (2, 0, '09:00:00', '17:00:00', 1, '10:00:00', '14:00:00')"));
        exec(QStringLiteral("UPDATE tblEmployees SET Away = 1, Leave = '2026-01-06', [Return] = '2026-01-07' "
                            "WHERE ID = 3"));
        exec(QStringLiteral("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile, Phone) VALUES "
                            "(10, 'Ann', 'Smith', '', '555'), (11, 'ann', 'smith', '0411', ''), "
                            "(12, 'Bea', 'Stone', '0422', '')"));
        exec(QStringLiteral("INSERT INTO tblGS (ID, GSTitle) VALUES (5, 'Cut'), (6, 'Colour')"));
        exec(QStringLiteral("INSERT INTO tblTasks (ID, Tasks, IsDeleted) VALUES (50, 'Standard wash', 0)"));

        // 20: two customers (the same name in another case), two services, its own note, two
        // resources, unpaid, with a reminder colour.
        book(20, kDay, "09:00:00", "10:30:00", {1, 2}, {10, 11, 12}, 255);
        exec(QStringLiteral(
            "INSERT INTO tblAppSales (SharedAppID, ServiceID, ResourceID) VALUES (20, 6, 1), (20, 5, 2)"));
        exec(QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (20, 0, 'Bring photo')"));
        exec(QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) VALUES (20, 0)"));
        // 21: a standard description, paid; starts off the 5-minute marks.
        book(21, kDay, "11:07:00", "12:00:00", {2}, {12});
        exec(QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (21, 50, '')"));
        exec(QStringLiteral("INSERT INTO tblSales (SharedAppID, CustPaid) VALUES (21, 1)"));
        // 22: no customer, on the resource on leave, ending at midnight; 23 on a resource not shown.
        book(22, kDay, "16:00:00", "00:00:00", {3}, {});
        exec(QStringLiteral("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (22, 0, 'Stock take')"));
        book(23, kDay, "13:00:00", "14:00:00", {4}, {10});
        // 24: a second time row of 20 on the next day, for the week view.
        book(24, kDay.addDays(1), "10:00:00", "11:00:00", {1}, {10});
        // Sales: a walk-in of two lines, a customer sale, and the goods of an appointment.
        sale(30, 3, "09:40:00", kDay, {1, 2}, false);
        sale(31, 2, "14:13:00", kDay, {3}, true);
        sale(32, 1, "10:00:00", kDay, {1}, true);
        sale(33, 2, "15:00:00", kDay.addDays(1), {1}, false);
    }
    void book(int id, const QDate &day, const char *start, const char *finish, QList<int> resources,
              QList<int> customers, int colour = 0)
    {
        add().appointment({.id = id,
                           .day = day,
                           .start = start,
                           .finish = finish,
                           .resources = resources,
                           .customers = customers,
                           .reminderColor = colour});
    }
    void sale(int id, int type, const char *at, const QDate &day, QList<int> lines, bool paid)
    {
        FixtureRows db = add();
        db.appointment({.id = id, .day = day, .finish = at, .type = type});
        for (int r : lines)
            db.saleLine({.appointment = id, .resource = r});
        db.payment({.appointment = id, .custPaid = paid});
    }
    frmMain &openOn(const QDate &day)
    {
        gblnShowAppointments = true;
        gblnShowSales = true;
        frmMain &w = open();
        w.Calendar->setSelectedDate(day);
        w.ChangeView(true, false);
        return w;
    }
    QStringList captions(frmMain &w)
    {
        QStringList out;
        for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
            if (i > 0)
                out << w.PicSurface.element(QStringLiteral("lblApp"), i)->Caption;
        return out;
    }
};

} // namespace

TEST_F(SetBasedRedrawTest, TheDayDrawnFromItsRowsAtOnceEqualsTheDayDrawnBoxByBox)
{
    fixture();
    frmMain &w = openOn(kDay);
    const QStringList setBased = drawn(w);
    // Every kind of box and marker is there.
    EXPECT_EQ(w.PicSurface.Count(QStringLiteral("lblApp")) - 1, 4);
    EXPECT_EQ(w.PicSurface.Count(QStringLiteral("shaSale")) - 1, 3);
    EXPECT_TRUE(captions(w).contains(QStringLiteral("Ann Smith\r\nBea Stone\r\n9:00 AM-10:30 AM 07th Jan\r\nColour\r\n"
                                                    "Cut\r\nBring photo\r\nAnn\r\nBob\r\n")))
        << captions(w).join('|').toStdString();

    // The same day box by box: each appointment's resources, caption and payment read on its own.
    w.UnloadAppointmentLabels();
    Connection cn;
    ASSERT_TRUE(cn.Open(gstrConnString));
    const auto times = Appointments::TimesOn(cn, kDay);
    ASSERT_TRUE(times);
    for (const Appointments::TimeRow &row : *times) {
        if (row.TimeStamp.isNull())
            continue;
        for (int resource : Appointments::ResourcesOf(cn, row.SharedAppID)) {
            const QVariant column = ClsBusLogic().ArrIndexOfEmployee(*w.GetResources(), resource);
            if (!column.isNull())
                drawBox(w, cn, row, column.toInt());
        }
    }
    int marker = 0;
    placeSales(w, cn, kDay, std::nullopt, 0, marker);
    EXPECT_EQ(drawn(w).join(QLatin1Char('\n')).toStdString(), setBased.join(QLatin1Char('\n')).toStdString());
}

TEST_F(SetBasedRedrawTest, TheWeekDrawnFromItsRowsAtOnceEqualsTheWeekDrawnDayByDay)
{
    fixture();
    frmMain &w = openOn(kDay);
    w.Check1->setChecked(true);
    w.lstEmployee->setCurrentRow(0);
    w.ChangeView(true, false);
    const QStringList setBased = drawn(w);
    ASSERT_GE(w.PicSurface.Count(QStringLiteral("lblApp")) - 1, 2);

    w.UnloadAppointmentLabels();
    Connection cn;
    ASSERT_TRUE(cn.Open(gstrConnString));
    const QDate first = frmMain::WeekViewStartDate(kDay).date();
    const int columns = w.PicHeaderSurface.Count(QStringLiteral("lblHeader"));
    for (int i = 0; i < columns; ++i) {
        const auto times = Appointments::ResourceTimesOn(cn, first.addDays(i), 1);
        ASSERT_TRUE(times);
        for (const Appointments::TimeRow &row : *times)
            if (!row.TimeStamp.isNull())
                drawBox(w, cn, row, i);
    }
    int marker = 0;
    for (int i = 0; i < columns; ++i)
        placeSales(w, cn, first.addDays(i), 1, i, marker);
    EXPECT_EQ(drawn(w).join(QLatin1Char('\n')).toStdString(), setBased.join(QLatin1Char('\n')).toStdString());
}

namespace {

// Runs `sql` on the file from a child process, as another PC sharing the file would.
bool RunInOtherProcess(const QString &path, const QByteArray &sql)
{
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        sqlite3 *db = nullptr;
        int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QStringList boxTags(frmMain &w)
{
    QStringList out;
    for (int i : w.PicSurface.indexes(QStringLiteral("lblApp")))
        if (i > 0)
            out << w.PicSurface.element(QStringLiteral("lblApp"), i)->Tag;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST_F(SetBasedRedrawTest, AnotherProcessesSaveAndARestoredFileAreDrawnByTheNextRedraw)
{
    fixture();
    frmMain &w = openOn(kDay);
    ASSERT_EQ(boxTags(w), (QStringList{"20", "20", "21", "22"}));

    // Another PC books Ann at two; the next redraw draws it.
    ASSERT_TRUE(RunInOtherProcess(gstrDBPath, "INSERT INTO tblAppTimes (SharedAppID, TimeStamp, Duration, RealDate, "
                                              "DateStamp, Type) VALUES (40, '14:00:00', '15:00:00', '2026-01-07', "
                                              "'2026-01-07', 1); INSERT INTO tblAppResources (SharedAppID, ResourceID) "
                                              "VALUES (40, 1);"));
    w.ChangeView(true, false);
    EXPECT_EQ(boxTags(w), (QStringList{"20", "20", "21", "22", "40"}));

    // A backup put in place of the file: the redraw shows the backup's day.
    const QString backup = programFolder() + QStringLiteral("/backup.resources");
    ASSERT_TRUE(QFile::copy(gstrDBPath, backup));
    ASSERT_TRUE(RunInOtherProcess(backup, "DELETE FROM tblAppTimes WHERE SharedAppID IN (21, 40); "
                                          "UPDATE tblAppTimes SET SharedAppID = 50 WHERE SharedAppID = 22; "
                                          "UPDATE tblAppResources SET SharedAppID = 50 WHERE SharedAppID = 22;"));
    ASSERT_EQ(std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(gstrDBPath).constData()), 0);
    w.ChangeView(true, false);
    EXPECT_EQ(boxTags(w), (QStringList{"20", "20", "50"}));
}
