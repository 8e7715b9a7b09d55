#include "MainWindowFixture.h"

#include "platform/forms/KeyboardConventions.h"
#include "platform/forms/Twips.h"
#include "platform/locale/RegionalSettings.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWheelEvent>

class ScheduleGeometryTest : public MainWindowTest
{
};

TEST_F(ScheduleGeometryTest, LabelTableCoversTheDayInFiveMinuteMarks)
{
    open();
    ASSERT_EQ(gstrTimes.size(), 289);
    const std::pair<int, const char *> cases[] = {
        {0, "0:00 AM"}, {1, "0:05 AM"}, {108, "9:00 AM"}, {143, "11:55 AM"}, {144, "12:00 PM"},
        {156, "1:00 PM"}, {287, "11:55 PM"}, {288, "12:00 PM"}};
    for (const auto &[index, text] : cases)
        EXPECT_EQ(gstrTimes.at(index), QLatin1String(text)) << index;
}

TEST_F(ScheduleGeometryTest, DayOfTenHoursInQuartersHasFortyRuledRows)
{
    addResource(2, "Two", 2);
    addResource(3, "Three", 3);
    frmMain &w = open();
    const ScheduleSurface &pic = w.PicSurface;
    EXPECT_EQ(pic.Height, 40 * CellHeight);
    EXPECT_EQ(pic.Width, 3 * CellWidth + 20);
    ASSERT_EQ(glngRowTops.size(), 41);
    EXPECT_EQ(glngRowTops.at(0), CellHeight);
    EXPECT_EQ(glngRowTops.at(39), 40 * CellHeight);
    EXPECT_EQ(glngRowTops.at(40), 41 * CellHeight);

    // Rows 0 to 39 ruled along their lower edges, each dark line with its light twin 15 below.
    for (int i = 0; i < 40; ++i) {
        const SceneElement *dark = pic.element("SchedLine", i);
        const SceneElement *light = pic.element("SchedLine1", i);
        const SceneElement *rule = w.PicMarginSurface.element("MarginLine", i);
        ASSERT_TRUE(dark && light && rule) << i;
        EXPECT_EQ(dark->Y1, (i + 1) * CellHeight) << i;
        EXPECT_EQ(light->Y1, (i + 1) * CellHeight + 15) << i;
        EXPECT_EQ(rule->Y1, (i + 1) * CellHeight) << i;
        EXPECT_EQ(dark->BorderColor, 0xC0C0C0u);
        EXPECT_EQ(light->BorderColor, 0xE0E0E0u);
    }
    // Then three column edges (cols 2 gives j = 1 to 3).
    for (int j = 1; j <= 3; ++j) {
        const SceneElement *dark = pic.element("SchedLine", 39 + j);
        const SceneElement *light = pic.element("SchedLine1", 39 + j);
        ASSERT_TRUE(dark && light) << j;
        EXPECT_EQ(dark->X1, j * CellWidth);
        EXPECT_EQ(dark->X2, j * CellWidth);
        EXPECT_EQ(light->X1, j * CellWidth + 15);
        EXPECT_EQ(dark->Y1, 0);
        EXPECT_TRUE(dark->Visible && light->Visible);
    }
    EXPECT_EQ(pic.Count("SchedLine"), 43);
    EXPECT_EQ(pic.Count("SchedLine1"), 43);
    EXPECT_EQ(w.PicMarginSurface.Count("MarginLine"), 40);

    // A rebuild for fewer columns replaces the lines as a whole.
    w.ScheduleLoad(0);
    EXPECT_EQ(pic.Count("SchedLine"), 41);
    EXPECT_EQ(pic.element("SchedLine", 40)->X1, CellWidth);
    EXPECT_EQ(w.PicMarginSurface.printed().size(), 40);
}

