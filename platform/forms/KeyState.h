#pragma once

// Which keys are held down, by their virtual key codes (vbKeyF1 and the others of Keys.h).
// An application-wide event filter on the QApplication follows key presses and releases; when
// the application loses the keyboard (another program becomes active) every key counts as up.

// True when every given key is held down at the moment of the call; a second or third key of 0
// is not tested. The filter is installed on the first call if it is not yet.
bool IsKeyDown(int vbKeyCode, int vbKeyCode2 = 0, int vbKeyCode3 = 0);

// Installs the filter on the running QApplication; further calls do nothing.
void InstallKeyStateFilter();

// Tests hold a key down or let it go without a keyboard.
void setKeyDownForTests(int vbKeyCode, bool down);
// Tests: every key up.
void releaseAllKeysForTests();
