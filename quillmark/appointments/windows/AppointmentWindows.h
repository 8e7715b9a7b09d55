#pragma once

// Registers how the windows of other subsystems reach the appointment windows (ScheduleLinks):
// the appointment editor, the find window, the waiting list, the slot chooser, the overlap report
// and the re-assign dialog of the main window, and the editor's repeat dates.
void RegisterAppointmentWindows();
