#include "quillmark/admin/windows/AdminWindows.h"

#include "quillmark/admin/windows/frmBackUp.h"
#include "quillmark/admin/windows/frmDBOptions.h"
#include "quillmark/admin/windows/frmExport.h"
#include "quillmark/admin/windows/frmLetterHead.h"
#include "quillmark/admin/windows/frmMedia.h"
#include "quillmark/admin/windows/frmRegionalOptions.h"
#include "quillmark/admin/windows/frmSettings.h"
#include "quillmark/admin/windows/frmSounds.h"
#include "quillmark/admin/windows/frmSpeech.h"
#include "quillmark/components/ScheduleLinks.h"

void RegisterAdminWindows()
{
    // The administration windows of the Windows and Extras menus, each loaded afresh.
    SetScheduleWindow(QStringLiteral("frmSettings"),
                      [](const ScheduleLink &) -> Form * { return &frmSettings::loaded(); });
    SetScheduleWindow(QStringLiteral("frmLetterHead"),
                      [](const ScheduleLink &) -> Form * { return &frmLetterHead::loaded(); });
    SetScheduleWindow(QStringLiteral("frmBackUp"), [](const ScheduleLink &) -> Form * { return &frmBackUp::loaded(); });
    SetScheduleWindow(QStringLiteral("frmExport"), [](const ScheduleLink &) -> Form * { return &frmExport::loaded(); });
    SetScheduleWindow(QStringLiteral("frmDBOptions"),
                      [](const ScheduleLink &) -> Form * { return &frmDBOptions::loaded(); });

    // The Extras menu's speech settings and media list.
    SetScheduleWindow(QStringLiteral("frmSpeech"), [](const ScheduleLink &) -> Form * { return &frmSpeech::loaded(); });
    SetScheduleWindow(QStringLiteral("frmSounds"), [](const ScheduleLink &) -> Form * { return &frmSounds::loaded(); });
    // A media reminder's player: loading opens the file and shows the window; a file that did not
    // open leaves nothing to show.
    SetScheduleWindow(QStringLiteral("frmMedia"), [](const ScheduleLink &link) -> Form * {
        frmMedia &w = frmMedia::instance();
        w.filename = link.fileName;
        w.Load();
        return w.IsOpen() ? &w : nullptr;
    });

    // The login's instructions for a regional setting the program cannot work with.
    SetScheduleWindow(QStringLiteral("frmRegionalOptions"), [](const ScheduleLink &link) -> Form * {
        frmRegionalOptions &w = frmRegionalOptions::instance();
        w.MyFormInit(link.decimalSymbol);
        return &w;
    });
}
