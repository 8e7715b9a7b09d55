#include "platform/forms/PictureBox.h"

#include "platform/forms/Keys.h"
#include "platform/interaction/Screen.h"
#include "platform/forms/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setScaleMode(int mode)
{
    if (mode == vbTwips || mode == vbPixels)
        m_scaleMode = mode;
}

void PictureBox::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    if (pointer == vbDefault)
        unsetCursor();
    else
        setCursor(CursorShapeFor(pointer));
}

float PictureBox::scaled(double pixels) const
{
    return float(m_scaleMode == vbPixels ? pixels : pixels * TwipsPerPixel);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    int button = VbButton(event->button());
    int shift = VbShift(event->modifiers());
    float x = scaled(event->position().x());
    float y = scaled(event->position().y());
    emit MouseDown(button, shift, x, y);
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    int button = VbButton(event->buttons());
    int shift = VbShift(event->modifiers());
    float x = scaled(event->position().x());
    float y = scaled(event->position().y());
    emit MouseMove(button, shift, x, y);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    int button = VbButton(event->button());
    int shift = VbShift(event->modifiers());
    float x = scaled(event->position().x());
    float y = scaled(event->position().y());
    emit MouseUp(button, shift, x, y);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const int code = VbKeyCode(event);
    const int ascii = VbKeyAscii(event);
    int keyCode = code;
    int shift = VbShift(event->modifiers());
    if (code != 0)
        emit KeyDown(keyCode, shift);
    int keyAscii = ascii;
    if (ascii != 0)
        emit KeyPress(keyAscii);
    // A handler that set the key to 0 took it: the box does nothing more with it.
    if ((code != 0 && keyCode == 0) || (ascii != 0 && keyAscii == 0))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void PictureBox::keyReleaseEvent(QKeyEvent *event)
{
    int keyCode = VbKeyCode(event);
    int shift = VbShift(event->modifiers());
    if (keyCode != 0)
        emit KeyUp(keyCode, shift);
    QWidget::keyReleaseEvent(event);
}

void PictureBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    emit GotFocus();
}

void PictureBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    emit LostFocus();
}
