#include "quillmark/people/windows/PeopleWindows.h"

#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/people/windows/frmEmployee.h"

#include <QPushButton>

void RegisterPeopleWindows()
{
    RegisterSearchDialogs();
    SetScheduleWindow(QStringLiteral("frmClient"), [](const ScheduleLink &) -> Form * {
        frmClient &w = frmClient::instance();
        w.Load();
        return &w;
    });
    SetScheduleWindow(QStringLiteral("frmEmployee"), [](const ScheduleLink &) -> Form * {
        frmEmployee &w = frmEmployee::instance();
        w.Load();
        return &w;
    });

    // The record windows the editor opens for its entries.
    SetNoteWindow(QStringLiteral("frmEmployee"), [](frmNote &editor, const NoteWindowRequest &request) {
        frmEmployee &w = frmEmployee::instance();
        w.Load();
        frmEmployee::glngNewEmployeeID = request.RecordID;
        w.ShowModal(&editor);
        w.Unload();
    });
    SetNoteWindow(QStringLiteral("frmClient"), [](frmNote &editor, const NoteWindowRequest &request) {
        frmClient &w = frmClient::instance();
        frmClient::AddingNew = request.AddingNew;
        frmClient::ClientForm = request.ClientForm;
        frmClient::glngNewClientID = request.RecordID;
        if (request.LockMakeApp)
            w.cmdMakeApp->setProperty("Tag", QStringLiteral("1"));
        w.Load();
        w.ShowModal(&editor);
        frmClient::AddingNew = false;
        w.Unload();
    });
    SetNoteWindow(QStringLiteral("frmClientList"), [](frmNote &editor, const NoteWindowRequest &request) {
        RunSearch(frmClientList::instance(), request.ClientForm, &editor);
    });
    SetNoteWindow(QStringLiteral("frmEmployeeList"), [](frmNote &editor, const NoteWindowRequest &request) {
        RunSearch(frmEmployeeList::instance(), request.ClientForm, &editor);
    });

    // The searches' picks and the customer editor's new customer for the appointment editor.
    SetPickReceiver(QStringLiteral("frmNote::lngClientID"), [](int id) {
        if (frmNote::exists())
            frmNote::instance().lngClientID = id;
    });
    SetPickReceiver(QStringLiteral("frmNote::lngEmployeeID"), [](int id) {
        if (frmNote::exists())
            frmNote::instance().lngEmployeeID = id;
    });
}
