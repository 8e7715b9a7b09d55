#include "quillmark/schedule/windows/frmMain.h"

#include "platform/interaction/MsgBox.h"
#include "quillmark/admin/windows/frmBackUp.h"
#include "quillmark/admin/windows/frmLetterHead.h"
#include "quillmark/admin/windows/frmSettings.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmAuthorise.h"

#include <QAction>
#include <QMenu>

void frmMain::connectAdministrationMenus()
{
    auto hook = [this](QMenu *menu, const char *name, void (frmMain::*command)()) {
        if (auto *action = menu->findChild<QAction *>(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    };
    hook(mnuWindows, "mnSettings", &frmMain::mnSettings_Click);
    hook(mnuWindows, "mnuLetterHead", &frmMain::mnuLetterHead_Click);
    hook(mnuExtras, "mnuBackUp", &frmMain::mnuBackUp_Click);
}

void frmMain::mnSettings_Click()
{
    frmSettings::instance().ShowModal(this);
    bolShowSales = gblnShowSales;
    bolShowApps = gblnShowAppointments;
}

void frmMain::mnuLetterHead_Click()
{
    frmLetterHead::instance().ShowModal(this);
}

void frmMain::mnuBackUp_Click()
{
    if (!gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Only Administrators are allowed to restore databases."), vbInformation);
    frmAuthorise::Permission = 0;
    frmAuthorise::instance().ShowModal(this);
    const bool administrator = frmAuthorise::LoginSucceeded && frmAuthorise::Permission == 1;
    frmAuthorise::instance().Unload();
    if (administrator)
        frmBackUp::instance().ShowModal(this);
}