TEST_F(ScheduleGeometryTest, MarginLabelsFollowTheSlotsPerHour)
{
    struct Case
    {
        int start, finish, perHour;
        QList<std::pair<int, const char *>> labels; // row, text
        int rows;
    };
    const Case cases[] = {
        {8, 18, 1, {{0, "8:00 AM"}, {1, "9:00 AM"}, {4, "12:00 PM"}, {5, "1:00 PM"}, {9, "5:00 PM"}}, 10},
        {8, 18, 3, {{0, "8:00 AM"}, {1, "8:20 AM"}, {2, "8:40 AM"}, {12, "12:00 PM"}, {13, "12:20 PM"}}, 30},
        {8, 10, 12, {{0, "8:00 AM"}, {1, "8:05 AM"}, {11, "8:55 AM"}, {12, "9:00 AM"}}, 24},
        {0, 2, 2, {{0, "0:00 AM"}, {1, "0:30 AM"}, {2, "1:00 AM"}}, 4},
    };
    frmMain &w = open();
    for (const Case &c : cases) {
        DayStartHour = c.start;
        DayFinishHour = c.finish;
        SlotsPerHour = c.perHour;
        w.ScheduleLoad(0);
        const QList<PrintedText> &printed = w.PicMarginSurface.printed();
        ASSERT_EQ(printed.size(), c.rows) << c.perHour;
        for (const auto &[row, text] : c.labels) {
            EXPECT_EQ(printed.at(row).text, QLatin1String(text)) << c.perHour << " row " << row;
            EXPECT_EQ(printed.at(row).x, 30);
            EXPECT_EQ(printed.at(row).y, row * CellHeight + 50);
        }
        EXPECT_EQ(w.PicSurface.Height, c.rows * CellHeight);
    }
}

TEST_F(ScheduleGeometryTest, PaneLayoutFollowsWindowAndGrid)
{
    frmMain &w = open();
    w.showNormal();
    struct Case
    {
        int width, height, cellHeight, perHour, cols;
        int outerWidth, outerHeight;
        bool vBar, hBar;
        int vMax, vLeft, vHeight, hMax, hTop, hWidth, vLarge, vSmall, hLarge, hSmall;
        bool corner;
    };
    const Case cases[] = {
        // 40 rows of 240 in a designed window: only the vertical bar.
        {11235, 7905, 240, 4, 2, 8255, 6055, true, false, 359, 7935, 5305, 0, 0, 0, 120, 12, 0, 0, false},
        // ten columns as well: both bars and the corner cover.
        {11235, 7905, 240, 4, 9, 8255, 6255, true, true, 359, 7935, 5305, 1052, 5905, 6725, 120, 12, 351, 35, true},
        // ten rows of 120 fit: no bar at all.
        {11235, 7905, 120, 1, 1, 8255, 6055, false, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false},
        // a window smaller than the least size is enlarged to 5715 x 3945.
        // (its one column no longer fits beside the margin: the horizontal bar, which ends where
        // the hidden vertical bar stands, 2415).
        {5000, 3000, 120, 1, 0, 2735, 2295, false, true, 0, 0, 0, 61, 1945, 1205, 0, 0, 20, 2, false},
    };
    for (const Case &c : cases) {
        w.Move(0, 0, c.width, c.height);
        CellHeight = c.cellHeight;
        SlotsPerHour = c.perHour;
        w.SetSizes(c.cols);
        SCOPED_TRACE(c.cols);
        EXPECT_EQ(w.Width(), qMax(c.width, 5715));
        EXPECT_EQ(w.Height(), qMax(c.height, 3945));
        EXPECT_EQ(TwipsWidth(w.PicOuter), c.outerWidth);
        EXPECT_EQ(TwipsHeight(w.PicOuter), c.outerHeight);
        EXPECT_EQ(w.PicSurface.Width, (c.cols + 1) * CellWidth + 20);
        EXPECT_EQ(w.PicMarginSurface.Height, w.PicSurface.Height + 340);
        EXPECT_EQ(!w.VScroll->isHidden(), c.vBar);
        EXPECT_EQ(!w.HScroll->isHidden(), c.hBar);
        if (c.vBar) {
            EXPECT_EQ(w.VScroll->Max(), c.vMax);
            EXPECT_EQ(TwipsLeft(w.VScroll), c.vLeft);
            EXPECT_EQ(TwipsHeight(w.VScroll), c.vHeight);
            EXPECT_EQ(w.VScroll->LargeChange(), c.vLarge);
            EXPECT_EQ(w.VScroll->SmallChange(), c.vSmall);
        }
        if (c.hBar) {
            EXPECT_EQ(w.HScroll->Max(), c.hMax);
            EXPECT_EQ(TwipsTop(w.HScroll), c.hTop);
            EXPECT_EQ(TwipsWidth(w.HScroll), c.hWidth);
            EXPECT_EQ(w.HScroll->LargeChange(), c.hLarge);
            EXPECT_EQ(w.HScroll->SmallChange(), c.hSmall);
        }
        EXPECT_EQ(!w.PicScrHide->isHidden(), c.corner);
        if (c.corner) {
            EXPECT_EQ(TwipsLeft(w.PicScrHide), c.outerWidth - 325);
            EXPECT_EQ(TwipsTop(w.PicScrHide), c.outerHeight - 360);
        }
        EXPECT_EQ(TwipsHeight(w.rtfNotes), w.Height() - 7270);
        EXPECT_EQ(w.ImaCalBg->height(), TwipsToPixels(w.Height()));
    }
}

