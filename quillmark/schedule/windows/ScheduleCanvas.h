#pragma once

#include "quillmark/schedule/ScheduleScene.h"
#include "quillmark/schedule/windows/LaidOutTexts.h"

#include <QWidget>

#include <functional>

// A picture box of the schedule (Pic, PicMargin, PicHeader, PicScale): a widget that paints one
// ScheduleSurface and hands the mouse to the window's handlers with twips coordinates and the
// element under the pointer. It draws no element of its own.
class ScheduleCanvas : public QWidget
{
    Q_OBJECT

public:
    // VB's mouse buttons and event kinds.
    enum MouseKind { MouseDown, MouseMove, MouseUp, DblClick };
    // button: 1 left, 2 right, 4 middle (0 for a move without a button); shift: 1 Shift, 2 Ctrl, 4 Alt.
    using MouseHandler = std::function<void(MouseKind kind, int button, int shift, int x, int y,
                                            const SceneElement *hit)>;

    ScheduleCanvas(ScheduleSurface &surface, QWidget *parent);

    ScheduleSurface &surface() { return m_surface; }
    const ScheduleSurface &surface() const { return m_surface; }

    // Places the widget at a position inside its parent, in twips, read back with TwipsLeft and
    // TwipsTop (Twips.h), and sizes it to its surface.
    void moveTo(int left, int top);
    // Sizes the widget to its surface's Width and Height (twips) where it stands, and repaints.
    void sync();

    void setMouseHandler(MouseHandler handler) { m_mouse = std::move(handler); }

    // Paints the surface's region `twips` (in its coordinates) into an image, as the widget does.
    QImage render(const QRect &pixels) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void route(MouseKind kind, QMouseEvent *event);
    // Paints the surface's region `pixels` with `p`, the background first.
    void paintArea(QPainter &p, const QRect &pixels) const;

    ScheduleSurface &m_surface;
    MouseHandler m_mouse;
    // Label texts laid out as far as their boxes show them, kept by least recent use: a repaint
    // only draws them.
    mutable LaidOutTexts m_texts;
};
