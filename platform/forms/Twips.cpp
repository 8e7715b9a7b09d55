#include "platform/forms/Twips.h"

#include <QWidget>
#include <cmath>

int TwipsToPixels(double twips)
{
    // nearbyint rounds in the default mode: to the nearest, a half to the even neighbour.
    return static_cast<int>(std::nearbyint(twips / TwipsPerPixel));
}

void setTwipsGeometry(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                         TwipsToPixels(height));
}
