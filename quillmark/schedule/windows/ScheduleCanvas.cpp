#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"

#include <QHash>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <cmath>

namespace {

int px(double twips)
{
    return int(std::lround(twips / double(TwipsPerPixel)));
}

QPainter::CompositionMode modeFor(int drawMode)
{
    switch (drawMode) {
    case vbBlackness: return QPainter::RasterOp_ClearDestination;
    case vbNotMergePen: return QPainter::RasterOp_NotSourceOrDestination; // closest of Qt's set
    case vbMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case vbNotCopyPen: return QPainter::RasterOp_NotSource;
    case vbMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case vbInvert: return QPainter::RasterOp_NotDestination;
    case vbXorPen: return QPainter::RasterOp_SourceXorDestination;
    case vbNotMaskPen: return QPainter::RasterOp_NotSourceOrNotDestination;
    case vbMaskPen: return QPainter::RasterOp_SourceAndDestination;
    case vbNotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
    case vbMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case vbMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case vbMergePen: return QPainter::RasterOp_SourceOrDestination;
    case vbWhiteness: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

Qt::PenStyle penStyle(int borderStyle)
{
    switch (borderStyle) {
    case vbTransparent: return Qt::NoPen;
    case vbBSDash: return Qt::DashLine;
    case vbBSDot: return Qt::DotLine;
    default: return Qt::SolidLine;
    }
}

const QPixmap &picture(const QString &path)
{
    static QHash<QString, QPixmap> cache;
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QPixmap(path));
    return it.value();
}

QFont fontOf(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(qMax(1.0, points));
    f.setBold(bold);
    return f;
}

// Whether the one-pixel frame of `r` (what a rectangle drawn round it with a one-pixel pen covers)
// can be filled as the strips of its sides.
bool fillsAsFrame(const QRect &r)
{
    return r.width() > 0 && r.height() > 0 && (r.width() > 1 || r.height() > 1);
}

// The one-pixel frame of `r` as the four strips it covers, which fill without the line stroker.
void fillFrame(QPainter &p, const QRect &r, const QColor &color)
{
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), color);
    if (r.height() > 1)
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
    if (r.height() > 2) {
        p.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), color);
        p.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), color);
    }
}

// Whether a rectangle's solid fill leaves its pixels as its back colour painted beneath it would:
// the fill covers the same pixels, and either replaces them with an opaque colour or, being the
// back colour itself, combines with them by a mode that gives the same pixel when applied twice.
bool fillCoversBack(const SceneElement &e)
{
    if (e.FillStyle != vbFSSolid)
        return false;
    switch (e.Shape) {
    case vbShapeOval:
    case vbShapeCircle:
    case vbShapeRoundedRectangle:
    case vbShapeRoundedSquare: return false;
    default: break;
    }
    if (e.DrawMode == vbCopyPen)
        return VbColor(e.FillColor).alpha() == 255;
    const bool idempotent = e.DrawMode == vbMaskPen || e.DrawMode == vbMergePen;
    return idempotent && VbColor(e.FillColor) == VbColor(e.BackColor);
}

