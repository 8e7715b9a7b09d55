#include "platform/forms/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
int g_testDpi = 0;
}

int Desktop::LogicalDpiX()
{
    if (g_testDpi > 0)
        return g_testDpi;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

void Desktop::setLogicalDpiXForTests(int dpi)
{
    g_testDpi = dpi;
}

void Desktop::SetTopmost(QWidget &window, bool on)
{
    const QRect geometry = window.geometry();
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing a window flag hides the window; show it again where it was.
    window.setGeometry(geometry);
    if (visible)
        window.show();
}
