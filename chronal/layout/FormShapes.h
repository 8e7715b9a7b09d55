#pragma once

#include <QRegion>

class QWidget;

// The shapes a wrapped window can take, as regions of its client area in pixels.

// The client rectangle with its corners rounded by a 40 by 40 pixel ellipse.
QRegion RoundShape(const QRect &client);

// Only the window's controls stay: the union of the rectangles of the named controls placed
// directly on the window. The region covers the client area, inside the frame the window manager
// draws, so no border or caption is added.
QRegion GlassShape(const QWidget &window);
