#pragma once

#include <QString>

class RichTextBox;

// A line of a multi-line text box, as the box lays its text out (a wrapped paragraph counts as
// several lines).

// The text of line `line` (from 0) without its line break and without leading and trailing
// blanks; a negative line number gives the first line, one past the end the last.
QString GetTextLine(RichTextBox &box, int line);
// The number of lines the box shows.
int GetTextLineCount(RichTextBox &box);
