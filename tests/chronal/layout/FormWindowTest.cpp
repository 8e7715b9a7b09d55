#include "chronal/layout/FormWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(FormWindow, WindowStylesFollowTheBorderStyleAndCaptionOptions)
{
    struct Case
    {
        int border;
        bool controlBox, maxButton, minButton, whatsThis, formWhatsThis;
        unsigned present, absent;
        unsigned exPresent, exAbsent;
    };
    const Case cases[] = {
        {vbFixedSingle, true, true, false, false, false, WS_SYSMENU | WS_MAXIMIZEBOX, WS_MINIMIZEBOX | WS_THICKFRAME,
         WS_EX_APPWINDOW, 0},
        {vbFixedSingle, false, true, false, false, false, WS_CAPTION, WS_SYSMENU, 0, 0},
        {vbSizable, true, true, true, true, false, WS_THICKFRAME | WS_MINIMIZEBOX, 0, WS_EX_CONTEXTHELP, 0},
        {vbFixedDialog, true, true, true, false, false, DS_MODALFRAME | WS_SYSMENU, WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME,
         WS_EX_APPWINDOW},
        {vbFixedToolWindow, true, true, true, true, false, WS_CAPTION, WS_THICKFRAME, WS_EX_TOOLWINDOW,
         WS_EX_CONTEXTHELP},
        {vbFixedToolWindow, true, true, true, false, true, WS_CAPTION, 0, WS_EX_CONTEXTHELP, 0},
        {vbBSNone, true, true, true, true, true, WS_CLIPSIBLINGS, WS_CAPTION, 0, ~0u},
    };
    for (const Case &c : cases) {
        const WindowStyle s = WindowStyleFor(c.border, true, c.controlBox, c.maxButton, c.minButton, true, c.whatsThis,
                                             c.formWhatsThis, false);
        EXPECT_EQ(s.style & c.present, c.present) << c.border;
        EXPECT_EQ(s.style & c.absent, 0u) << c.border;
        EXPECT_EQ(s.exStyle & c.exPresent, c.exPresent) << c.border;
        EXPECT_EQ(s.exStyle & c.exAbsent, 0u) << c.border;
        EXPECT_TRUE(s.style & WS_CLIPCHILDREN);
    }
}

TEST(FormWindow, WindowFlagsFollowTheStyle)
{
    struct Case
    {
        int border;
        bool controlBox, whatsThis, topMost;
        Qt::WindowType type;
        Qt::WindowFlags present, absent;
    };
    const Case cases[] = {
        {vbSizable, true, false, false, Qt::Window,
         Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
         Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint},
        {vbFixedSingle, false, true, false, Qt::Window,
         Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint,
         Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint},
        {vbFixedToolWindow, true, false, false, Qt::Tool, Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint,
         Qt::FramelessWindowHint},
        {vbSizableToolWindow, true, false, true, Qt::Tool, Qt::WindowStaysOnTopHint, Qt::MSWindowsFixedSizeDialogHint},
        {vbBSNone, true, true, true, Qt::Window, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
         Qt::WindowTitleHint | Qt::WindowCloseButtonHint},
    };
    for (const Case &c : cases) {
        const WindowStyle style =
            WindowStyleFor(c.border, true, c.controlBox, true, true, true, c.whatsThis, false, false);
        const Qt::WindowFlags flags = WindowFlagsFor(style, c.topMost);
        EXPECT_EQ(flags & Qt::WindowType_Mask, c.type) << c.border;
        EXPECT_EQ(flags & c.present, c.present) << c.border;
        EXPECT_EQ(flags & c.absent, Qt::WindowFlags()) << c.border;
    }
}

TEST(FormWindow, NewFlagsKeepAShownWindowShownInItsPlace)
{
    QWidget window;
    window.setGeometry(200, 150, 400, 300);
    window.show();
    const QRect geometry = window.geometry();
    ApplyWindowFlags(window, Qt::Tool | Qt::FramelessWindowHint);
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), geometry);

    QWidget hidden;
    ApplyWindowFlags(hidden, Qt::Tool);
    EXPECT_FALSE(hidden.isVisible());
}

} // namespace
