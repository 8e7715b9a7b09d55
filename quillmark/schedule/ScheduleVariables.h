#pragma once

// Program-wide values of the schedule's appointment boxes, read by other windows.
inline int glngAppLabelIndex = 0;     // index of the next appointment box to create
inline int glngSelectedAppIndex = 0;  // the selected box (0: the hidden template, none)
inline int glngOpenedAppLabel = 0;    // the box last opened in the editor
