#pragma once

#include "platform/interaction/MsgBox.h"

// Puts up MsgBox and InputBox as real boxes (QMessageBox, QInputDialog) over the active window;
// while a MsgBoxScript is active the script answers them. Every window installs it when it is
// made, and the programs install it at start-up.
void InstallWidgetBoxes();
