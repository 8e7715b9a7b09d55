#pragma once

class QWidget;

// Facts of the desktop and window order that the program asks the window system for.
namespace Desktop {

// The desktop's horizontal logical dots per inch (96 at small fonts).
int LogicalDpiX();
// Tests fix the value (0 puts the screen's back).
void setLogicalDpiXForTests(int dpi);

// Keeps window above every window that is not itself kept on top (on True), or puts it back
// into the normal order (on False), without moving or resizing it.
void SetTopmost(QWidget &window, bool on);

} // namespace Desktop
