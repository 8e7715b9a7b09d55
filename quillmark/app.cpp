// The main program's code is the sum of its subsystem folders (quillmark/<subsystem>); this unit
// anchors the aggregate library that the executable and the window tests link, and ties the main
// window to the windows of the other subsystems.
#include "quillmark/app.h"

#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/people/windows/frmEmployee.h"
#include "quillmark/schedule/windows/ScheduleLinks.h"

namespace quillmark {
const char *appName() { return "Quillmark"; }
}

void RegisterScheduleWindows()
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
}
