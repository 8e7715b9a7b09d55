#pragma once

#include <Qt>

class QKeyEvent;

// Key codes of the KeyDown and KeyUp handlers (virtual key codes) and their shift states.
constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKeyF1 = 112; // F2 to F12 follow
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;
// Mouse buttons of the MouseDown and MouseUp handlers.
constexpr int vbLeftButton = 1;
constexpr int vbRightButton = 2;
constexpr int vbMiddleButton = 4;

// The key code of a key event (letters as upper-case letters, digits as digits); 0 for a key
// without one.
int VbKeyCode(const QKeyEvent *event);
// The character code a KeyPress handler receives (Enter 13, Esc 27, Backspace 8); 0 for none.
int VbKeyAscii(const QKeyEvent *event);
// The shift state (vbShiftMask, vbCtrlMask, vbAltMask) of modifiers.
int VbShift(Qt::KeyboardModifiers modifiers);
// The button value of mouse buttons.
int VbButton(Qt::MouseButtons buttons);
