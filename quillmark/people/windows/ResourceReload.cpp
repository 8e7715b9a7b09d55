#include "quillmark/people/windows/ResourceReload.h"

#include "platform/interaction/MsgBox.h"
#include "quillmark/schedule/windows/frmMain.h"

void ReloadScheduleResources(bool processEvents)
{
    if (!frmMain::isLoaded())
        return;
    frmMain &main = frmMain::instance();
    main.StoreResources();
    main.ChangeView(true, false);
    if (processEvents)
        DoEvents();
    main.repaint();
}