TEST_F(ScheduleGeometryTest, ScrollingMovesGridMarginAndHeadersByTwelveTwipsAUnit)
{
    addResource(2, "Two", 2);
    frmMain &w = open();
    w.showNormal();
    w.Move(0, 0, 11235, 7905);
    w.SetSizes(9); // both bars
    ASSERT_TRUE(w.VScroll->setValue(10));
    EXPECT_EQ(TwipsTop(w.Pic), 615 - 120);
    EXPECT_EQ(TwipsTop(w.PicMargin), 615 - 120);
    ASSERT_TRUE(w.HScroll->setValue(25));
    EXPECT_EQ(TwipsLeft(w.Pic), 1230 - 300);
    EXPECT_EQ(TwipsLeft(w.PicHeader), 1230 - 300);
    EXPECT_EQ(TwipsTop(w.Pic), 495); // the other axis stays

    // A value outside the range is refused, not clamped.
    EXPECT_FALSE(w.VScroll->setValue(w.VScroll->Max() + 1));
    EXPECT_FALSE(w.HScroll->setValue(-1));
    EXPECT_EQ(w.VScroll->Value(), 10);
    EXPECT_EQ(w.HScroll->Value(), 25);

    // Changing the view starts at the top left.
    w.Check1->setChecked(true);
    EXPECT_EQ(w.VScroll->Value(), 0);
    EXPECT_EQ(w.HScroll->Value(), 0);
    EXPECT_EQ(TwipsLeft(w.Pic), 1230);
    EXPECT_EQ(TwipsTop(w.Pic), 615);
}

// The grid's offset and the vertical bar are one state: a hidden bar keeps the grid at its top.
TEST_F(ScheduleGeometryTest, MaximisedTheDayStillStartsAtItsFirstRowAfterMovingADayForwardAndBack)
{
    CellHeight = 120; // forty rows that fit a maximised window
    gblnScrollToTime = true;
    clock->set(QDate(2026, 1, 7), QTime(13, 0));
    frmMain &w = open();
    w.showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    w.lblCalNav_Click(1);
    w.lblCalNav_Click(0);
    EXPECT_TRUE(w.VScroll->isHidden());
    EXPECT_EQ(w.VScroll->Value(), 0);
    EXPECT_EQ(TwipsTop(w.Pic), 615);
    EXPECT_EQ(TwipsTop(w.PicMargin), 615);
}

TEST_F(ScheduleGeometryTest, AGridScrolledDownReturnsToItsTopWhenTheWindowGrowsToHoldIt)
{
    frmMain &w = open();
    w.showNormal();
    w.Move(0, 0, 11235, 7905);
    w.SetSizes(0);
    ASSERT_FALSE(w.VScroll->isHidden());
    ASSERT_TRUE(w.VScroll->setValue(100));
    ASSERT_TRUE(w.HScroll->setValue(0));
    w.Move(0, 0, 11235, 7905 + 40 * CellHeight); // the forty rows fit now
    w.SetSizes(0);
    EXPECT_TRUE(w.VScroll->isHidden());
    EXPECT_EQ(w.VScroll->Value(), 0);
    EXPECT_EQ(TwipsTop(w.Pic), 615);
    EXPECT_EQ(TwipsTop(w.PicMargin), 615);
}

