#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// Scale modes of a picture box: the unit of its mouse coordinates.
constexpr int vbTwips = 1;
constexpr int vbPixels = 3;

// A picture box: a plain control that shows its Picture at its top left corner and hands its
// mouse, keyboard and focus events on as signals with VB's arguments. Mouse coordinates are in
// the box's ScaleMode (twips unless set to pixels), relative to its own top left corner.
//
// Every argument is passed by reference: a handler connected directly (the default for objects
// of one thread) that changes one changes it for the box too. A KeyDown or KeyPress handler that
// sets the key to 0 takes the key away from the box.
class PictureBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The control's own text, free for the program's use.
    QString Tag;

    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    int ScaleMode() const { return m_scaleMode; }
    // vbTwips or vbPixels; other values are ignored.
    void setScaleMode(int mode);

    // The mouse pointer over the box (vbDefault, vbSizeNS, ... of platform/interaction/Screen.h).
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A pixel position in the box's scale.
    float scaled(double pixels) const;

    QPixmap m_picture;
    int m_scaleMode = vbTwips;
    int m_mousePointer = 0;
};
