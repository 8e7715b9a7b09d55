#pragma once

#include <QString>

class QWidget;

// The small helpers of the reminder's two windows.

// Keeps the window above all others (or no longer), without moving or resizing it.
void SetTopMost(QWidget &window, bool onTop);

// The file's whole text, line breaks included; VbError with the file's error when it cannot be read.
QString ReadWholeFile(const QString &path);

// Colours a window with the reminder's skin (frmReminder's SkinColor): the window and every control
// the light colour, a grid's fixed cells the dark colour, and boxes and lists (names with "txt", "cmb",
// "lst") left as they are. A control without a back colour keeps its look.
void ApplySkinToForm(QWidget &form, const QString &skinName);

// An hour of the 24-hour clock as an hour of the 12-hour clock: 13 to 23 less 12, any other as it is
// (0 stays "0").
QString HourTo12Hr(int hour);
