// The redraw entry and the date navigation of the main window.
#include "quillmark/schedule/windows/frmMain.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/Twips.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

namespace {

constexpr std::uint32_t Green = 0x00FF00;

} // namespace

void frmMain::redrawStep(int step)
{
    if (s_failAtStep == step)
        throw VbError(5, QStringLiteral("failure at redraw step %1").arg(step));
}

void frmMain::ChangeView(bool ReDrawGrid, bool DontDrawApps)
{
    int step = 0;
    auto at = [&](int n) {
        step = n;
        redrawStep(n);
    };
    try {
        at(10);
        const bool weekView = Check1->isChecked();
        if (!weekView) {
            at(20);
            if (ReDrawGrid) {
                if (!m_resources)
                    throw VbError(91);
                ScheduleLoad(m_resources->EmployeeCount() - 1);
            }
            at(30);
            if (!DontDrawApps)
                ShowAppointments();
        } else {
            at(50);
            const int cols = WeekViewColumns();
            at(70);
            if (ReDrawGrid)
                ScheduleLoad(cols);
            at(80);
            if (lstEmployee->currentRow() < 0) {
                lstEmployee->setCurrentRow(0); // its click redraws with the resource
                return;
            }
            at(90);
            if (!DontDrawApps) {
                const VbDate start = WeekViewStartDate(Calendar->selectedDate());
                if (!m_resources)
                    throw VbError(91);
                const int id = CLng(m_resources->Employee(lstEmployee->currentRow())->EmployeeID);
                ShowWeeklyAppointments(Format(start, QStringLiteral("Short Date")), id, cols);
            }
        }
        at(110);
        lstEmployee->raise();
        at(120);
        lstEmployee->setVisible(weekView);
        at(130);
        rtfNotes->setVisible(!weekView);
        at(140);
        lblWLEmployee->setText(QStringLiteral(" Daily Notes"));
        at(150);
        lblWLEmployee->setToolTip(QString());
        at(160);
        if (weekView) {
            lblWLEmployee->setText(QStringLiteral(" Resources"));
            lblWLEmployee->setToolTip(QStringLiteral("Hold F1 key to see all resources at once."));
        }
        at(170);
        ShowTimeLine();
        at(180);
        ShowDailyNote();
    } catch (const VbError &) {
        QString line = CStr(Now()) + QLatin1Char('\t') + QStringLiteral("ChangeView") + QLatin1Char('\t')
                       + QStringLiteral(" Ln :") + QString::number(step);
        clsFile().WriteTextFile(line, JoinPath(ProgramFolder(), QStringLiteral("Exceptions.log")), true);
    }
    RefreshAppDetails();
}

int frmMain::WeekViewColumns() const
{
    // As many columns as the pane holds (the month); seven after a fit (the week).
    int cols = CLng(double(TwipsWidth(PicOuter) - PicMarginSurface.Width) / CellWidth);
    if (PicScaleSurface.element(QStringLiteral("ShaScale"), 0)->FillColor == Green)
        cols = 6;
    return cols;
}

VbDate frmMain::WeekViewStartDate(const QDate &selected)
{
    return DateSerial(selected.year(), selected.month(), selected.day() - 3);
}

void frmMain::Calendar_DateClick()
{
    // 1. No box selected.
    glngSelectedAppIndex = 0;
    // 2. The day's caption.
    lblScheduleDay->setText(ClsBusLogic().FullDateName(VbDate::fromDate(Calendar->selectedDate()), false));
    // 3. The redraw.
    ChangeView(false, false);
    // 4. Scroll to the time of day.
    if (gblnScrollToTime)
        ScrollSliderToTime();
}

void frmMain::lblCalNav_Click(int Index)
{
    struct Step
    {
        const char *interval;
        int number;
        int weekday; // vbSunday or vbSaturday
        int further;
    };
    static const Step steps[] = {
        {"d", -1, vbSunday, -2}, {"d", 1, vbSaturday, 2}, {"d", -7, vbSunday, -2},
        {"d", 7, vbSaturday, 2}, {"m", -1, vbSunday, -2}, {"m", 1, vbSaturday, 2},
    };
    if (Index < 0 || Index > 5)
        return;
    const Step &s = steps[Index];
    {
        // The calendar moves once or twice; the schedule follows once, below.
        const QSignalBlocker quiet(Calendar);
        // 1. The day, week or month before or after.
        VbDate day = DateAdd(QString::fromLatin1(s.interval), s.number, VbDate::fromDate(Calendar->selectedDate()));
        Calendar->setSelectedDate(day.date());
        // 2. Past the weekend.
        if (gblnSkipWeekends && Weekday(day, vbSunday) == s.weekday) {
            day = DateAdd(QStringLiteral("d"), s.further, day);
            Calendar->setSelectedDate(day.date());
        }
    }
    // 3. The schedule follows.
    Calendar_DateClick();
    // 4. The focus moves on.
    focusNextChild();
}

void frmMain::Check1_Click()
{
    VScroll->setValue(0);
    HScroll->setValue(0);
}

void frmMain::lstEmployee_Click()
{
    ChangeView(false, false);
}
