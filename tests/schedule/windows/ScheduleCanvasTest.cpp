#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// A 20 x 20 pixel picture box with a light blue label under everything.
struct Box
{
    ScheduleSurface surface{QStringLiteral("Pic")};
    std::unique_ptr<ScheduleCanvas> canvas;

    Box()
    {
        surface.Width = surface.Height = 300;
        surface.BackColor = 0xFFFFFF;
        SceneElement &label = surface.design(SceneElement::Kind::Label, QStringLiteral("lblApp"));
        label.Width = label.Height = 150;
        label.BackStyle = 1;
        label.BackColor = 0xFCB300; // RGB 0, 179, 252
        label.BorderStyle = 0;
        canvas = std::make_unique<ScheduleCanvas>(surface, nullptr);
        canvas->sync();
    }
    QColor at(int x, int y) const { return canvas->render(QRect(0, 0, 20, 20)).pixelColor(x, y); }
};

} // namespace

TEST(ScheduleCanvasTest, DrawModesCombineWithWhatLiesBelow)
{
    Box box;
    SceneElement &mask = box.surface.design(SceneElement::Kind::Shape, QStringLiteral("ShaScale"));
    mask.Left = mask.Top = 0;
    mask.Width = mask.Height = 300;
    mask.FillStyle = vbFSSolid;
    mask.FillColor = 0x00FFFF; // yellow
    mask.BorderStyle = vbTransparent;
    mask.DrawMode = vbMaskPen;
    SceneElement &xorLine = box.surface.design(SceneElement::Kind::Line, QStringLiteral("LineTime"));
    xorLine.X1 = 0;
    xorLine.X2 = 300;
    xorLine.Y1 = xorLine.Y2 = 270; // row 18
    xorLine.BorderColor = 0xFFFFFF;
    xorLine.DrawMode = vbXorPen;

    EXPECT_EQ(box.at(3, 3), QColor(0, 179, 0));      // light blue AND yellow
    EXPECT_EQ(box.at(15, 15), QColor(255, 255, 0));  // white AND yellow
    EXPECT_EQ(box.at(15, 18), QColor(0, 0, 255));    // (white AND yellow) XOR white

    mask.DrawMode = vbCopyPen;
    EXPECT_EQ(box.at(3, 3), QColor(255, 255, 0));
    mask.Visible = false;
    EXPECT_EQ(box.at(3, 3), QColor(0, 179, 252));
}

TEST(ScheduleCanvasTest, MouseGoesToTheFrontmostLabelOrImage)
{
    Box box;
    SceneElement &shape = box.surface.design(SceneElement::Kind::Shape, QStringLiteral("ShaAppBg"));
    shape.Width = shape.Height = 300; // in front, but shapes take no mouse
    SceneElement *second = box.surface.Load(QStringLiteral("lblApp"), 1);
    second->Left = 75;
    second->Visible = true;

    QList<std::tuple<int, int, int, int, QString>> seen; // kind, button, x, y, element
    box.canvas->setMouseHandler([&](ScheduleCanvas::MouseKind kind, int button, int, int x, int y, const SceneElement *hit) {
        seen.append({kind, button, x, y, hit ? QStringLiteral("%1(%2)").arg(hit->name).arg(hit->index) : QString()});
    });
    auto press = [&](QPoint p) {
        QMouseEvent e(QEvent::MouseButtonPress, p, box.canvas->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.canvas.get(), &e);
    };
    press(QPoint(2, 2));   // label 0 only
    press(QPoint(7, 2));   // both labels: the one loaded later is in front
    press(QPoint(15, 15)); // the picture box itself
    box.surface.element(QStringLiteral("lblApp"), 1)->Visible = false;
    press(QPoint(7, 2));
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen.at(0), std::make_tuple(int(ScheduleCanvas::MouseDown), 1, 30, 30, QStringLiteral("lblApp(0)")));
    EXPECT_EQ(std::get<4>(seen.at(1)), "lblApp(1)");
    EXPECT_EQ(std::get<4>(seen.at(2)), "");
    EXPECT_EQ(std::get<4>(seen.at(3)), "lblApp(0)");
}

TEST(ScheduleCanvasTest, ArraysLoadFromElementZeroAndKeepIt)
{
    ScheduleSurface s;
    SceneElement &zero = s.design(SceneElement::Kind::Line, QStringLiteral("SchedLine"));
    zero.BorderColor = 0xC0C0C0;
    zero.X2 = 62000;
    SceneElement *one = s.Load(QStringLiteral("schedline"), 1); // names without regard to case
    ASSERT_TRUE(one);
    EXPECT_EQ(one->BorderColor, 0xC0C0C0u);
    EXPECT_EQ(one->X2, 62000);
    EXPECT_FALSE(one->Visible);
    EXPECT_FALSE(s.Load(QStringLiteral("SchedLine"), 1)); // already loaded
    EXPECT_FALSE(s.Load(QStringLiteral("Nothing"), 1));   // no element 0
    EXPECT_FALSE(s.Unload(QStringLiteral("SchedLine"), 0));
    EXPECT_TRUE(s.Unload(QStringLiteral("SchedLine"), 1));
    EXPECT_FALSE(s.Unload(QStringLiteral("SchedLine"), 1));
    EXPECT_EQ(s.Count(QStringLiteral("SchedLine")), 1);
}

TEST(ScheduleCanvasTest, ARuleCoversThePixelsOfItsEndsAndThoseBetween)
{
    // Ends in pixels (15 twips each); the rules run either way and may leave the picture.
    struct Case
    {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{1, 3, 12, 3},     {12, 5, 1, 5}, {4, 0, 4, 19},   {6, 17, 6, 2},
                          {-20, 9, 4133, 9}, {9, 9, 9, 9},  {0, 19, 19, 19}, {3, 2, 15, 11}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << ',' << c.y1 << " to " << c.x2 << ',' << c.y2);
        ScheduleSurface surface(QStringLiteral("Pic"));
        surface.Width = surface.Height = 300;
        surface.BackColor = 0xFFFFFF;
        SceneElement &rule = surface.design(SceneElement::Kind::Line, QStringLiteral("SchedLine"));
        rule.BorderColor = 0xC0C0C0;
        rule.X1 = c.x1 * 15;
        rule.Y1 = c.y1 * 15;
        rule.X2 = c.x2 * 15;
        rule.Y2 = c.y2 * 15;
        ScheduleCanvas canvas(surface, nullptr);
        canvas.sync();

        // What a one-pixel line drawn from end to end covers.
        QImage expected(20, 20, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        QPen pen(QColor(192, 192, 192));
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(c.x1, c.y1, c.x2, c.y2);
        p.end();
        EXPECT_EQ(canvas.render(QRect(0, 0, 20, 20)), expected);
    }
}
