#pragma once

#include <QColor>

// How well a text reads on its background: the contrast ratio of the two colours' relative
// luminances (as the web's accessibility guidelines measure it), from 1 (the same colour) to 21
// (black on white).
double ContrastRatio(const QColor &text, const QColor &background);

// The least ratio at which a text of the program's size reads.
constexpr double kReadableContrast = 4.5;

// The text colour for a background: `preferred` when it reads there, otherwise black or white,
// whichever reads better.
QColor ReadableOn(const QColor &background, const QColor &preferred);
