#pragma once

// Registers how the windows of other subsystems reach the customer and resource windows
// (ScheduleLinks): the customer and resource editors of the main window's toolbar, the record
// windows and searches the appointment editor opens, the searches of the customer, resource and
// user editors' Find, and the searches' picks for the appointment editor.
void RegisterPeopleWindows();