void paintElement(QPainter &p, const SceneElement &e, LaidOutTexts &texts)
{
    if (e.DrawMode == vbNop)
        return;
    p.setCompositionMode(modeFor(e.DrawMode));
    switch (e.kind) {
    case SceneElement::Kind::Line: {
        const int x1 = px(e.X1), y1 = px(e.Y1), x2 = px(e.X2), y2 = px(e.Y2);
        // A plain rule across or down the grid covers the pixels of its ends and those between,
        // as a one-pixel rectangle does, which fills without the line stroker.
        if ((x1 == x2 || y1 == y2) && e.DrawMode == vbCopyPen && penStyle(e.BorderStyle) == Qt::SolidLine
            && e.BorderWidth <= 1) {
            p.fillRect(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))),
                       VbColor(e.BorderColor));
            break;
        }
        QPen pen(VbColor(e.BorderColor));
        pen.setStyle(penStyle(e.BorderStyle));
        pen.setWidth(qMax(1, e.BorderWidth));
        pen.setCosmetic(true);
        p.setPen(pen);
        p.drawLine(x1, y1, x2, y2);
        break;
    }
    case SceneElement::Kind::Shape: {
        const QRect r(px(e.Left), px(e.Top), qMax(1, px(e.Width)), qMax(1, px(e.Height)));
        QPen pen(VbColor(e.BorderColor));
        pen.setStyle(penStyle(e.BorderStyle));
        pen.setWidth(qMax(1, e.BorderWidth));
        auto draw = [&](const QRect &rect) {
            switch (e.Shape) {
            case vbShapeOval:
                p.drawEllipse(rect);
                break;
            case vbShapeCircle: {
                const int d = qMin(rect.width(), rect.height());
                p.drawEllipse(QRect(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d));
                break;
            }
            case vbShapeRoundedRectangle:
            case vbShapeRoundedSquare:
                p.drawRoundedRect(rect, 4, 4);
                break;
            default:
                p.drawRect(rect.adjusted(0, 0, -1, -1));
            }
        };
        if (e.BackStyle == 1 && !fillCoversBack(e)) {
            p.setPen(Qt::NoPen);
            p.setBrush(VbColor(e.BackColor));
            draw(r);
        }
        // A plain rectangle's solid one-pixel border is filled round it after its inside.
        const bool frame = e.DrawMode == vbCopyPen && pen.style() == Qt::SolidLine && pen.width() == 1
                           && e.Shape != vbShapeOval && e.Shape != vbShapeCircle && e.Shape != vbShapeRoundedRectangle
                           && e.Shape != vbShapeRoundedSquare && fillsAsFrame(r);
        p.setPen(frame ? QPen(Qt::NoPen) : pen);
        if (e.FillStyle == vbFSSolid)
            p.setBrush(VbColor(e.FillColor));
        else if (e.FillStyle == vbUpwardDiagonal)
            p.setBrush(QBrush(VbColor(e.FillColor), Qt::BDiagPattern));
        else if (e.FillStyle == vbDownwardDiagonal)
            p.setBrush(QBrush(VbColor(e.FillColor), Qt::FDiagPattern));
        else
            p.setBrush(Qt::NoBrush);
        if (!frame || e.FillStyle != vbFSTransparent)
            draw(r);
        if (frame)
            fillFrame(p, r, pen.color());
        break;
    }
    case SceneElement::Kind::Label: {
        const QRect r(px(e.Left), px(e.Top), px(e.Width), px(e.Height));
        if (e.BackStyle == 1)
            p.fillRect(r, VbColor(e.BackColor));
        if (e.BorderStyle == 1 && e.DrawMode == vbCopyPen && fillsAsFrame(r))
            fillFrame(p, r, Qt::black);
        else if (e.BorderStyle == 1) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        p.setPen(VbColor(e.ForeColor));
        const QFont font = fontOf(e.FontSize, e.FontBold);
        p.setFont(font);
        const Qt::Alignment h = e.Alignment == 1 ? Qt::AlignRight : e.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        const QRect box = r.adjusted(1, 1, -1, -1);
        if (e.Caption.isEmpty() || box.width() <= 0 || box.height() <= 0)
            break;
        // Clipped at the label's own edge: a text a fraction of a pixel wider than the inside (a
        // two-digit day in the month view's narrow columns) still shows whole, and a line that
        // begins above the label's foot shows as far as the foot.
        p.setClipRect(r, Qt::IntersectClip);
        texts.get(e.Caption, box.width(), r.bottom() + 1 - box.top(), font, h).draw(p, box.topLeft());
        break;
    }
    case SceneElement::Kind::Image: {
        if (e.Picture.isEmpty())
            break;
        const QPixmap &pm = picture(e.Picture);
        if (!pm.isNull())
            p.drawPixmap(QRect(px(e.Left), px(e.Top), px(e.Width), px(e.Height)), pm);
        break;
    }
    }
}

} // namespace

