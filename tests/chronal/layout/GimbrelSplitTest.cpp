#include "chronal/layout/GimbrelSplit.h"
#include "chronal/layout/GimbrelBar.h"

#include "LayoutTest.h"
#include "chronal/layout/GimbrelCtrl.h"
#include "platform/forms/PictureBox.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kFormKey = QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main");

// The server tree above the activity log with a bar between them: tree Top 0 Height 3000, log
// Top 3060 Height 2000.
class GimbrelSplitTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        tree = place<QTreeWidget>(QStringLiteral("tvServers"), 500, 0, 4000, 3000);
        bar = place<PictureBox>(QStringLiteral("splMain"), 0, 0, 100, 100);
        log = place<QListWidget>(QStringLiteral("lvLog"), 600, 3060, 3000, 2000);
    }

    // Wraps the three controls and builds the splitter, counting its events.
    void build()
    {
        ctrlA = std::make_unique<GimbrelCtrl>(*wrapper, tree, 1);
        ctrlBar = std::make_unique<GimbrelCtrl>(*wrapper, bar, 2);
        ctrlB = std::make_unique<GimbrelCtrl>(*wrapper, log, 3);
        split = std::make_unique<GimbrelSplit>(*ctrlA, *ctrlBar, *ctrlB, 1);
        QObject::connect(split.get(), &GimbrelSplit::Begun, [this] { events += QLatin1Char('B'); });
        QObject::connect(split.get(), &GimbrelSplit::Changed, [this] { events += QLatin1Char('C'); });
        QObject::connect(split.get(), &GimbrelSplit::Finished, [this] { events += QLatin1Char('F'); });
    }

    // A drag of the bar by `delta` down, released on it or at `releaseX` across.
    void drag(float delta, float releaseX = 30)
    {
        float x = 30, y = 20;
        split->MouseDown(x, y);
        x = 30;
        y = 20 + delta;
        split->MouseMove(x, y);
        x = releaseX;
        y = 20 + delta;
        split->MouseUp(x, y);
    }

    void expectLayout(int heightA, int topB, int heightB)
    {
        EXPECT_EQ(TwipsHeight(tree), heightA);
        EXPECT_EQ(TwipsTop(log), topB);
        EXPECT_EQ(TwipsHeight(log), heightB);
        EXPECT_EQ(TwipsTop(bar), heightA + 1);
    }

    QTreeWidget *tree = nullptr;
    PictureBox *bar = nullptr;
    QListWidget *log = nullptr;
    std::unique_ptr<GimbrelCtrl> ctrlA, ctrlBar, ctrlB;
    std::unique_ptr<GimbrelSplit> split;
    QString events;
};

} // namespace

TEST_F(GimbrelSplitTest, StackedControlsGetABarInTheirGap)
{
    build();
    EXPECT_EQ(split->Direction(), 0);
    EXPECT_EQ(TwipsTop(bar), 3001);
    EXPECT_EQ(TwipsHeight(bar), 60);
    EXPECT_EQ(TwipsLeft(bar), 500);
    EXPECT_EQ(TwipsWidth(bar), 4000);
    EXPECT_EQ(TwipsLeft(log), 500);
    EXPECT_EQ(TwipsWidth(log), 4000);
    EXPECT_FLOAT_EQ(split->MaxSizeA(), 5050);
    EXPECT_FLOAT_EQ(split->MaxSizeB(), 5050);
    EXPECT_FLOAT_EQ(split->MinSizeA(), 1000);
    EXPECT_FLOAT_EQ(split->Coord(), 3001);
    EXPECT_EQ(split->Name(), QStringLiteral("Main"));
}

