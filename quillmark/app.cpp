// The main program's code is the sum of its subsystem folders (quillmark/<subsystem>); this unit
// anchors the aggregate library that the executable and the window tests link, and ties the
// subsystems' windows together: each registers its own windows, and the main window is the
// schedule they reach.
#include "quillmark/app.h"

#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/admin/windows/AdminWindows.h"
#include "quillmark/appointments/windows/AppointmentWindows.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/mail/RtfToHtml.h"
#include "quillmark/marketing/windows/MarketingWindows.h"
#include "quillmark/people/windows/PeopleWindows.h"
#include "quillmark/sales/windows/SalesWindows.h"
#include "quillmark/schedule/windows/frmMain.h"

namespace quillmark {
const char *appName() { return "Quillmark"; }
}

void RegisterScheduleView()
{
    SetScheduleView([]() -> ScheduleView * { return frmMain::isLoaded() ? &frmMain::instance() : nullptr; });
    SetScheduleWindow(QStringLiteral("frmMain"), [](const ScheduleLink &) -> Form * { return &frmMain::instance(); });
}

void RegisterScheduleWindows()
{
    RegisterScheduleView();
    RegisterAdminWindows();
    RegisterAppointmentWindows();
    RegisterPeopleWindows();
    RegisterMarketingWindows();
    RegisterSalesWindows();
}

void InstallRtfConversionChecks()
{
    SetRtfAbortCheck([] { return IsKeyDown(vbKeyEscape); });
    SetRtfAbortNotice([](const QString &text) { MsgBox(text, vbExclamation); });
}
