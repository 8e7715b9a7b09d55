#pragma once

namespace quillmark {
const char *appName();
}

// Tells the main window how each subsystem's window that it opens from the grid and the toolbar is
// reached (frmEmployee, frmNote, …), and the appointment editor how it reaches the record windows;
// windows not built yet stay unregistered and open nothing.
void RegisterScheduleWindows();

// The main window as the schedule the windows of the other subsystems reach (while it is loaded),
// and as the window frmMain that the login shows. Part of RegisterScheduleWindows.
void RegisterScheduleView();

// The rich-text-to-HTML converter of the mail: Escape held down at the end of a line abandons a
// conversion, and the user is told so in a warning box.
void InstallRtfConversionChecks();
