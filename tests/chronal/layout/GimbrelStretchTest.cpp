#include "chronal/layout/GimbrelStretch.h"

#include "LayoutTest.h"
#include "chronal/layout/GimbrelCtrl.h"
#include "platform/forms/PictureBox.h"
#include "platform/interaction/Screen.h"

#include <QStringList>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const QString kFormKey = QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main");

// The server tree (Top 0, Height 3000) with a stretcher bar below it.
class GimbrelStretchTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        tree = place<QTreeWidget>(QStringLiteral("tvServers"), 500, 0, 4000, 3000);
        bar = place<PictureBox>(QStringLiteral("strServers"), 500, 3200, 4000, 60);
    }

    void build()
    {
        ctrlBar = std::make_unique<GimbrelCtrl>(*wrapper, bar, 1);
        ctrlTarget = std::make_unique<GimbrelCtrl>(*wrapper, tree, 2);
        stretch = std::make_unique<GimbrelStretch>(*ctrlBar, *ctrlTarget, 1);
        QObject::connect(stretch.get(), &GimbrelStretch::Begun, [this] { events << QStringLiteral("B"); });
        QObject::connect(stretch.get(), &GimbrelStretch::Changed, [this](float &Step, float &Offset) {
            events << QStringLiteral("C(%1,%2)").arg(Step).arg(Offset);
        });
        QObject::connect(stretch.get(), &GimbrelStretch::Finished,
                         [this](float &Offset) { events << QStringLiteral("F(%1)").arg(Offset); });
    }

    // Presses the bar, moves the pointer by each step along the axis (X 20 across), and
    // returns the offset of a release at `releaseAcross`.
    float drag(std::initializer_list<float> steps, float releaseAcross = 20)
    {
        const bool stacked = stretch->Direction() == 0;
        float along = 10;
        float x = stacked ? 20 : along, y = stacked ? along : 20;
        stretch->MouseDown(x, y);
        for (float step : steps) {
            along += step;
            x = stacked ? 20 : along;
            y = stacked ? along : 20;
            stretch->MouseMove(x, y);
        }
        x = stacked ? releaseAcross : along;
        y = stacked ? along : releaseAcross;
        return stretch->MouseUp(x, y);
    }

    QTreeWidget *tree = nullptr;
    PictureBox *bar = nullptr;
    std::unique_ptr<GimbrelCtrl> ctrlBar, ctrlTarget;
    std::unique_ptr<GimbrelStretch> stretch;
    QStringList events;
};

} // namespace

TEST_F(GimbrelStretchTest, ABarBelowItsTargetIsDraggedUpAndDown)
{
    build();
    EXPECT_EQ(stretch->Direction(), 0);
    EXPECT_EQ(TwipsTop(bar), 3001);
    EXPECT_FLOAT_EQ(stretch->Coord(), 3001);
    EXPECT_FLOAT_EQ(stretch->MinSizeA(), 2400);
    EXPECT_FLOAT_EQ(stretch->MaxSizeA(), 0);
    EXPECT_EQ(bar->MousePointer(), vbSizeNS);
    EXPECT_EQ(stretch->Name(), QStringLiteral("Servers"));

    // Right of its target it follows the right edge and keeps its pointer.
    setTwipsGeometry(bar, 4700, 100, 60, 3000);
    bar->setMousePointer(vbDefault);
    build();
    EXPECT_EQ(stretch->Direction(), 1);
    EXPECT_EQ(TwipsLeft(bar), 4501);
    EXPECT_EQ(bar->MousePointer(), vbDefault);
}