TEST_F(GimbrelSplitTest, DirectionFollowsTheLargerDistance)
{
    struct Case
    {
        int leftB, topB, direction;
    };
    const Case cases[] = {{1000 + 4000 + 60, 20, 1}, {500 + 1000, 1000, 0}, {500, 3060, 0}};
    for (const Case &c : cases) {
        setTwipsGeometry(tree, 500, 0, 1000, 3000);
        setTwipsGeometry(log, c.leftB, c.topB, 1000, 3000);
        build();
        EXPECT_EQ(split->Direction(), c.direction) << c.leftB << "," << c.topB;
    }
    // Side by side: the bar fills the gap right of the tree at its height.
    setTwipsGeometry(tree, 0, 100, 3000, 4000);
    setTwipsGeometry(log, 3100, 300, 2000, 2000);
    build();
    EXPECT_EQ(TwipsLeft(bar), 3001);
    EXPECT_EQ(TwipsWidth(bar), 100);
    EXPECT_EQ(TwipsTop(bar), 100);
    EXPECT_EQ(TwipsHeight(bar), 4000);
    EXPECT_EQ(TwipsTop(log), 100);
    EXPECT_EQ(TwipsHeight(log), 4000);
}

TEST_F(GimbrelSplitTest, DragsMoveTheBoundaryWithinTheMinimumSizes)
{
    struct Case
    {
        float delta;
        int heightA, topB, heightB;
    };
    const Case cases[] = {
        {500, 3500, 3560, 1500},
        {1500, 4000, 4060, 1000},  // the log stops at its minimum
        {-2500, 1000, 1060, 4000}, // the tree stops at its minimum
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delta);
        setTwipsGeometry(tree, 500, 0, 4000, 3000);
        setTwipsGeometry(log, 500, 3060, 4000, 2000);
        build();
        drag(c.delta);
        expectLayout(c.heightA, c.topB, c.heightB);
        EXPECT_EQ(events, QStringLiteral("BCCF"));
        EXPECT_FLOAT_EQ(split->AccumDelta(), float(c.heightA - 3000));
        EXPECT_FLOAT_EQ(split->AccumDelta(), 0);
        events.clear();
    }
    // When both minimums cannot be met the log's wins.
    setTwipsGeometry(tree, 500, 0, 4000, 3000);
    setTwipsGeometry(log, 500, 3060, 4000, 2000);
    build();
    split->setMinSizeA(4500);
    drag(100);
    expectLayout(4000, 4060, 1000);
}

TEST_F(GimbrelSplitTest, ReleaseOffTheBarPutsEverythingBack)
{
    build();
    drag(250);
    for (float releaseX : {-1.0f, 4001.0f}) {
        SCOPED_TRACE(releaseX);
        events.clear();
        drag(500, releaseX);
        expectLayout(3250, 3310, 1750);
        EXPECT_EQ(events, QStringLiteral("BCCF"));
    }
    EXPECT_FLOAT_EQ(split->AccumDelta(), 250);
}

TEST_F(GimbrelSplitTest, ManualMoveIsACompleteDrag)
{
    build();
    split->ManualMove(0);
    EXPECT_TRUE(events.isEmpty());
    split->ManualMove(250);
    expectLayout(3250, 3310, 1750);
    EXPECT_EQ(events, QStringLiteral("BCCF"));
}

TEST_F(GimbrelSplitTest, TheBarsMouseDrivesTheDragWhileAButtonIsDown)
{
    build();
    auto send = [this](QEvent::Type type, int y, Qt::MouseButtons buttons) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(10, y), QPointF(10, y), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &event);
    };
    send(QEvent::MouseMove, 30, Qt::NoButton); // hovering starts nothing
    EXPECT_TRUE(events.isEmpty());
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    send(QEvent::MouseMove, 2 + 34, Qt::LeftButton); // 34 pixels: 510 twips
    // The bar moved with the pointer: the same point is now 2 pixels into it.
    send(QEvent::MouseMove, 2, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 2, Qt::NoButton);
    expectLayout(3510, 3570, 1490);
    EXPECT_EQ(events, QStringLiteral("BCCF"));
}

