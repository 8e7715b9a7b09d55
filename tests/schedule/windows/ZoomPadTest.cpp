#include "MainWindowFixture.h"

#include "quillmark/core/SkinColours.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QCalendarWidget>

// The zoom pad is 1215 x 615 twips; the marker 135 across, so half of it is 68.
class ZoomPadTest : public MainWindowTest
{
protected:
    frmMain &openDay(int boxes = 0)
    {
        exec(QStringLiteral("DELETE FROM tblEmployees"));
        addResource(1, QStringLiteral("Ann"), 1);
        addResource(2, QStringLiteral("Bob"), 2);
        for (int i = 0; i < boxes; ++i) {
            add().appointment({.id = 100 + i,
                               .day = QDate(2026, 1, 7),
                               .start = QTime(9 + i % 8, 0),
                               .finish = QTime(9 + i % 8, 30),
                               .resources = {1},
                               .stamped = false});
        }
        gintBaseCellHeight = 240;
        gintBaseCellWidth = 1935;
        frmMain &w = open();
        w.Calendar->setSelectedDate(QDate(2026, 1, 7));
        w.ChangeView(true, false);
        return w;
    }
    static const SceneElement *marker(frmMain &w) { return w.PicScaleSurface.element(QStringLiteral("ShaScale"), 0); }
    static int boxes(frmMain &w) { return w.PicSurface.Count(QStringLiteral("lblApp")) - 1; }
};

TEST_F(ZoomPadTest, DragSetsRowsAndColumnsFromTheMarkersPlaceAndDropsEverySixthCall)
{
    frmMain &w = openDay();
    struct Drag
    {
        const char *what;
        float x, y;
        int left, top; // of the marker
        int cellHeight, cellWidth;
    };
    const Drag drags[] = {
        {"the pad's far corner: 1.5 x 1935 is 2902.5, the half to even", 1215, 615, 1147, 547, 288, 2902},
        {"the middle", 600, 300, 532, 232, 165, 1433},
        {"left of 65 and above the pad", 30, -10, 55, 0, 75, 294},
        {"beyond the pad's right and bottom", 1300, 700, 1079, 479, 261, 2740},
        {"x 65 is inside", 65, 300, -3, 232, 165, 155},
    };
    for (const Drag &d : drags) {
        SCOPED_TRACE(d.what);
        w.PicScale_MouseMove(1, 0, d.x, d.y);
        EXPECT_EQ(marker(w)->Left, d.left);
        EXPECT_EQ(marker(w)->Top, d.top);
        EXPECT_EQ(CellHeight, d.cellHeight);
        EXPECT_EQ(CellWidth, d.cellWidth);
        EXPECT_EQ(marker(w)->FillColor, SkinRGB(255, 255, 0));
    }
    // The sixth left-button call is dropped, the seventh counts again.
    w.PicScale_MouseMove(1, 0, 1215, 615);
    EXPECT_EQ(CellWidth, 155);
    w.PicScale_MouseMove(1, 0, 1215, 615);
    EXPECT_EQ(CellWidth, 2902);
    // No button held: nothing.
    w.PicScale_MouseMove(0, 0, 600, 300);
    EXPECT_EQ(CellWidth, 2902);
    EXPECT_EQ(marker(w)->Left, 1147);
}

TEST_F(ZoomPadTest, DragKeepsTheLowerLimits)
{
    frmMain &w = openDay();
    gintBaseCellHeight = 50;
    gintBaseCellWidth = 500;
    w.PicScale_MouseMove(1, 0, 10, -5);
    EXPECT_EQ(CellWidth, 145);
    EXPECT_EQ(CellHeight, 20);
    EXPECT_EQ(w.PicSurface.Width, 2 * 145 + 20) << "the grid is rebuilt at the new size";
}

TEST_F(ZoomPadTest, RightClickFitsTheGridToThePaneAndCentresTheMarkerGreen)
{
    frmMain &w = openDay();
    const int across = TwipsWidth(w.PicOuter) - 1230;
    const int down = TwipsHeight(w.PicOuter) - 615;
    w.PicScale_MouseDown(2, 0, 900, 500);
    EXPECT_EQ(CellWidth, CLng(across / 2.0 - 20));
    EXPECT_EQ(CellHeight, CLng(down / 40.0));
    EXPECT_EQ(marker(w)->Left, 540); // 607.5 - 68, the half to even
    EXPECT_EQ(marker(w)->Top, 240);
    EXPECT_EQ(marker(w)->FillColor, SkinRGB(0, 255, 0));

    // The week view fits seven days, and the redraw then shows seven.
    w.Check1->setChecked(true);
    const int weekAcross = TwipsWidth(w.PicOuter) - 1230;
    w.ScaleFit();
    EXPECT_EQ(CellWidth, CLng(weekAcross / 7.0 - 10));
    EXPECT_EQ(headers(w).size(), 7);
}

TEST_F(ZoomPadTest, FitOfALongDayStopsAtTwentyTwipsAndScrolls)
{
    frmMain &w = openDay();
    DayStartHour = 0;
    DayFinishHour = 24;
    SlotsPerHour = 12;
    w.SetTimeRefs();
    w.ScaleFit();
    EXPECT_EQ(CellHeight, 20);
    EXPECT_FALSE(w.VScroll->isHidden());
    EXPECT_EQ(marker(w)->FillColor, SkinRGB(0, 255, 0));

    // After a change of the day's hours the fit fills the pane with the new rows.
    DayStartHour = 9;
    DayFinishHour = 17;
    SlotsPerHour = 2;
    w.SetTimeRefs();
    w.ScaleFit();
    EXPECT_EQ(CellHeight, CLng((TwipsHeight(w.PicOuter) - 615) / 16.0));
}

TEST_F(ZoomPadTest, CrowdedOrEmptyGridShowsNoBoxesUntilTheButtonIsReleased)
{
    struct Case
    {
        int booked;
        bool drawnWhileDragging;
    };
    for (const Case &c : {Case{9, false}, Case{8, true}}) {
        SCOPED_TRACE(c.booked);
        frmMain &w = openDay(c.booked);
        ASSERT_EQ(boxes(w), c.booked);
        w.PicScale_MouseMove(1, 0, 600, 300);
        EXPECT_EQ(boxes(w), c.drawnWhileDragging ? c.booked : 0);
        EXPECT_EQ(headers(w).isEmpty(), !c.drawnWhileDragging);
        w.PicScale_MouseMove(1, 0, 700, 300);
        EXPECT_EQ(boxes(w), c.drawnWhileDragging ? c.booked : 0);
        w.PicScale_MouseUp(1, 0, 700, 300);
        EXPECT_EQ(boxes(w), c.booked);
        EXPECT_EQ(headers(w), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
        Form::DiscardAll();
        flushDeletedWindows();
        exec(QStringLiteral("DELETE FROM tblAppTimes"));
        exec(QStringLiteral("DELETE FROM tblAppResources"));
    }
}
