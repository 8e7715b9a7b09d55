#pragma once

#include "quillmark/components/ScheduleLinks.h"

#include <QString>

class frmNote;

// The windows of the customers, resources and goods subsystems that the appointment editor opens
// by name (ScheduleLinks): the searches frmEmployeeList, frmClientList and frmGSList, the record
// editors frmClient, frmEmployee and frmGS, the repeat dates, the checkout and the invoices. Each
// is shown modally over the editor, with the request in the link.

// Shows the window of that name over the editor, then unloads it; without a registered window
// nothing is shown, and nothing is picked.
void ShowNoteWindow(const QString &name, frmNote &editor, const NoteWindowRequest &request);

// Redraws the schedule after a save or a delete in the editor, when the schedule is open.
void RedrawNoteSchedule();
