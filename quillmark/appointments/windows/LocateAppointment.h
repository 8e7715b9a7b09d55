#pragma once

#include <QString>

class FlexGrid;

// The jump from a list row to its appointment on the main window's schedule, shared by the list
// windows. Each window chooses how it jumps; the effects are on the main window (and the editor
// it opens), and nothing happens while the main window is not loaded.
struct LocateChoice
{
    bool open = false;            // open the box in the editor; otherwise select it
    bool dayView = false;         // first switch the main window to the day view
    bool redrawGrid = false;      // ReDrawGrid of the redraw when the row's date is another day
    bool tagAsNumber = false;     // compare the boxes' Tag as a number instead of as text
    bool unloadEditor = true;     // open mode: unload the editor window before opening
    bool selectAfterOpen = false; // open mode: select the box once the editor is closed
};

// Jumps to the first box (from member 1) whose Tag is `sharedAppID`. When `date` is a day other
// than the main calendar's, the calendar is set to it and the schedule redrawn first (an empty or
// unreadable date leaves the calendar as it is). Returns the index of the box used; 0 when no box
// carries the id.
int LocateAppointment(const QString &sharedAppID, const QString &date, const LocateChoice &choice);

// The jump for the grid's current row, its id and date in the given columns; -1 when no data row
// is current.
int LocateGridRow(const FlexGrid &grid, int idCol, int dateCol, const LocateChoice &choice);

// Whether the main window is loaded (list windows reach the schedule only then).
bool ScheduleShown();
