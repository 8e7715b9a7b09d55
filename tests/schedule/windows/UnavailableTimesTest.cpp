#include "MainWindowFixture.h"

#include "platform/vb/Vb.h"

#include <QCalendarWidget>

class UnavailableTimesTest : public MainWindowTest
{
protected:
    // A resource working on Wednesdays from start to end (or not at all when start is empty).
    void week(int id, const QString &start, const QString &end)
    {
        const bool works = !start.isEmpty();
        exec(QStringLiteral("INSERT INTO tblTimeTable (ResourceID, Wednesday, WednesdayStart, WednesdayEnd, Thursday, "
                            "ThursdayStart, ThursdayEnd) VALUES (?, ?, ?, ?, 1, ?, ?)"),
             {id, works, works ? QVariant(QTime::fromString(start, QStringLiteral("HH:mm"))) : QVariant(),
              works ? QVariant(QTime::fromString(end, QStringLiteral("HH:mm"))) : QVariant(), QTime(8, 0), QTime(18, 0)});
    }
    QList<QList<int>> blocks(frmMain &w)
    {
        QList<QList<int>> out;
        for (int i : w.PicSurface.indexes(QStringLiteral("lblUnAvail"))) {
            const SceneElement *e = w.PicSurface.element(QStringLiteral("lblUnAvail"), i);
            if (e->Visible)
                out << QList<int>{e->Left, e->Top, e->Height};
        }
        return out;
    }
    QList<int> holidayColumns(frmMain &w)
    {
        QList<int> out;
        for (int i : w.PicSurface.indexes(QStringLiteral("lblHoliday"))) {
            const SceneElement *e = w.PicSurface.element(QStringLiteral("lblHoliday"), i);
            if (e->Visible) {
                EXPECT_EQ(e->Caption, QStringLiteral("Not Available"));
                out << (e->Left - 10) / CellWidth;
            }
        }
        return out;
    }
};

TEST_F(UnavailableTimesTest, DayViewShadesTheHoursOutsideTheWorkingTimesAndMarksLeave)
{
    exec(QStringLiteral("DELETE FROM tblEmployees"));
    exec(QStringLiteral("DELETE FROM tblTimeTable"));
    addResource(1, QStringLiteral("Ann"), 1);
    addResource(2, QStringLiteral("Bob"), 2);
    addResource(3, QStringLiteral("Cat"), 3);
    week(1, QStringLiteral("09:00"), QStringLiteral("17:00"));
    week(2, QString(), QString());
    week(3, QStringLiteral("08:00"), QStringLiteral("12:00"));
    exec(QStringLiteral("UPDATE tblEmployees SET Away = 1, Leave = ?, [Return] = ? WHERE ID = 3"),
         {QDateTime(QDate(2026, 1, 6), QTime(14, 0)), QDateTime(QDate(2026, 1, 7), QTime(10, 0))});
    exec(QStringLiteral("UPDATE tblEmployees SET Away = 0, Leave = ?, [Return] = ? WHERE ID = 2"),
         {QDateTime(QDate(2026, 1, 1), QTime(0, 0)), QDateTime(QDate(2026, 1, 30), QTime(0, 0))});
    frmMain &w = open();
    w.Calendar->setSelectedDate(QDate(2026, 1, 7));
    w.UnavailableTimes();

    const int W = CellWidth, H = CellHeight;
    EXPECT_EQ(blocks(w), (QList<QList<int>>{
                             {20, 0, 4 * H - 20},                  // Ann: 8 to 9
                             {20, 36 * H, (289 - 36) * H - 20},    // Ann: from 5 PM
                             {W + 20, 0, 289 * H - 20},            // Bob: not on Wednesdays
                             {2 * W + 20, 16 * H, (289 - 16) * H - 20}, // Cat: from noon, none before 8
                         }));
    EXPECT_EQ(holidayColumns(w), QList<int>{2});

    // A second drawing replaces the first.
    w.UnavailableTimes();
    EXPECT_EQ(blocks(w).size(), 4);
}

TEST_F(UnavailableTimesTest, WeekViewMarksEveryDayTheLeaveTouches)
{
    exec(QStringLiteral("DELETE FROM tblEmployees"));
    exec(QStringLiteral("DELETE FROM tblTimeTable"));
    addResource(1, QStringLiteral("Ann"), 1);
    week(1, QStringLiteral("08:00"), QStringLiteral("18:00"));
    // From Tuesday 14:00 to exactly the start of Friday.
    exec(QStringLiteral("UPDATE tblEmployees SET Away = 1, Leave = ?, [Return] = ? WHERE ID = 1"),
         {QDateTime(QDate(2026, 1, 6), QTime(14, 0)), QDateTime(QDate(2026, 1, 9), QTime(0, 0))});
    frmMain &w = open();
    // Seven columns fill the pane, from Sunday 4 January: Tuesday to Friday are 2 to 5.
    CellWidth = (TwipsWidth(w.PicOuter) - w.PicMarginSurface.Width) / 7;
    w.UnavailableWeeklyTimes(CStr(VbDate::fromDate(QDate(2026, 1, 4))), 1);
    EXPECT_EQ(holidayColumns(w), (QList<int>{2, 3, 4, 5}));
}

TEST_F(UnavailableTimesTest, WeekViewShadesEachDayOutsideItsWorkingTimes)
{
    exec(QStringLiteral("DELETE FROM tblEmployees"));
    exec(QStringLiteral("DELETE FROM tblTimeTable"));
    addResource(1, QStringLiteral("Ann"), 1);
    // Mondays off, Wednesdays from 9 to 5; the other days working days without set times.
    exec(QStringLiteral("INSERT INTO tblTimeTable (ResourceID, Sunday, Monday, Tuesday, Wednesday, WednesdayStart, "
                        "WednesdayEnd, Thursday, Friday, Saturday) VALUES (1, 1, 0, 1, 1, ?, ?, 1, 1, 1)"),
         {QTime(9, 0), QTime(17, 0)});
    frmMain &w = open();
    // Seven columns from Sunday 4 January: Monday is column 1, Wednesday column 3.
    CellWidth = (TwipsWidth(w.PicOuter) - w.PicMarginSurface.Width) / 7;
    w.UnavailableWeeklyTimes(CStr(VbDate::fromDate(QDate(2026, 1, 4))), 1);
    const int W = CellWidth, H = CellHeight;
    EXPECT_EQ(blocks(w), (QList<QList<int>>{
                             {W + 20, 0, 289 * H - 20},               // Monday: the whole day
                             {3 * W + 20, 0, 4 * H - 20},             // Wednesday: 8 to 9
                             {3 * W + 20, 36 * H, (289 - 36) * H - 20}, // Wednesday: from 5 PM
                         }));
    EXPECT_TRUE(holidayColumns(w).isEmpty());
}
