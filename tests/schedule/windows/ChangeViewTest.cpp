#include "MainWindowFixture.h"

#include "platform/vb/Vb.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

class ChangeViewTest : public MainWindowTest
{
protected:
    QDate navigate(frmMain &w, QDate from, int label)
    {
        w.Calendar->setSelectedDate(from);
        w.lblCalNav_Click(label);
        return w.Calendar->selectedDate();
    }
};

TEST_F(ChangeViewTest, NavigationStepsAndSkippedWeekends)
{
    frmMain &w = open();
    enum { PrevDay, NextDay, PrevWeek, NextWeek, PrevMonth, NextMonth };
    struct Case
    {
        bool skip;
        QDate from;
        int label;
        QDate to;
        const char *caption;
    };
    const Case cases[] = {
        {true, QDate(2026, 1, 9), NextDay, QDate(2026, 1, 12), "Monday, 12th January 2026"},       // Friday to Monday
        {true, QDate(2026, 1, 12), PrevDay, QDate(2026, 1, 9), "Friday, 9th January 2026"},        // Monday to Friday
        {true, QDate(2026, 1, 11), PrevDay, QDate(2026, 1, 10), "Saturday, 10th January 2026"},    // Sunday to Saturday, stays
        {true, QDate(2026, 1, 3), PrevWeek, QDate(2025, 12, 27), "Saturday, 27th December 2025"},  // Saturday: only Sunday is tested back
        {true, QDate(2026, 1, 3), NextWeek, QDate(2026, 1, 12), "Monday, 12th January 2026"},      // lands on Saturday: Monday
        {true, QDate(2026, 1, 8), NextMonth, QDate(2026, 2, 8), "Sunday, 8th February 2026"},      // lands on Sunday: stays
        {true, QDate(2026, 1, 31), NextMonth, QDate(2026, 3, 2), "Monday, 2nd March 2026"},        // 28 February is a Saturday
        {true, QDate(2026, 3, 31), PrevMonth, QDate(2026, 2, 28), "Saturday, 28th February 2026"}, // month end, a Saturday stays
        {false, QDate(2026, 1, 9), NextDay, QDate(2026, 1, 10), "Saturday, 10th January 2026"},
        {false, QDate(2026, 1, 12), PrevDay, QDate(2026, 1, 11), "Sunday, 11th January 2026"},
        {false, QDate(2026, 1, 3), NextWeek, QDate(2026, 1, 10), "Saturday, 10th January 2026"},
        {false, QDate(2026, 1, 31), NextMonth, QDate(2026, 2, 28), "Saturday, 28th February 2026"},
        {false, QDate(2024, 3, 31), PrevMonth, QDate(2024, 2, 29), "Thursday, 29th February 2024"},
        {false, QDate(2025, 12, 31), NextDay, QDate(2026, 1, 1), "Thursday, 1st January 2026"},
    };
    for (const Case &c : cases) {
        gblnSkipWeekends = c.skip;
        EXPECT_EQ(navigate(w, c.from, c.label), c.to) << c.from.toString(Qt::ISODate).toStdString() << " " << c.label;
        EXPECT_EQ(w.lblScheduleDay->text(), QString::fromLatin1(c.caption));
    }
}

TEST_F(ChangeViewTest, TheCalendarShowsSevenReadableDayColumnsThatStayPutOnWeekends)
{
    frmMain &w = open();
    auto *view = w.Calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_TRUE(view);
    QAbstractItemModel *model = view->model();
    ASSERT_EQ(model->columnCount(), 7);
    // Saturday, Sunday and a weekday in the middle.
    for (const QDate &day : {QDate(2026, 1, 10), QDate(2026, 1, 11), QDate(2026, 1, 7)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        w.Calendar->setSelectedDate(day);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->columnViewportPosition(0), 0);
        int right = 0;
        for (int c = 0; c < 7; ++c) {
            right = view->columnViewportPosition(c) + view->columnWidth(c);
            const QModelIndex heading = model->index(0, c);
            const QString name = heading.data().toString();
            const QFont font = heading.data(Qt::FontRole).isValid() ? heading.data(Qt::FontRole).value<QFont>()
                                                                    : view->font();
            EXPECT_FALSE(name.isEmpty());
            // The delegate keeps a margin of a few pixels on either side of the text.
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(name) + 6, view->columnWidth(c)) << name.toStdString();
        }
        EXPECT_LE(right, view->viewport()->width());
    }
}

TEST_F(ChangeViewTest, TheMonthArrowsMoveTheSelectedDayAndTheScheduleFollows)
{
    frmMain &w = open();
    w.Calendar->setSelectedDate(QDate(2026, 1, 31));
    EXPECT_EQ(w.lblScheduleDay->text(), "Saturday, 31st January 2026");
    auto *next = w.Calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"));
    auto *previous = w.Calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"));
    ASSERT_TRUE(next && previous);
    next->click();
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2026, 2, 28));
    EXPECT_EQ(w.lblScheduleDay->text(), "Saturday, 28th February 2026");
    previous->click();
    previous->click();
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2025, 12, 28));
    EXPECT_EQ(w.lblScheduleDay->text(), "Sunday, 28th December 2025");
}

