#include "quillmark/appointments/windows/LocateAppointment.h"

#include "platform/grid/FlexGrid.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/schedule/ScheduleView.h"

bool ScheduleShown()
{
    return Schedule() != nullptr;
}

int LocateAppointment(const QString &sharedAppID, const QString &date, const LocateChoice &choice)
{
    ScheduleView *schedule = Schedule();
    if (!schedule)
        return 0;
    if (choice.dayView && schedule->WeekView())
        schedule->SetWeekView(false);

    if (!date.isEmpty()) {
        QDate day;
        tryStep([&] { day = CDate(date).date(); });
        schedule->ShowDay(day, choice.redrawGrid);
    }

    const int index = schedule->BoxOf(sharedAppID, choice.tagAsNumber);
    if (index == 0)
        return 0;
    if (!choice.open) {
        schedule->SelectBox(index);
        return index;
    }
    if (choice.unloadEditor && frmNote::exists())
        frmNote::instance().Unload();
    schedule->OpenBox(index);
    // The editor may have closed the schedule meanwhile.
    if (ScheduleView *after = Schedule(); choice.selectAfterOpen && after)
        after->SelectBox(index);
    return index;
}

int LocateGridRow(const FlexGrid &grid, int idCol, int dateCol, const LocateChoice &choice)
{
    const int row = grid.Row();
    if (row < grid.FixedRows() || row >= grid.Rows())
        return -1;
    return LocateAppointment(grid.TextMatrix(row, idCol), grid.TextMatrix(row, dateCol), choice);
}
