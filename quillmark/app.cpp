// The main program's code is the sum of its subsystem folders (quillmark/<subsystem>); this unit
// anchors the aggregate library that the executable and the window tests link, and ties the main
// window to the windows of the other subsystems.
#include "quillmark/app.h"

#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/people/windows/frmEmployee.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/windows/ScheduleLinks.h"
#include "quillmark/schedule/windows/frmMain.h"

#include "platform/vb/Vb.h"

#include <QDateEdit>

namespace quillmark {
const char *appName() { return "Quillmark"; }
}

void RegisterScheduleWindows()
{
    SetScheduleWindow(QStringLiteral("frmEmployee"), [](const ScheduleLink &) -> Form * {
        frmEmployee &w = frmEmployee::instance();
        w.Load();
        return &w;
    });
    // The appointment editor: the date, the column's resource and a stored entry's id, then its
    // load; an editor whose load stopped is not shown.
    SetScheduleWindow(QStringLiteral("frmNote"), [](const ScheduleLink &link) -> Form * {
        frmNote &w = frmNote::instance();
        w.Load();
        tryStep([&] { w.cmbSingleDate->setDate(CDate(link.date).date()); });
        w.lngEmployeeID = link.resourceID;
        if (!gblnNewAppointment)
            w.lngShareAppID = link.sharedAppID;
        if (!w.MyFormInitialise(link.resources ? *link.resources : ClsResourseS())) {
            w.Unload();
            return nullptr;
        }
        return &w;
    });

    // A save or a delete in the editor redraws the schedule when it is open.
    SetNoteScheduleRedraw([] {
        if (frmMain::exists() && frmMain::instance().IsLoaded())
            frmMain::instance().ChangeView(false, false);
    });

    // The record windows the editor opens for its entries.
    SetNoteWindow(QStringLiteral("frmEmployee"), [](frmNote &editor, const NoteWindowRequest &request) {
        frmEmployee &w = frmEmployee::instance();
        w.Load();
        frmEmployee::glngNewEmployeeID = request.RecordID;
        w.ShowModal(&editor);
        w.Unload();
    });
}
