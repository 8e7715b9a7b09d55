#pragma once

// Registers how the windows of other subsystems reach the customer and resource windows
// (ScheduleLinks, NoteWindows): the customer and resource editors of the main window's toolbar,
// the record windows and searches the appointment editor opens, the searches of the record
// editors, and the searches' picks for the appointment editor.
void RegisterPeopleWindows();
