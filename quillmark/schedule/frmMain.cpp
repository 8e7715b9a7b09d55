#include "quillmark/schedule/frmMain.h"

#include "quillmark/core/ModVariables.h"

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setCaption(QStringLiteral("Quillmark"));
    setStartUpPosition(vbStartUpScreen);
    Move(0, 0, 12000, 9000);
}

void frmMain::Form_Load()
{
    // A load that starts while the login form closes (or while another load runs) does nothing.
    if (gblnMainLoadGuard)
        return;
    gblnMainLoadGuard = true;
    gblnMainLoaded = true;
    gblnMainLoadGuard = false;
}
