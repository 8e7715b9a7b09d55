#include "quillmark/appointments/windows/NoteWindows.h"

#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QPointer>

void ShowNoteWindow(const QString &name, frmNote &editor, const NoteWindowRequest &request)
{
    ScheduleLink link;
    link.owner = &editor;
    link.request = request;
    QPointer<Form> w = OpenScheduleWindow(name, link);
    if (!w)
        return;
    w->ShowModal(&editor);
    if (w)
        w->Unload();
}

void RedrawNoteSchedule()
{
    if (ScheduleView *schedule = Schedule())
        schedule->Redraw(false);
}
