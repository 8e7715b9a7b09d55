#pragma once

// Registers how the windows of other subsystems reach the marketing windows (ScheduleLinks): the
// marketing window and the SMS tracking window of the main window's Windows menu, and the
// customer search's pick for the marketing window.
void RegisterMarketingWindows();
