#pragma once

// After a change to the resources: the main window (when it is open) reloads its active resources
// in display order and redraws the grid and the appointments, then repaints at once. With
// processEvents the pending window events are handled once before the repaint.
void ReloadScheduleResources(bool processEvents = false);