TEST_F(ChangeViewTest, NavigationLabelsCanBeToldApart)
{
    frmMain &w = open();
    // Left to right: "<<<", "<<", "<", then ">", ">>", ">>>".
    QList<std::pair<int, int>> texts; // left and right pixel of each caption
    for (int i : {4, 2, 0, 1, 3, 5}) {
        QLabel *l = w.lblCalNav(i);
        const int width = QFontMetrics(l->font()).horizontalAdvance(l->text());
        EXPECT_LE(width, l->width()) << l->text().toStdString();
        const int left = l->x() + (l->width() - width) / 2;
        texts.append({left, left + width});
    }
    for (int k : {0, 1, 3, 4})
        EXPECT_GE(texts[k + 1].first - texts[k].second, 4) << k; // a clear gap between neighbours
}

TEST_F(ChangeViewTest, NavigationForgetsTheSelectedBoxAndCanScrollToTheHour)
{
    frmMain &w = open();
    w.showNormal();
    w.Move(0, 0, 11235, 7905);
    w.SetSizes(0);
    glngSelectedAppIndex = 4;
    gblnScrollToTime = true;
    clock->set(QDate(2026, 1, 7), QTime(13, 0));
    w.lblCalNav_Click(1);
    EXPECT_EQ(glngSelectedAppIndex, 0);
    EXPECT_EQ(w.VScroll->Value(), CLng(w.VScroll->Max() / 2.0));
}

TEST_F(ChangeViewTest, WeekStartsThreeDaysBeforeTheSelectedDay)
{
    EXPECT_EQ(frmMain::WeekViewStartDate(QDate(2008, 3, 2)).date(), QDate(2008, 2, 28));
    EXPECT_EQ(frmMain::WeekViewStartDate(QDate(2009, 3, 2)).date(), QDate(2009, 2, 27));
    EXPECT_EQ(frmMain::WeekViewStartDate(QDate(2026, 1, 2)).date(), QDate(2025, 12, 30));
}

TEST_F(ChangeViewTest, FailedStepIsLoggedWithItsNumber)
{
    addResource(2, "Two", 2);
    frmMain &w = open();
    const QRegularExpression line(QStringLiteral("^(.+)\tChangeView\t Ln :(\\d+)\r\n$"));
    struct Case
    {
        bool week;
        int step;
    };
    const Case cases[] = {{false, 10}, {false, 20}, {false, 30}, {false, 170}, {false, 180}, {true, 70}, {true, 90}};
    for (const Case &c : cases) {
        QFile::remove(inProgramFolder("Exceptions.log"));
        w.Check1->setChecked(c.week);
        frmMain::setRedrawFailureForTests(c.step);
        w.ChangeView(true, false);
        frmMain::setRedrawFailureForTests(0);
        const QString text = QString::fromUtf8(readProgramFile("Exceptions.log"));
        const auto m = line.match(text);
        ASSERT_TRUE(m.hasMatch()) << c.step << " " << text.toStdString();
        EXPECT_EQ(m.captured(2).toInt(), c.step);
        EXPECT_EQ(m.captured(1), CStr(Now()));
    }
    // Lines are appended, one per failed redraw.
    frmMain::setRedrawFailureForTests(170);
    w.ChangeView(false, false);
    frmMain::setRedrawFailureForTests(0);
    EXPECT_EQ(QString::fromUtf8(readProgramFile("Exceptions.log")).count("ChangeView"), 2);
}

TEST_F(ChangeViewTest, FailedGridBuildLeavesThePreviousDrawing)
{
    addResource(2, "Two", 2);
    frmMain &w = open();
    const int lines = w.PicSurface.Count("SchedLine");
    addResource(3, "Three", 3);
    w.StoreResources();
    frmMain::setRedrawFailureForTests(20);
    w.ChangeView(true, false);
    frmMain::setRedrawFailureForTests(0);
    EXPECT_EQ(headers(w), QStringList({"Resource 1", "Two"}));
    EXPECT_EQ(w.PicSurface.Count("SchedLine"), lines);
    w.ChangeView(true, false); // the next redraw starts afresh
    EXPECT_EQ(headers(w), QStringList({"Resource 1", "Two", "Three"}));
}

TEST_F(ChangeViewTest, WeekViewSelectsTheFirstResourceAndShowsTheResourceList)
{
    addResource(2, "Two", 2);
    frmMain &w = open();
    ASSERT_EQ(w.lstEmployee->currentRow(), -1);
    w.Check1->setChecked(true);
    w.ChangeView(true, false);
    EXPECT_EQ(w.lstEmployee->currentRow(), 0);
    EXPECT_TRUE(w.lstEmployee->isVisible());
    EXPECT_FALSE(w.rtfNotes->isVisible());
    EXPECT_EQ(w.lblWLEmployee->text(), " Resources");
    EXPECT_EQ(w.lblWLEmployee->toolTip(), "Hold F1 key to see all resources at once.");

    // A week (green marker) has seven columns.
    w.PicScaleSurface.element("ShaScale", 0)->FillColor = 0x00FF00;
    w.ChangeView(true, false);
    EXPECT_EQ(w.PicSurface.Width, 7 * CellWidth + 20);

    w.Check1->setChecked(false);
    w.ChangeView(true, false);
    EXPECT_FALSE(w.lstEmployee->isVisible());
    EXPECT_TRUE(w.rtfNotes->isVisible());
    EXPECT_EQ(w.lblWLEmployee->text(), " Daily Notes");
    EXPECT_EQ(w.lblWLEmployee->toolTip(), "");
}

TEST_F(ChangeViewTest, DontDrawAppsKeepsTheHeadersAway)
{
    frmMain &w = open();
    w.UnLoadHeaders();
    w.ChangeView(true, true);
    EXPECT_TRUE(headers(w).isEmpty());
    EXPECT_EQ(w.PicMarginSurface.printed().size(), 40);
}
