#include "quillmark/appointments/windows/LocateAppointment.h"

#include "platform/grid/FlexGrid.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QSignalBlocker>

namespace {

const QString kBox = QStringLiteral("lblApp");

// The first box from member 1 on whose Tag is the id; 0 when none is.
int FirstBoxOf(frmMain &main, const QString &sharedAppID, bool asNumber)
{
    for (int index : main.PicSurface.indexes(kBox)) {
        if (index < 1)
            continue;
        const SceneElement *box = main.PicSurface.element(kBox, index);
        if (!box)
            continue;
        if (asNumber ? Val(box->Tag) == Val(sharedAppID) : box->Tag == sharedAppID)
            return index;
    }
    return 0;
}

} // namespace

bool ScheduleShown()
{
    return frmMain::isLoaded();
}

int LocateAppointment(const QString &sharedAppID, const QString &date, const LocateChoice &choice)
{
    if (!ScheduleShown())
        return 0;
    frmMain &main = frmMain::instance();
    if (choice.dayView && main.Check1->isChecked())
        main.Check1->setChecked(false);

    if (!date.isEmpty()) {
        QDate day;
        tryStep([&] { day = CDate(date).date(); });
        if (day.isValid() && day != main.Calendar->selectedDate()) {
            {
                // The list's own redraw follows; the calendar's click would redraw a second time.
                const QSignalBlocker quiet(main.Calendar);
                main.Calendar->setSelectedDate(day);
            }
            main.ChangeView(choice.redrawGrid, false);
        }
    }

    const int index = FirstBoxOf(main, sharedAppID, choice.tagAsNumber);
    if (index == 0)
        return 0;
    if (!choice.open) {
        main.lblApp_Click(index);
        return index;
    }
    if (choice.unloadEditor && frmNote::exists())
        frmNote::instance().Unload();
    main.lblApp_DblClick(index);
    if (choice.selectAfterOpen && ScheduleShown())
        frmMain::instance().lblApp_Click(index);
    return index;
}

int LocateGridRow(const FlexGrid &grid, int idCol, int dateCol, const LocateChoice &choice)
{
    const int row = grid.Row();
    if (row < grid.FixedRows() || row >= grid.Rows())
        return -1;
    return LocateAppointment(grid.TextMatrix(row, idCol), grid.TextMatrix(row, dateCol), choice);
}
