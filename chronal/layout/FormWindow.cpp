#include "chronal/layout/FormWindow.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

bool WindowFlag(const QWidget &window, const char *name, bool fallback)
{
    const QVariant value = window.property(name);
    return value.isValid() ? value.toBool() : fallback;
}

} // namespace

FrameOptions FrameOptionsOf(const QWidget &window)
{
    FrameOptions options;
    const QVariant border = window.property("BorderStyle");
    options.borderStyle = border.isValid() ? border.toInt() : vbSizable;
    options.maxButton = WindowFlag(window, "MaxButton", true);
    options.minButton = WindowFlag(window, "MinButton", true);
    options.controlBox = WindowFlag(window, "ControlBox", true);
    options.clipControls = WindowFlag(window, "ClipControls", true);
    options.showInTaskbar = WindowFlag(window, "ShowInTaskbar", true);
    options.whatsThisButton = WindowFlag(window, "WhatsThisButton", false);
    return options;
}

WindowStyle WindowStyleFor(int BorderStyle, bool ClipControls, bool ControlBox, bool MaxButton, bool MinButton,
                           bool ShowInTaskbar, bool WhatsThisButton, bool FormWhatsThis, bool Visible)
{
    WindowStyle s;
    auto captioned = [&]() {
        s.style = WS_CLIPSIBLINGS | WS_CAPTION;
        if (ControlBox)
            s.style |= WS_SYSMENU;
        if (MaxButton)
            s.style |= WS_MAXIMIZEBOX;
        if (MinButton)
            s.style |= WS_MINIMIZEBOX;
    };
    switch (BorderStyle) {
    case vbFixedSingle:
    case vbSizable:
        captioned();
        if (BorderStyle == vbSizable)
            s.style |= WS_THICKFRAME;
        s.exStyle = WS_EX_WINDOWEDGE;
        if (ShowInTaskbar)
            s.exStyle |= WS_EX_APPWINDOW;
        if (WhatsThisButton)
            s.exStyle |= WS_EX_CONTEXTHELP;
        break;
    case vbFixedDialog:
        s.style = WS_CLIPSIBLINGS | WS_CAPTION | DS_MODALFRAME;
        if (ControlBox)
            s.style |= WS_SYSMENU;
        s.exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        if (WhatsThisButton)
            s.exStyle |= WS_EX_CONTEXTHELP;
        break;
    case vbFixedToolWindow:
    case vbSizableToolWindow:
        captioned();
        if (BorderStyle == vbSizableToolWindow)
            s.style |= WS_THICKFRAME;
        s.exStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
        if (BorderStyle == vbFixedToolWindow ? FormWhatsThis : WhatsThisButton)
            s.exStyle |= WS_EX_CONTEXTHELP;
        break;
    default: s.style = WS_CLIPSIBLINGS; break;
    }
    if (Visible)
        s.style |= WS_VISIBLE;
    if (ClipControls)
        s.style |= WS_CLIPCHILDREN;
    return s;
}

Qt::WindowFlags WindowFlagsFor(const WindowStyle &style, bool topMost)
{
    Qt::WindowFlags flags = (style.exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
    if (style.style & WS_CAPTION) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style.style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style.style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
        if (style.style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (style.exStyle & WS_EX_CONTEXTHELP)
            flags |= Qt::WindowContextHelpButtonHint;
        if (!(style.style & WS_THICKFRAME))
            flags |= Qt::MSWindowsFixedSizeDialogHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (topMost)
        flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

void ApplyWindowFlags(QWidget &window, Qt::WindowFlags flags)
{
    if (window.windowFlags() != flags) {
        const bool visible = window.isVisible();
        const QRect geometry = window.geometry();
        window.setWindowFlags(flags);
        window.setGeometry(geometry);
        if (visible)
            window.show();
    }
    window.update();
}

int WindowStateNumber(const QWidget &window)
{
    const Qt::WindowStates state = window.windowState();
    if (state & Qt::WindowMinimized)
        return kWindowMinimised;
    if (state & Qt::WindowMaximized)
        return kWindowMaximised;
    return kWindowNormal;
}

void SetWindowStateNumber(QWidget &window, int state)
{
    Qt::WindowStates flags = window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == kWindowMinimised)
        flags |= Qt::WindowMinimized;
    else if (state == kWindowMaximised)
        flags |= Qt::WindowMaximized;
    window.setWindowState(flags);
}

void BringToTop(QWidget &window)
{
    window.raise();
    QCoreApplication::processEvents();
    window.activateWindow();
}
