#include "quillmark/people/windows/PeopleWindows.h"

#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/people/windows/frmEmployee.h"

#include <QPushButton>

void RegisterPeopleWindows()
{
    // The customer and resource editors: from the main window's toolbar as they were left, and
    // over the appointment editor for the record it asks for.
    SetScheduleWindow(QStringLiteral("frmClient"), [](const ScheduleLink &link) -> Form * {
        frmClient &w = frmClient::instance();
        if (!link.owner) {
            w.Load();
            return &w;
        }
        frmClient::AddingNew = link.request.AddingNew;
        frmClient::ClientForm = link.request.ClientForm;
        frmClient::glngNewClientID = link.request.RecordID;
        if (link.request.LockMakeApp)
            w.cmdMakeApp->setProperty("Tag", QStringLiteral("1"));
        w.Load();
        w.ShowModal(link.owner);
        frmClient::AddingNew = false;
        w.Unload();
        return nullptr;
    });
    SetScheduleWindow(QStringLiteral("frmEmployee"), [](const ScheduleLink &link) -> Form * {
        frmEmployee &w = frmEmployee::instance();
        w.Load();
        if (link.owner)
            frmEmployee::glngNewEmployeeID = link.request.RecordID;
        return &w;
    });
    // The searches the appointment editor and the record editors open for who asks.
    SetScheduleWindow(QStringLiteral("frmClientList"), [](const ScheduleLink &link) -> Form * {
        RunSearch(frmClientList::instance(), link.request.ClientForm, link.owner);
        return nullptr;
    });
    SetScheduleWindow(QStringLiteral("frmEmployeeList"), [](const ScheduleLink &link) -> Form * {
        RunSearch(frmEmployeeList::instance(), link.request.ClientForm, link.owner);
        return nullptr;
    });
    SetScheduleWindow(QStringLiteral("frmPermissionFind"), [](const ScheduleLink &link) -> Form * {
        RunSearch(frmPermissionFind::instance(), link.request.ClientForm, link.owner);
        return nullptr;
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
