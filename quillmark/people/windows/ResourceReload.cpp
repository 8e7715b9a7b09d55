#include "quillmark/people/windows/ResourceReload.h"

#include "platform/interaction/MsgBox.h"
#include "quillmark/schedule/ScheduleView.h"

void ReloadScheduleResources(bool processEvents)
{
    ScheduleView *schedule = Schedule();
    if (!schedule)
        return;
    schedule->ReloadResources();
    if (processEvents)
        DoEvents();
    // The events handled may have closed the schedule.
    if ((schedule = Schedule()))
        schedule->Repaint();
}
