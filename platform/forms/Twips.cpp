#include "platform/forms/Twips.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace {

// The record kept with a control: per value (Left, Top, Width, Height) the twips it was given and
// the pixels the control had right after, so a later change of the pixels shows.
enum Part { Left, Top, Width, Height };
const char *const kTwips = "qmTwips";
const char *const kPixels = "qmTwipsPixels";

int pixelsOf(const QWidget *control, Part part)
{
    switch (part) {
    case Left: return control->x();
    case Top: return control->y();
    case Width: return control->width();
    case Height: return control->height();
    }
    return 0;
}

int twipsOf(const QWidget *control, Part part)
{
    const int pixels = pixelsOf(control, part);
    const QList<QVariant> twips = control->property(kTwips).toList();
    const QList<QVariant> recorded = control->property(kPixels).toList();
    if (twips.size() == 4 && recorded.size() == 4 && !twips.at(part).isNull() && recorded.at(part).toInt() == pixels)
        return twips.at(part).toInt();
    return PixelsToTwips(pixels);
}

// Records the twips of the parts just set, with the pixels the control has now.
void record(QWidget *control, std::initializer_list<std::pair<Part, int>> values)
{
    QList<QVariant> twips = control->property(kTwips).toList();
    QList<QVariant> pixels = control->property(kPixels).toList();
    twips.resize(4);
    pixels.resize(4);
    for (const auto &[part, value] : values) {
        twips[part] = value;
        pixels[part] = pixelsOf(control, part);
    }
    control->setProperty(kTwips, twips);
    control->setProperty(kPixels, pixels);
}

} // namespace

int TwipsToPixels(double twips)
{
    // nearbyint rounds in the default mode: to the nearest, a half to the even neighbour.
    return static_cast<int>(std::nearbyint(twips / TwipsPerPixel));
}

int TwipsLeft(const QWidget *control)
{
    return twipsOf(control, Left);
}

int TwipsTop(const QWidget *control)
{
    return twipsOf(control, Top);
}

int TwipsWidth(const QWidget *control)
{
    return twipsOf(control, Width);
}

int TwipsHeight(const QWidget *control)
{
    return twipsOf(control, Height);
}

void SetTwipsLeft(QWidget *control, int twips)
{
    control->move(TwipsToPixels(twips), control->y());
    record(control, {{Left, twips}});
}

void SetTwipsTop(QWidget *control, int twips)
{
    control->move(control->x(), TwipsToPixels(twips));
    record(control, {{Top, twips}});
}

void SetTwipsWidth(QWidget *control, int twips)
{
    control->resize(TwipsToPixels(twips), control->height());
    record(control, {{Width, twips}});
}

void SetTwipsHeight(QWidget *control, int twips)
{
    control->resize(control->width(), TwipsToPixels(twips));
    record(control, {{Height, twips}});
}

void setTwipsGeometry(QWidget *control, int left, int top, int width, int height)
{
    control->move(TwipsToPixels(left), TwipsToPixels(top));
    control->resize(TwipsToPixels(width), TwipsToPixels(height));
    record(control, {{Left, left}, {Top, top}, {Width, width}, {Height, height}});
}
