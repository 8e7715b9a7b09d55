// The schedule as the windows of the other subsystems reach it (ScheduleView).

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/vb/Vb.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>

bool frmMain::IsShown() const { return Visible(); }

QDate frmMain::ShownDay() const { return Calendar->selectedDate(); }

void frmMain::ShowDay(const QDate &day, bool redrawGrid)
{
    if (!day.isValid() || day == Calendar->selectedDate())
        return;
    {
        // The caller's redraw follows; the calendar's click would redraw a second time.
        const QSignalBlocker quiet(Calendar);
        Calendar->setSelectedDate(day);
    }
    ChangeView(redrawGrid, false);
}

void frmMain::Redraw(bool redrawGrid) { ChangeView(redrawGrid, false); }

void frmMain::ReloadResources()
{
    StoreResources();
    ChangeView(true, false);
}

void frmMain::Repaint() { repaint(); }

void frmMain::ApplySettings()
{
    SetFormMainSkin();
    ChangeView(true, false);
    repaint();
    ScaleFit(); // the day's rows, as many as the new hours and slots give, fill the pane
    ResetMenu();
    ResetViewMenu();
}

bool frmMain::WeekView() const { return Check1->isChecked(); }

void frmMain::SetWeekView(bool week) { Check1->setChecked(week); }

int frmMain::WeekViewResource() const { return lstEmployee->currentRow(); }

void frmMain::MarkNextCustomer(bool marked)
{
    if (marked)
        Pic->setCursor(Qt::CrossCursor);
    else
        Pic->setCursor(PicMargin->cursor());
}

int frmMain::BoxOf(const QString &sharedAppID, bool asNumber) const
{
    const QString box = QStringLiteral("lblApp");
    for (int index : PicSurface.indexes(box)) {
        if (index < 1)
            continue;
        const SceneElement *element = PicSurface.element(box, index);
        if (!element)
            continue;
        if (asNumber ? Val(element->Tag) == Val(sharedAppID) : element->Tag == sharedAppID)
            return index;
    }
    return 0;
}
