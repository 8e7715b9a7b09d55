#pragma once

// Registers how the windows of other subsystems reach the administration windows (ScheduleLinks):
// the settings, the letterhead, the back-up, the export and the database options of the main
// window's menus, the speech settings, the media list and a media reminder's player, and the
// regional-settings instructions of the login.
void RegisterAdminWindows();
