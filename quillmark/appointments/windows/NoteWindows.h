#pragma once

#include <QString>

#include <functional>

class frmNote;

// The windows of the customers, resources and goods subsystems that the appointment editor opens:
// the searches frmEmployeeList, frmClientList and frmGSList and the record editors frmClient,
// frmEmployee and frmGS. Each subsystem registers how its window is shown: set the window's public
// members from the request, show it modally over the editor, unload it. A pick or a saved record
// comes back in the editor's lngEmployeeID, lngClientID or lngServiceID.
struct NoteWindowRequest
{
    QString ClientForm;       // the searches and frmClient, frmGS: who asks ("frmNote", "frmNotes")
    bool AddingNew = false;   // frmClient, frmGS: open in New mode
    int RecordID = 0;         // frmEmployee, frmClient, frmGS: the record to show (0: none)
    bool LockMakeApp = false; // frmClient: its "Make Appointment" disabled, with Tag "1"
};
using NoteWindowShower = std::function<void(frmNote &editor, const NoteWindowRequest &request)>;

// Registers how the window of that name is shown; an empty function removes it. Returns the one
// in force before.
NoteWindowShower SetNoteWindow(const QString &name, NoteWindowShower shower);
// Shows the window of that name for the editor; without a registered window nothing is shown, and
// nothing is picked.
void ShowNoteWindow(const QString &name, frmNote &editor, const NoteWindowRequest &request);
// Whether a window of that name is registered.
bool HasNoteWindow(const QString &name);

// What the editor asks of the schedule that opened it: a redraw after a save or a delete.
using NoteScheduleRedraw = std::function<void()>;
// Registers the redraw; an empty function removes it. Returns the one in force before.
NoteScheduleRedraw SetNoteScheduleRedraw(NoteScheduleRedraw redraw);
// Redraws the schedule; without a registered redraw nothing happens.
void RedrawNoteSchedule();
