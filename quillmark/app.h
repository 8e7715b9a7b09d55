#pragma once

namespace quillmark {
const char *appName();
}

// Registers every window that one window reaches in another subsystem by its name (each
// subsystem's registration function: frmEmployee, frmNote, …) and the main window as the schedule.
// A name nobody registered opens nothing.
void RegisterScheduleWindows();

// The main window as the schedule the windows of the other subsystems reach (while it is loaded),
// and as the window frmMain that the login shows. Part of RegisterScheduleWindows.
void RegisterScheduleView();

// The rich-text-to-HTML converter of the mail: Escape held down at the end of a line abandons a
// conversion, and the user is told so in a warning box.
void InstallRtfConversionChecks();