TEST_F(GimbrelStretchTest, DragsAreReportedAndMoveNothing)
{
    build();
    EXPECT_FLOAT_EQ(drag({100, 100, 100}), 300);
    EXPECT_EQ(events, QStringList({"B", "C(100,100)", "C(100,200)", "C(100,300)", "C(0,300)", "F(300)"}));
    EXPECT_EQ(TwipsHeight(tree), 3000);
    EXPECT_EQ(TwipsTop(bar), 3001);
    EXPECT_FLOAT_EQ(stretch->AccumDelta(), 300);
    EXPECT_FLOAT_EQ(stretch->AccumDelta(), 0);

    // Moves and releases without a drag report nothing.
    events.clear();
    float x = 20, y = 500;
    EXPECT_FLOAT_EQ(stretch->MouseMove(x, y), 0);
    EXPECT_FLOAT_EQ(stretch->MouseUp(x, y), 0);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(GimbrelStretchTest, DragsStopAtTheMinimumSize)
{
    build();
    EXPECT_FLOAT_EQ(drag({-400, -400, -200}), -600);
    EXPECT_EQ(events, QStringList({"B", "C(-400,-400)", "C(-200,-600)", "C(0,-600)", "C(0,-600)", "F(-600)"}));
    EXPECT_FLOAT_EQ(stretch->AccumDelta(), -600);
}

TEST_F(GimbrelStretchTest, ReleaseOffAStackedBarTakesTheDragBack)
{
    build();
    drag({150});
    EXPECT_FLOAT_EQ(stretch->AccumDelta(), 150);
    drag({250});
    events.clear();
    EXPECT_FLOAT_EQ(drag({300}, -1), 0);
    EXPECT_EQ(events, QStringList({"B", "C(300,300)", "C(-300,0)", "F(0)"}));
    EXPECT_FLOAT_EQ(stretch->AccumDelta(), 250);
}

TEST_F(GimbrelStretchTest, ReleaseOffASideBySideBarGivesTheTargetItsWidthBack)
{
    setTwipsGeometry(bar, 4700, 100, 60, 3000);
    build();
    // The owner widens the target as the drag goes.
    QObject::connect(stretch.get(), &GimbrelStretch::Changed,
                     [this](float &Step, float &) { ctrlTarget->setWidth(ctrlTarget->Width() + Step); });
    EXPECT_FLOAT_EQ(drag({500}, 3001), -500);
    EXPECT_EQ(TwipsWidth(tree), 4000);
    EXPECT_EQ(TwipsLeft(bar), 4501);
    EXPECT_EQ(events.last(), QStringLiteral("F(-500)"));

    // Released on the bar the widened target stays and the offset is reported.
    EXPECT_FLOAT_EQ(drag({500}), 500);
    EXPECT_EQ(TwipsWidth(tree), 4500);
}

TEST_F(GimbrelStretchTest, ManualMoveReturnsTheFinalOffset)
{
    build();
    float delta = 250;
    EXPECT_FLOAT_EQ(stretch->ManualMove(delta), 250);
    EXPECT_FLOAT_EQ(delta, 250);
    delta = -1000;
    EXPECT_FLOAT_EQ(stretch->ManualMove(delta), -600);
    EXPECT_FLOAT_EQ(delta, -600);
    events.clear();
    delta = 0;
    EXPECT_FLOAT_EQ(stretch->ManualMove(delta), 0);
    EXPECT_TRUE(events.isEmpty());

    // The handlers have the last word on what a move returns.
    QObject::connect(stretch.get(), &GimbrelStretch::Changed, [](float &Step, float &) { Step = 0; });
    float x = 20, y = 0;
    stretch->MouseDown(x, y);
    y = 100;
    EXPECT_FLOAT_EQ(stretch->MouseMove(x, y), 0);
    EXPECT_FLOAT_EQ(stretch->AccumDelta(), -350 + 100);
}

TEST_F(GimbrelStretchTest, RestoreDragsTheBarToItsSavedPlace)
{
    build();
    stretch->Save(kFormKey);
    const QString key = kFormKey + QStringLiteral("\\Stretchers\\Servers");
    EXPECT_EQ(registry.ReadValue(QStringLiteral("Direction"), QVariant(), key), QVariant(qint32(0)));
    EXPECT_EQ(registry.ReadValue(QStringLiteral("Coord"), QVariant(), key), QVariant(qint32(3001000)));
    EXPECT_EQ(registry.ReadValue(QStringLiteral("TargetSize"), QVariant(), key), QVariant(qint32(3000000)));

    // Already there: nothing is reported.
    stretch->Restore(kFormKey);
    EXPECT_TRUE(events.isEmpty());

    registry.WriteValue(QStringLiteral("Coord"), qint32(3501000), key);
    stretch->Restore(kFormKey);
    EXPECT_EQ(events, QStringList({"B", "C(500,500)", "C(0,500)", "F(500)"}));

    // A side-by-side memory does not fit.
    events.clear();
    registry.WriteValue(QStringLiteral("Direction"), qint32(1), key);
    stretch->Restore(kFormKey);
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(GimbrelStretchTest, ResizePutsTheBarRightAfterTheTarget)
{
    build();
    ctrlTarget->Resize(1, 1.5, 1);
    stretch->Resize();
    EXPECT_EQ(TwipsTop(bar), 4501);
}
