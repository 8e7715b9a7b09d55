#include "quillmark/appointments/windows/AppointmentWindows.h"

#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/frmAppConflicts.h"
#include "quillmark/appointments/windows/frmApps.h"
#include "quillmark/appointments/windows/frmChooseApp.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/appointments/windows/frmRepeats.h"
#include "quillmark/appointments/windows/frmSickDay.h"
#include "quillmark/appointments/windows/frmWaitList.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsResourseS.h"

#include <QDateEdit>
#include <QPointer>

void RegisterAppointmentWindows()
{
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

    // The list windows around the schedule: the find window, the waiting list, the slot chooser
    // (filled for the clicked slot; a single row is opened at once) and the overlap report.
    SetScheduleWindow(QStringLiteral("frmApps"), [](const ScheduleLink &) -> Form * { return &frmApps::loaded(); });
    SetScheduleWindow(QStringLiteral("frmWaitList"),
                      [](const ScheduleLink &) -> Form * { return &frmWaitList::loaded(); });
    SetScheduleWindow(QStringLiteral("frmChooseApp"), [](const ScheduleLink &link) -> Form * {
        QPointer<frmChooseApp> w(&frmChooseApp::loaded());
        w->MyFormInitialise(link.fromTime, link.resourceID, link.date);
        return w && !w->isDiscarded() ? w.data() : nullptr;
    });
    SetScheduleWindow(QStringLiteral("frmAppConflicts"),
                      [](const ScheduleLink &) -> Form * { return &frmAppConflicts::loaded(); });

    // The appointment editor's repeat dates, which close themselves; the Windows menu's re-assign
    // dialog for the resource the main window hands over.
    SetScheduleWindow(QStringLiteral("frmRepeats"), [](const ScheduleLink &link) -> Form * {
        frmRepeats &w = frmRepeats::instance();
        w.Editor = qobject_cast<frmNote *>(link.owner);
        return &w;
    });
    SetScheduleWindow(QStringLiteral("frmSickDay"), [](const ScheduleLink &link) -> Form * {
        frmSickDay &w = frmSickDay::instance();
        w.MyFormInitialise(link.resourceID);
        return &w;
    });
}