ScheduleCanvas::ScheduleCanvas(ScheduleSurface &surface, QWidget *parent) : QWidget(parent), m_surface(surface)
{
    setObjectName(surface.name());
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScheduleCanvas::moveTo(int left, int top)
{
    setTwipsGeometry(this, left, top, m_surface.Width, m_surface.Height);
    update();
}

void ScheduleCanvas::sync()
{
    moveTo(TwipsLeft(this), TwipsTop(this));
}

QImage ScheduleCanvas::render(const QRect &pixels) const
{
    QImage image(pixels.size(), QImage::Format_RGB32);
    QPainter p(&image);
    p.translate(-pixels.topLeft());
    paintArea(p, pixels);
    return image;
}

void ScheduleCanvas::paintArea(QPainter &p, const QRect &pixels) const
{
    p.fillRect(pixels, VbColor(m_surface.BackColor));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PrintedText &t : m_surface.printed()) {
        p.setPen(VbColor(t.color));
        p.setFont(fontOf(t.fontSize, false));
        p.drawText(QRect(px(t.x), px(t.y), 4000, 400), Qt::AlignLeft | Qt::AlignTop, t.text);
    }
    const QRect twipsArea(pixels.x() * TwipsPerPixel, pixels.y() * TwipsPerPixel,
                          pixels.width() * TwipsPerPixel, pixels.height() * TwipsPerPixel);
    for (const SceneElement *e : m_surface.paintOrder()) {
        if (!e->Visible)
            continue;
        if (e->kind != SceneElement::Kind::Line
            && !twipsArea.intersects(QRect(e->Left, e->Top, qMax(1, e->Width), qMax(1, e->Height))))
            continue;
        if (e->kind == SceneElement::Kind::Line
            && !twipsArea.adjusted(-30, -30, 30, 30)
                    .intersects(QRect(QPoint(qMin(e->X1, e->X2), qMin(e->Y1, e->Y2)),
                                      QPoint(qMax(e->X1, e->X2), qMax(e->Y1, e->Y2)))))
            continue;
        p.save();
        paintElement(p, *e, m_texts);
        p.restore();
    }
}

void ScheduleCanvas::paintEvent(QPaintEvent *event)
{
    // Straight onto the widget: only the exposed area is drawn, and no picture is made first.
    QPainter p(this);
    p.setClipRect(event->rect());
    paintArea(p, event->rect());
}

void ScheduleCanvas::route(MouseKind kind, QMouseEvent *event)
{
    if (!m_mouse)
        return;
    int button = 0;
    const Qt::MouseButtons buttons = kind == MouseMove ? event->buttons() : Qt::MouseButtons(event->button());
    if (buttons & Qt::LeftButton)
        button |= 1;
    if (buttons & Qt::RightButton)
        button |= 2;
    if (buttons & Qt::MiddleButton)
        button |= 4;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    const int x = PixelsToTwips(event->position().toPoint().x());
    const int y = PixelsToTwips(event->position().toPoint().y());
    m_mouse(kind, button, shift, x, y, m_surface.hitTest(x, y));
}

void ScheduleCanvas::mousePressEvent(QMouseEvent *event) { route(MouseDown, event); }
void ScheduleCanvas::mouseMoveEvent(QMouseEvent *event) { route(MouseMove, event); }
void ScheduleCanvas::mouseReleaseEvent(QMouseEvent *event) { route(MouseUp, event); }
void ScheduleCanvas::mouseDoubleClickEvent(QMouseEvent *event) { route(DblClick, event); }

bool ScheduleCanvas::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const SceneElement *hit = m_surface.hitTest(PixelsToTwips(help->pos().x()), PixelsToTwips(help->pos().y()));
        if (hit && !hit->ToolTipText.isEmpty())
            QToolTip::showText(help->globalPos(), hit->ToolTipText, this);
        else if (!toolTip().isEmpty()) // the picture box's own
            QToolTip::showText(help->globalPos(), toolTip(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
