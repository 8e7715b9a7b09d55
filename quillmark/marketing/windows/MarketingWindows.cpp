#include "quillmark/marketing/windows/MarketingWindows.h"

#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/marketing/windows/frmMarketing.h"
#include "quillmark/marketing/windows/frmSMSReplies.h"
#include "quillmark/people/windows/PickReceivers.h"

void RegisterMarketingWindows()
{
    SetScheduleWindow(QStringLiteral("frmMarketing"), [](const ScheduleLink &) -> Form * {
        frmMarketing &w = frmMarketing::instance();
        w.Load();
        return &w;
    });
    SetPickReceiver(QStringLiteral("frmMarketing::lngClientID"), [](int id) { frmMarketing::lngClientID = id; });
    // The SMS tracking window of the Windows menu.
    SetScheduleWindow(QStringLiteral("frmSMSReplies"),
                      [](const ScheduleLink &) -> Form * { return &frmSMSReplies::loaded(); });
}
