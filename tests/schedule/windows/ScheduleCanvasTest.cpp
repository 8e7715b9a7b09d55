#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include "platform/forms/VbColor.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStaticText>
#include <QTextOption>

#include <gtest/gtest.h>

#include <cmath>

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

TEST(ScheduleCanvasTest, AShapeShowsItsFillOverItsBackColour)
{
    // A shape with a back colour over the box's light blue label and white, in each draw mode the
    // schedule uses and one that does not give the same pixel twice over.
    struct Case
    {
        int drawMode, fillStyle;
        std::uint32_t fill, back;
        int borderStyle;
    };
    const Case cases[] = {
        {vbCopyPen, vbFSSolid, 0x0000FF, 0x00FF00, vbTransparent},
        {vbCopyPen, vbFSSolid, 0x0000FF, 0x00FF00, 1},
        {vbCopyPen, vbFSTransparent, 0x0000FF, 0x00FF00, 1},
        {vbCopyPen, vbDownwardDiagonal, 0x0000FF, 0x00FF00, 1},
        {vbMaskPen, vbFSSolid, 0x00FFFF, 0x00FFFF, vbTransparent},
        {vbMaskPen, vbFSSolid, 0x00FFFF, 0xFF00FF, vbTransparent},
        {vbMergePen, vbFSSolid, 0x0000C0, 0x0000C0, 1},
        {vbXorPen, vbFSSolid, 0xFFFFFF, 0xFFFFFF, vbTransparent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.drawMode << " fill style " << c.fillStyle << " fill " << c.fill
                                        << " back " << c.back << " border " << c.borderStyle);
        Box box;
        SceneElement &shape = box.surface.design(SceneElement::Kind::Shape, QStringLiteral("ShaBlock"));
        shape.Left = shape.Top = 45;
        shape.Width = shape.Height = 180;
        shape.BackStyle = 1;
        shape.BackColor = c.back;
        shape.FillStyle = c.fillStyle;
        shape.FillColor = c.fill;
        shape.BorderStyle = c.borderStyle;
        shape.BorderColor = 0x000080;
        shape.DrawMode = c.drawMode;

        // The back colour painted first, then the fill and the border over it.
        QImage expected(20, 20, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        p.fillRect(QRect(0, 0, 10, 10), QColor(0, 179, 252));
        p.setCompositionMode(c.drawMode == vbMaskPen    ? QPainter::RasterOp_SourceAndDestination
                             : c.drawMode == vbMergePen ? QPainter::RasterOp_SourceOrDestination
                             : c.drawMode == vbXorPen   ? QPainter::RasterOp_SourceXorDestination
                                                        : QPainter::CompositionMode_SourceOver);
        const QRect r(3, 3, 12, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(VbColor(c.back));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        if (c.borderStyle == vbTransparent)
            p.setPen(Qt::NoPen);
        else
            p.setPen(QColor(128, 0, 0));
        if (c.fillStyle == vbFSSolid)
            p.setBrush(VbColor(c.fill));
        else if (c.fillStyle == vbDownwardDiagonal)
            p.setBrush(QBrush(VbColor(c.fill), Qt::FDiagPattern));
        else
            p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.end();
        EXPECT_EQ(box.canvas->render(QRect(0, 0, 20, 20)), expected);
    }
}

TEST(ScheduleCanvasTest, AShapesBorderIsTheFrameARectangleDrawnRoundItCovers)
{
    // Shapes of every small size and larger ones, in pixels, hatched, solid or hollow.
    struct Case
    {
        int left, top, width, height, fillStyle;
    };
    const Case cases[] = {{2, 2, 1, 1, vbFSSolid},         {2, 2, 2, 1, vbFSTransparent},
                          {2, 2, 1, 2, vbFSSolid},         {2, 2, 2, 2, vbDownwardDiagonal},
                          {2, 2, 3, 3, vbFSSolid},         {4, 3, 9, 14, vbUpwardDiagonal},
                          {1, 1, 18, 17, vbFSTransparent}, {15, 15, 9, 9, vbFSSolid}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ',' << c.top << ' ' << c.width << 'x' << c.height << " fill "
                                        << c.fillStyle);
        ScheduleSurface surface(QStringLiteral("Pic"));
        surface.Width = surface.Height = 300;
        surface.BackColor = 0xFFFFFF;
        SceneElement &shape = surface.design(SceneElement::Kind::Shape, QStringLiteral("ShaBg"));
        shape.Left = c.left * 15;
        shape.Top = c.top * 15;
        shape.Width = c.width * 15;
        shape.Height = c.height * 15;
        shape.FillStyle = c.fillStyle;
        shape.FillColor = 0x0000FF;
        shape.BorderColor = 0xFF0000;
        shape.BorderWidth = 1;
        ScheduleCanvas canvas(surface, nullptr);
        canvas.sync();

        // What a rectangle drawn with a one-pixel pen and the fill's brush covers.
        QImage expected(20, 20, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        p.setPen(QPen(QColor(0, 0, 255), 1));
        p.setBrush(c.fillStyle == vbFSSolid            ? QBrush(QColor(255, 0, 0))
                   : c.fillStyle == vbDownwardDiagonal ? QBrush(QColor(255, 0, 0), Qt::FDiagPattern)
                   : c.fillStyle == vbUpwardDiagonal   ? QBrush(QColor(255, 0, 0), Qt::BDiagPattern)
                                                       : QBrush());
        p.drawRect(QRect(c.left, c.top, c.width, c.height).adjusted(0, 0, -1, -1));
        p.end();
        EXPECT_EQ(canvas.render(QRect(0, 0, 20, 20)), expected);
    }
}

TEST(ScheduleCanvasTest, ALabelsBorderIsTheOnePixelFrameOfItsBox)
{
    // Labels of every small size and one larger, in pixels, with their back colour or without.
    struct Case
    {
        int left, top, width, height, backStyle;
    };
    const Case cases[] = {{2, 2, 1, 1, 1}, {2, 2, 2, 1, 0},  {2, 2, 1, 2, 1},   {2, 2, 2, 2, 1},
                          {2, 2, 3, 3, 0}, {4, 3, 9, 14, 1}, {0, 0, 20, 20, 1}, {15, 15, 9, 9, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ',' << c.top << ' ' << c.width << 'x' << c.height);
        ScheduleSurface surface(QStringLiteral("Pic"));
        surface.Width = surface.Height = 300;
        surface.BackColor = 0xFFFFFF;
        SceneElement &label = surface.design(SceneElement::Kind::Label, QStringLiteral("lblApp"));
        label.Left = c.left * 15;
        label.Top = c.top * 15;
        label.Width = c.width * 15;
        label.Height = c.height * 15;
        label.BackStyle = c.backStyle;
        label.BackColor = 0xD7EFEF;
        label.BorderStyle = 1;
        ScheduleCanvas canvas(surface, nullptr);
        canvas.sync();

        // What a rectangle drawn with a black pen round the box covers.
        QImage expected(20, 20, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        const QRect r(c.left, c.top, c.width, c.height);
        if (c.backStyle == 1)
            p.fillRect(r, QColor(239, 239, 215));
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.end();
        EXPECT_EQ(canvas.render(QRect(0, 0, 20, 20)), expected);
    }
}

TEST(ScheduleCanvasTest, ACaptionShowsAsTheWholeTextWrappedInItsBox)
{
    // A box's caption as the day view writes it (CR LF after each line), in boxes of every height
    // from none inside the border to taller than the text, so that the foot cuts each line at each
    // of its pixels; then alignments and a word longer than the box. The boxes share the canvas's
    // laid-out texts: a caption met first in a shorter box is drawn whole in a taller one.
    // Capitals with marks above reach the top of their line.
    const QString caption = QStringLiteral("\u00C5sa \u00C9mile\r\n9:00 AM-9:30 AM 15th Jun\r\n\u00C9pilation "
                                           "\u00C5\r\n\u00C5 note for booking 5000017 with a few words more\r\n"
                                           "\u00C9va\r\n");
    struct Case
    {
        QString text;
        int width, height; // twips
        int alignment;     // 0 left, 1 right, 2 centre
    };
    QList<Case> cases;
    for (int pixels = 2; pixels <= 100; ++pixels)
        cases.append({caption, 1789, pixels * 15, 0});
    cases.append({caption, 1000, 700, 1});
    cases.append({caption, 1000, 700, 2});
    cases.append({QStringLiteral("Supercalifragilisticexpialidocious and more"), 600, 430, 0});
    // Lines that share their direction or script with the lines around them: a name written
    // right to left, a Greek one, a line of digits only, an empty line, a line feed alone.
    for (const QString &text :
         {QStringLiteral("\u05D3\u05E0\u05D9 \u05DB\u05D4\u05DF\r\n9:00 AM-9:30 AM 15th Jun\r\n12 34\r\n"),
          QStringLiteral("\u0395\u03BB\u03AD\u03BD\u03B7\r\n9:00 - 9:30\r\nCut\r\n"),
          QStringLiteral("Anna\r\n0123 456789\r\nCut\r\n"), QStringLiteral("Anna\r\n\r\nCut and style"),
          QStringLiteral("Anna\nCut\rand style\n")})
        for (int alignment : {0, 1})
            cases.append({text, 1789, 1000, alignment});
    ScheduleSurface surface(QStringLiteral("Pic"));
    surface.Width = 3000;
    surface.Height = 1800;
    surface.BackColor = 0xFFFFFF;
    SceneElement &label = surface.design(SceneElement::Kind::Label, QStringLiteral("lblApp"));
    label.Left = label.Top = 150;
    label.BackStyle = 1;
    label.BackColor = 0xD7EFEF;
    label.ForeColor = 0x404040;
    label.BorderStyle = 0;
    ScheduleCanvas canvas(surface, nullptr);
    canvas.sync();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.left(12).toStdString() << ", " << c.width << " x " << c.height
                                        << ", alignment " << c.alignment);
        label.Caption = c.text;
        label.Width = c.width;
        label.Height = c.height;
        label.Alignment = c.alignment;
        const QRect pixels(0, 0, 200, 120);

        // The whole caption laid out and drawn clipped at the label's edge.
        QImage expected(pixels.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter p(&expected);
        const QRect r(10, 10, int(std::lround(c.width / 15.0)), int(std::lround(c.height / 15.0)));
        p.fillRect(r, QColor(0xEF, 0xEF, 0xD7));
        p.setPen(QColor(0x40, 0x40, 0x40));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        p.setFont(font);
        const QRect box = r.adjusted(1, 1, -1, -1);
        if (box.height() > 0) {
            QString text = c.text;
            text.replace(QLatin1Char('\r'), QLatin1Char(' '));
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QStaticText whole(text);
            whole.setTextFormat(Qt::PlainText);
            whole.setTextWidth(box.width());
            QTextOption option(c.alignment == 1 ? Qt::AlignRight : c.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
            option.setWrapMode(QTextOption::WordWrap);
            whole.setTextOption(option);
            p.setClipRect(r);
            p.drawStaticText(box.topLeft(), whole);
        }
        p.end();
        EXPECT_EQ(canvas.render(pixels), expected);
    }
}
