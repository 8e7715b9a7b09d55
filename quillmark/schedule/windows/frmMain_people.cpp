// The Windows menu's commands that open the user accounts and the resource order.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/people/windows/frmOrder.h"
#include "quillmark/people/windows/frmPermissions.h"

void frmMain::mnuPermissions_Click()
{
    const int level = Reauthorise();
    if (level == 1)
        frmPermissions::instance().ShowModal(this);
    else if (level > 1 && !gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Only administrators have permission to add, edit & delete permissions."), vbInformation);
    frmAuthorise::instance().Unload();
    if (frmPermissions::exists())
        frmPermissions::instance().Unload();
}

void frmMain::mnuOrder_Click()
{
    frmOrder::instance().ShowModal(this);
}