TEST_F(GimbrelSplitTest, ResizeRestoresTheGapAfterARescale)
{
    build();
    // A rescale by 2 doubled the gap along with the controls.
    ctrlA->Resize(1, 2, 1);
    ctrlB->Resize(1, 2, 1);
    ASSERT_EQ(TwipsTop(log), 6120);
    split->Resize();
    EXPECT_EQ(TwipsHeight(tree), 6030);
    EXPECT_EQ(TwipsTop(log), 6090);
    EXPECT_EQ(TwipsHeight(log), 4030);
    EXPECT_EQ(TwipsTop(log) + TwipsHeight(log), 10120);
    EXPECT_EQ(TwipsTop(bar), 6031);
}

TEST_F(GimbrelSplitTest, SavedSplitsComeBackByTheirShare)
{
    setTwipsGeometry(tree, 500, 0, 4000, 2000);
    setTwipsGeometry(log, 500, 2060, 4000, 3000);
    build();
    split->Save(kFormKey);
    const QString key = kFormKey + QStringLiteral("\\Splitters\\Main");
    struct Value
    {
        const char *name;
        qint32 stored;
    };
    const Value values[] = {{"Direction", 0},        {"Coord", 2001 * 10000},   {"SizeA", 2000 * 10000},
                            {"SizeB", 3000 * 10000}, {"OverallSize", 50000000}, {"RatioA", 40000},
                            {"RatioB", 60000}};
    for (const Value &v : values)
        EXPECT_EQ(registry.ReadValue(QString::fromLatin1(v.name), QVariant(), key), QVariant(v.stored)) << v.name;

    // Into a space of 6000 the tree keeps its 40 per cent; into the same space its size.
    setTwipsGeometry(tree, 500, 0, 4000, 3000);
    setTwipsGeometry(log, 500, 3060, 4000, 3000);
    build();
    split->Restore(kFormKey);
    EXPECT_EQ(TwipsHeight(tree), 2400);
    EXPECT_EQ(TwipsHeight(log), 3600);

    setTwipsGeometry(tree, 500, 0, 4000, 2500);
    setTwipsGeometry(log, 500, 2560, 4000, 2500);
    build();
    split->Restore(kFormKey);
    EXPECT_EQ(TwipsHeight(tree), 2000);
    EXPECT_EQ(TwipsHeight(log), 3000);
}

TEST_F(GimbrelSplitTest, MemoryOfAnotherNameOrDirectionLeavesTheSplit)
{
    build();
    split->setIndex(2);
    EXPECT_EQ(split->Name(), QStringLiteral("Main(2)"));
    split->Save(kFormKey);
    EXPECT_EQ(
        registry.ReadValue(QStringLiteral("SizeA"), QVariant(), kFormKey + QStringLiteral("\\Splitters\\Main(2)")),
        QVariant(qint32(30000000)));

    // No memory under the name: nothing moves and nothing is raised.
    split->setIndex(-1);
    split->Restore(kFormKey);
    EXPECT_EQ(TwipsHeight(tree), 3000);
    EXPECT_TRUE(events.isEmpty());

    // Memory of a side-by-side split does not fit a stacked one.
    const QString key = kFormKey + QStringLiteral("\\Splitters\\Main");
    registry.WriteValue(QStringLiteral("Direction"), qint32(1), key);
    registry.WriteValue(QStringLiteral("SizeA"), qint32(2000 * 10000), key);
    split->Restore(kFormKey);
    EXPECT_EQ(TwipsHeight(tree), 3000);
}

TEST(LayoutValueEncoding, RoundsToThreeDecimalsThenScales)
{
    EXPECT_EQ(EncodeLayoutValue(2345, 10000), 23450000);
    EXPECT_EQ(EncodeLayoutValue(0.6, 100000), 60000);
    EXPECT_EQ(EncodeLayoutValue(0.4f, 100000), 40000);
    EXPECT_EQ(EncodeLayoutValue(0.0625, 1000), 62); // halves to the even neighbour
    EXPECT_EQ(EncodeLayoutValue(0.1875, 1000), 188);
    EXPECT_EQ(EncodeLayoutValue(0.0625, 10000), 620);        // rounded to three decimals first
    EXPECT_EQ(EncodeLayoutValue(300000, 10000), 2147483647); // held to the range
    EXPECT_EQ(EncodeLayoutValue(-300000, 10000), -2147483647 - 1);
}
