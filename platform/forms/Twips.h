#pragma once

#include <QString>
#include <QWidget>

// Window geometry is written in twips: 15 twips to a pixel.
constexpr int TwipsPerPixel = 15;

// Twips to whole pixels, rounded to the nearest pixel (a half to the even neighbour).
int TwipsToPixels(double twips);
// Pixels to twips.
constexpr int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// One twips geometry per control. The values a control was last given in twips (by PlaceControl,
// setTwipsGeometry or one of the SetTwips setters) are kept with it and read back exactly, as long
// as the control still has the pixels they gave it: code that places one control after another
// ("the text box starts where the label ends") and code that scales a layout read and write the
// same numbers. A control that something else moved or sized (a layout, the user, the window
// manager), or one never placed in twips, reads as its pixels in twips. Left and Top are the
// control's position in its parent (a window's frame on the screen); Width and Height its size
// (a window's client size).
int TwipsLeft(const QWidget *control);
int TwipsTop(const QWidget *control);
int TwipsWidth(const QWidget *control);
int TwipsHeight(const QWidget *control);
void SetTwipsLeft(QWidget *control, int twips);
void SetTwipsTop(QWidget *control, int twips);
void SetTwipsWidth(QWidget *control, int twips);
void SetTwipsHeight(QWidget *control, int twips);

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