TEST_F(ScheduleGeometryTest, TheWheelOverTheGridOrTheMarginMovesTheBarBySmallChanges)
{
    frmMain &w = open();
    w.showNormal();
    w.Move(0, 0, 11235, 7905);
    w.SetSizes(0);
    ASSERT_FALSE(w.VScroll->isHidden());
    const int small = w.VScroll->SmallChange();
    ASSERT_GT(small, 1);
    auto turn = [&](QWidget *over, int delta) {
        QWheelEvent wheel(QPointF(20, 20), over->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(over, &wheel);
    };
    const struct
    {
        QWidget *over;
        int delta;
        int value;
    } steps[] = {
        {w.Pic, -120, small},          // one notch towards the user: down
        {w.PicMargin, -240, 3 * small}, // two notches over the margin
        {w.Pic, 60, 3 * small},         // half a notch waits for its other half
        {w.Pic, 60, 2 * small},
        {w.PicMargin, 1200, 0},         // up past the top stops there
    };
    for (const auto &step : steps) {
        turn(step.over, step.delta);
        EXPECT_EQ(w.VScroll->Value(), step.value) << step.delta;
        EXPECT_EQ(TwipsTop(w.Pic), 615 - 12 * step.value);
        EXPECT_EQ(TwipsTop(w.PicMargin), TwipsTop(w.Pic));
    }
}

TEST_F(ScheduleGeometryTest, ScrollToTheCurrentHourStaysPutOutsideTheDay)
{
    frmMain &w = open();
    w.showNormal();
    w.Move(0, 0, 11235, 7905);
    w.SetSizes(0);
    const int max = w.VScroll->Max();
    ASSERT_GT(max, 0);
    clock->set(QDate(2026, 1, 7), QTime(13, 10));
    w.ScrollSliderToTime();
    EXPECT_EQ(w.VScroll->Value(), CLng(max * 5 / 10.0));
    const int kept = w.VScroll->Value();
    for (int hour : {6, 20}) {
        clock->set(QDate(2026, 1, 7), QTime(hour, 0));
        w.ScrollSliderToTime();
        EXPECT_EQ(w.VScroll->Value(), kept) << hour;
    }
}

TEST_F(ScheduleGeometryTest, MarginFontSizeByRowHeight)
{
    frmMain &w = open();
    const std::pair<int, double> cases[] = {{84, 3},  {85, 4},  {124, 4},  {125, 6},  {199, 6},
                                            {200, 8}, {269, 8}, {270, 12}, {500, 12}, {501, 14}};
    for (const auto &[height, points] : cases) {
        CellHeight = height;
        w.SetMarginFontSize();
        EXPECT_EQ(w.PicMarginSurface.FontSize, points) << height;
    }
}

TEST_F(ScheduleGeometryTest, TimeLineMarksTheCurrentMinute)
{
    frmMain &w = open();
    struct Case
    {
        QTime time;
        int y;
        const char *tip;
    };
    // 9:30 is 18 five-minute cells after 8:00, that is 6 quarter-hour rows of 240.
    const Case cases[] = {{QTime(9, 30), 1440, "Time Of Day: 9:30 AM"},
                          {QTime(13, 3), 5 * 960 + 48, "Time Of Day: 1:03 PM"},
                          {QTime(7, 0), -960, "Time Of Day: 7:00 AM"}};
    for (const Case &c : cases) {
        clock->set(QDate(2026, 1, 7), c.time);
        w.ShowTimeLine();
        const SceneElement *line = w.PicSurface.element("LineTime", 0);
        const SceneElement *mark = w.PicMarginSurface.element("imaTimeline", 0);
        EXPECT_EQ(line->Y1, c.y) << c.tip;
        EXPECT_EQ(line->Y2, c.y);
        EXPECT_EQ(line->X1, 0);
        EXPECT_EQ(line->X2, w.PicSurface.Width);
        EXPECT_EQ(mark->Top, c.y - 120);
        EXPECT_EQ(mark->ToolTipText, QLatin1String(c.tip));
        // In front of everything drawn on the grid.
        EXPECT_EQ(w.PicSurface.paintOrder().last(), line);
    }
}

// The time line's label is the label table's, not the locale's designators: with designators of
// its own the line still finds the row of the minute.
TEST_F(ScheduleGeometryTest, TimeLineFindsItsRowWhateverTheLocalesDesignators)
{
    frmMain &w = open();
    for (const auto &[am, pm] :
         {std::pair<const char *, const char *>{"vorm.", "nachm."}, {"a.m.", "p.m."}, {"", ""}}) {
        RegionalSettings settings = RegionalSettings::forName("en_US");
        settings.amDesignator = QString::fromLatin1(am);
        settings.pmDesignator = QString::fromLatin1(pm);
        LocaleOverride locale(settings);
        clock->set(QDate(2026, 1, 7), QTime(13, 3));
        w.ShowTimeLine();
        EXPECT_EQ(w.PicSurface.element("LineTime", 0)->Y1, 5 * 960 + 48) << pm;
        EXPECT_EQ(w.PicMarginSurface.element("imaTimeline", 0)->ToolTipText, "Time Of Day: 1:03 PM") << pm;
    }
}

// The day's rows as the pane shows them: every one in view, or the last one reached by the bar.
static void expectEveryRowOfTheDayReachable(frmMain &w)
{
    const int rows = (DayFinishHour - DayStartHour) * SlotsPerHour;
    ASSERT_EQ(w.PicSurface.Height, rows * CellHeight);
    const int bottomInView = TwipsHeight(w.PicOuter) - (w.HScroll->isHidden() ? 0 : TwipsHeight(w.HScroll));
    int lowest = TwipsTop(w.Pic) + w.PicSurface.Height; // the last row's lower edge, as the grid stands
    if (!w.VScroll->isHidden()) {
        const int top = TwipsTop(w.VScroll);
        EXPECT_LE(top + TwipsHeight(w.VScroll), bottomInView) << "the bar stands inside the pane";
        EXPECT_GE(top, 0);
        lowest = w.PicHeaderSurface.Height - 12 * w.VScroll->Max() + w.PicSurface.Height;
    }
    EXPECT_LE(lowest, bottomInView) << "the last row of the day lies below the pane's edge";
}

TEST_F(ScheduleGeometryTest, DayMonthAndDayAgainKeepTheDayWholeAndTheMonthInItsPane)
{
    addResource(2, "Two", 2);
    frmMain &w = open();
    w.showNormal();
    w.Move(0, 0, 11235, 7905);
    PressKeyboardButton(w.ImaMenu(5)); // the day, fitted to the pane
    ASSERT_FALSE(w.Check1->isChecked());
    expectEveryRowOfTheDayReachable(w);

    // The month: its columns across the pane, the grid as wide as its columns, the bars at the
    // pane's edges.
    const auto expectTheMonthInItsPane = [&w] {
        ASSERT_TRUE(w.Check1->isChecked());
        const int inPane = TwipsWidth(w.PicOuter) - w.PicMarginSurface.Width;
        const int columns = int(w.PicHeaderSurface.indexes(QStringLiteral("lblHeader")).size());
        EXPECT_EQ(w.PicSurface.Width, columns * CellWidth + 20);
        EXPECT_GE(w.PicSurface.Width, inPane - CellWidth) << "the month's columns fill the pane";
        EXPECT_LE(w.PicSurface.Width, inPane + 2 * CellWidth);
        if (!w.HScroll->isHidden()) {
            EXPECT_EQ(TwipsTop(w.HScroll) + TwipsHeight(w.HScroll), TwipsHeight(w.PicOuter) - 10);
            EXPECT_EQ(TwipsLeft(w.HScroll) + TwipsWidth(w.HScroll), TwipsWidth(w.PicOuter) - 330)
                << "the bar runs to the pane's right edge";
        }
    };
    PressKeyboardButton(w.ImaMenu(7));
    expectTheMonthInItsPane();
    w.Move(0, 0, 20000, 12000); // maximised
    expectTheMonthInItsPane();
    w.Move(0, 0, 11235, 7905);
    expectTheMonthInItsPane();

    PressKeyboardButton(w.ImaMenu(5)); // and the day again
    ASSERT_FALSE(w.Check1->isChecked());
    expectEveryRowOfTheDayReachable(w);
}
