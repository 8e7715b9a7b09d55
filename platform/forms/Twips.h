#pragma once

#include <QString>
#include <QWidget>

// Window geometry is written in twips: 15 twips to a pixel.
constexpr int TwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel (a half to the even neighbour).
int TwipsToPixels(double twips);
// Pixels to twips.
constexpr int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// Places a control inside its parent; all four values in twips.
void setTwipsGeometry(QWidget *control, int left, int top, int width, int height);

// Names a control (its objectName, the name the program and the tests find it by) and places it
// inside its parent, in twips; returns the control, so a window's constructor reads as a list.
template <class T>
T *PlaceControl(T *control, const QString &name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    setTwipsGeometry(control, left, top, width, height);
    return control;
}
