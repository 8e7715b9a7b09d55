#pragma once

#include <QWidget>

// Window style bits, as the window's frame is described by them.
constexpr unsigned WS_CLIPSIBLINGS = 0x04000000u;
constexpr unsigned WS_CLIPCHILDREN = 0x02000000u;
constexpr unsigned WS_VISIBLE = 0x10000000u;
constexpr unsigned WS_CAPTION = 0x00C00000u;
constexpr unsigned WS_SYSMENU = 0x00080000u;
constexpr unsigned WS_THICKFRAME = 0x00040000u;
constexpr unsigned WS_MINIMIZEBOX = 0x00020000u;
constexpr unsigned WS_MAXIMIZEBOX = 0x00010000u;
constexpr unsigned DS_MODALFRAME = 0x80u;
constexpr unsigned WS_EX_DLGMODALFRAME = 0x1u;
constexpr unsigned WS_EX_TOOLWINDOW = 0x80u;
constexpr unsigned WS_EX_WINDOWEDGE = 0x100u;
constexpr unsigned WS_EX_CONTEXTHELP = 0x400u;
constexpr unsigned WS_EX_APPWINDOW = 0x40000u;

// Border styles.
constexpr int vbBSNone = 0;
constexpr int vbFixedSingle = 1;
constexpr int vbSizable = 2;
constexpr int vbFixedDialog = 3;
constexpr int vbFixedToolWindow = 4;
constexpr int vbSizableToolWindow = 5;

// Window states as the layout memory counts them.
constexpr int kWindowNormal = 0;
constexpr int kWindowMinimised = 1;
constexpr int kWindowMaximised = 2;

struct WindowStyle
{
    unsigned style = 0;
    unsigned exStyle = 0;
};

// A window's border style and caption-bar options.
struct FrameOptions
{
    int borderStyle = vbSizable;
    bool clipControls = true;
    bool controlBox = true;
    bool maxButton = true;
    bool minButton = true;
    bool showInTaskbar = true;
    bool whatsThisButton = false;
};

// The window's own frame settings: its properties "BorderStyle" (0-5, sizable unless set),
// "MaxButton", "MinButton", "ControlBox", "ShowInTaskbar", "ClipControls" (on unless set) and
// "WhatsThisButton" (off unless set).
FrameOptions FrameOptionsOf(const QWidget &window);

// The frame options a border style and the caption-bar options make. FormWhatsThis is the
// form's own What's This setting, which a fixed tool window follows.
WindowStyle WindowStyleFor(int BorderStyle, bool ClipControls, bool ControlBox, bool MaxButton, bool MinButton,
                           bool ShowInTaskbar, bool WhatsThisButton, bool FormWhatsThis, bool Visible);

// The window flags that give a window the style: a tool window for WS_EX_TOOLWINDOW, a frame
// without a caption when WS_CAPTION is missing, a fixed size without WS_THICKFRAME; topMost keeps
// the window above all others.
Qt::WindowFlags WindowFlagsFor(const WindowStyle &style, bool topMost);

// Gives the window the flags (when it has other ones) in its place and size, shown again when it
// was shown, and repaints it.
void ApplyWindowFlags(QWidget &window, Qt::WindowFlags flags);

// The window's state: normal, minimised or maximised.
int WindowStateNumber(const QWidget &window);
void SetWindowStateNumber(QWidget &window, int state);

// Brings the window to the top once, without keeping it there.
void BringToTop(QWidget &window);
