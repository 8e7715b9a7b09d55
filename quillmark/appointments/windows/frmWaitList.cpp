#include "quillmark/appointments/windows/frmWaitList.h"

#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/appointments/windows/LocateAppointment.h"
#include "quillmark/core/AppointmentLists.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kIdCol = 0;
constexpr int kDateCol = 2;

// The day the main window shows; today without it.
QDate ScheduleDay()
{
    return Schedule() ? Schedule()->ShownDay() : Date().date();
}

} // namespace

frmWaitList::frmWaitList()
{
    setObjectName(QStringLiteral("frmWaitList"));
    setCaption(QStringLiteral("Waiting List"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    lblDate = PlaceControl(new QLabel(this), QStringLiteral("lblDate"), 120, 120, 5400, 255);
    PlaceControl(new QLabel(QStringLiteral("From Time:"), this), QString(), 120, 480, 1020, 255);
    cmbStartTime = PlaceControl(new QComboBox(this), QStringLiteral("cmbStartTime"), 1200, 450, 1335, 315);
    cmbStartTime->setEditable(true);
    cmbStartTime->setInsertPolicy(QComboBox::NoInsert);
    PlaceControl(new QLabel(QStringLiteral("To Time:"), this), QString(), 2760, 480, 840, 255);
    cmbFinishTime = PlaceControl(new QComboBox(this), QStringLiteral("cmbFinishTime"), 3660, 450, 1335, 315);
    cmbFinishTime->setEditable(true);
    cmbFinishTime->setInsertPolicy(QComboBox::NoInsert);
    connect(cmbStartTime, &QComboBox::currentIndexChanged, this, [this] { cmbStartTime_Click(); });
    connect(cmbFinishTime, &QComboBox::currentIndexChanged, this, [this] { cmbFinishTime_Click(); });

    cmdSearch = PlaceControl(new QPushButton(QStringLiteral("Look Up"), this), QStringLiteral("cmdSearch"), 5040, 450,
                             1080, 315);
    cmdSearch->setToolTip(QStringLiteral("Press Enter to click me"));
    cmdSearch->setDefault(true);
    cmdSearch->hide();
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });

    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 120, 900, 8400, 4200);
    Grid->setCols(8);
    Grid->setFixedCols(0);
    Grid->setRows(1);
    connect(Grid, &FlexGrid::Click, this, [this] { Grid_Click(); });
    connect(Grid, &FlexGrid::DblClick, this, [this] { Grid_DblClick(); });

    setWidth(8640);
    setHeight(5220);
}

void frmWaitList::Form_Load()
{
    ClsBusLogic rules;
    SetSkin(*this);
    tryStep([&] { lblDate->setText(rules.FullDateName(VbDate::fromDate(ScheduleDay()), false)); });

    // The default window: from 15 minutes before now, for the waiting-list duration.
    const QString now = Format(Time(), QStringLiteral("Long Time"));
    const QString F0 = rules.TimeSubtract(now, 15);
    const QString T0 = rules.TimeAdd(now, gintWaitListDuration - 15);
    const int s = int(std::lround(rules.TimeToYCellAccurate(F0)));
    tryStep([&] { rules.LoadTimes(DayStartHour * 12, 0, *cmbStartTime, float(s), 0); });
    tryStep(
        [&] { rules.LoadTimes(DayStartHour * 12 + 1, 0, *cmbFinishTime, float(s + gintWaitListDuration / 5 - 1), 0); });
    m_loaded = true;
    // Both lists on their last entry, or neither with a selection: the exact times.
    if (cmbStartTime->currentText() == cmbFinishTime->currentText()) {
        cmbStartTime->setEditText(F0);
        cmbFinishTime->setEditText(T0);
    }
    ShowWaitingList();
}

void frmWaitList::Form_Unload(int &Cancel)
{
    Q_UNUSED(Cancel)
    m_loaded = false;
}

void frmWaitList::keyPressEvent(QKeyEvent *event)
{
    // The look-up button is the window's hidden default button: Enter clicks it all the same.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdSearch_Click();
        return;
    }
    Form::keyPressEvent(event);
}

void frmWaitList::cmbStartTime_Click()
{
    ShowWaitingList();
}

void frmWaitList::cmbFinishTime_Click()
{
    ShowWaitingList();
}

void frmWaitList::cmdSearch_Click()
{
    ShowWaitingList();
}

void frmWaitList::Grid_Click()
{
    LocateCurrentRow(false);
}

void frmWaitList::Grid_DblClick()
{
    LocateCurrentRow(true);
}

void frmWaitList::ShowWaitingList()
{
    if (!m_loaded)
        return;
    m_from = cmbStartTime->currentText();
    m_to = cmbFinishTime->currentText();
    // A text that is not a time makes the query fail: the list stays as it was.
    QTime from;
    QTime to;
    if (!tryStep([&] {
            from = CDate(m_from).time();
            to = CDate(m_to).time();
        }))
        return;
    const AppointmentLists::Query q = AppointmentLists::WaitingList(ScheduleDay(), from, to);
    FillGridFromSql(q.sql, q.params, Grid, 7);
    Grid->setColWidth(0, 0);
    Grid->setColWidth(1, 1200);
    DoEvents();
}

void frmWaitList::LocateCurrentRow(bool open)
{
    LocateChoice choice;
    choice.open = open;
    LocateGridRow(*Grid, kIdCol, kDateCol, choice);
}
