// The weekly grid of the resource editor with its floating editors, and the time off.

#include "quillmark/people/windows/frmEmployee.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridCellEditor.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Resources.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/TimeOfDay.h"
#include "quillmark/schedule/ScheduleTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTime>

namespace {

// The finish lists start on this entry (11:00 PM when the day starts at midnight), or on their
// last one when they are shorter.
constexpr int kFinishDefault = 276;

// The first label of the lists: DayStartHour o'clock.
int firstLabel()
{
    return DayStartHour * 12;
}

// The list position of a stored time; -1 when it cannot be read. A time that is on no 5-minute
// label is the first position; midnight as a finish is the end of the day.
int positionOf(const QVariant &stored, bool finish)
{
    if (stored.isNull() || !IsDate(stored))
        return -1;
    const int seconds = finish ? TimeOfDay::StoredFinishSeconds(stored) : TimeOfDay::SecondsOfDay(CDate(stored));
    if (seconds % 300 != 0)
        return 0;
    return seconds / 300 - firstLabel();
}

// The list position of a typed time, in any of the forms people type it (TypedSeconds) or as a
// date-time text: the entry whose label names the same time, the closing label for the end of the
// day; -1 when the text is no time of the list.
int typedPosition(const QComboBox &combo, const QString &text, bool finish)
{
    const int exact = combo.findText(text.trimmed(), Qt::MatchFixedString);
    if (exact >= 0 && !finish)
        return exact;
    std::optional<int> typed = TimeOfDay::TypedSeconds(text);
    if (!typed && IsDate(text.trimmed()))
        typed = TimeOfDay::SecondsOfDay(TimeValue(text.trimmed()));
    if (!typed)
        return -1;
    int seconds = *typed;
    if (finish && seconds == 0)
        seconds = TimeOfDay::EndOfDay;
    if (seconds % 300 != 0)
        return -1;
    const int position = seconds / 300 - firstLabel();
    return position >= 0 && position < combo.count() ? position : -1;
}

} // namespace

void frmEmployee::BuildWeekGrid()
{
    if (gstrTimes.isEmpty())
        ScheduleTables::SetTimeRefs();
    ClsBusLogic logic;
    for (int d = 0; d < 7; ++d) {
        logic.LoadTimes(firstLabel(), 12, *cmbWorkStart(d), 0, DayFinishHour);
        logic.LoadTimes(firstLabel(), 12, *cmbWorkEnd(d), kFinishDefault, DayFinishHour);
        chkDay(d)->setChecked(d < 5);
    }
    Grid->setCols(8);
    Grid->setRows(2);
    Grid->setFixedRows(1);
    Grid->setRows(1);
    Grid->setFixedCols(1);
    Grid->setTextMatrix(0, 0, QStringLiteral("Day"));
    for (int d = 0; d < 7; ++d)
        Grid->setTextMatrix(0, d + 1, logic.DayName2(d));
    for (const char *caption : {"Available", "Start", "Finish"})
        Grid->AddItem(QString::fromLatin1(caption));
    logic.ResizeRows(*Grid, true);
    // The four rows fill the grid: there is nothing to scroll.
    Grid->setScrollBars(flexScrollBarNone);
    int height = 2 * TwipsPerPixel;
    for (int r = 0; r < Grid->Rows(); ++r)
        height += Grid->RowHeight(r);
    SetTwipsHeight(Grid, height);
    ShowTimesOnGrid();
}

void frmEmployee::ShowTimesOnGrid()
{
    for (int d = 0; d < 7; ++d) {
        Grid->setTextMatrix(1, d + 1, YesNoText(chkDay(d)->isChecked() ? -1 : 0));
        Grid->setTextMatrix(2, d + 1, cmbWorkStart(d)->itemText(cmbWorkStart(d)->currentIndex()));
        Grid->setTextMatrix(3, d + 1, cmbWorkEnd(d)->itemText(cmbWorkEnd(d)->currentIndex()));
        m_shownStart.at(std::size_t(d)) = cmbWorkStart(d)->currentIndex();
        m_shownEnd.at(std::size_t(d)) = cmbWorkEnd(d)->currentIndex();
    }
}

void frmEmployee::SetDefaultWeek()
{
    for (int d = 0; d < 7; ++d) {
        cmbWorkStart(d)->setCurrentIndex(0);
        cmbWorkEnd(d)->setCurrentIndex(cmbWorkEnd(d)->count() - 1);
        chkDay(d)->setChecked(d < 5);
    }
}

void frmEmployee::ShowWeek(const QVariantMap &week)
{
    ClsBusLogic logic;
    const auto column = [&week](const QString &name) { return Resources::ColumnOf(week, name); };
    for (int d = 0; d < 7; ++d) {
        const QString day = logic.DayName2(d);
        const int start = positionOf(column(day + QStringLiteral("Start")), false);
        if (start >= 0 && start < cmbWorkStart(d)->count())
            cmbWorkStart(d)->setCurrentIndex(start);
        const int end = positionOf(column(day + QStringLiteral("End")), true);
        if (end >= 0 && end < cmbWorkEnd(d)->count())
            cmbWorkEnd(d)->setCurrentIndex(end);
        const QVariant works = column(day);
        if (!works.isNull())
            chkDay(d)->setChecked(CBool(works));
    }
}

int frmEmployee::ListSeconds(const QComboBox &combo) const
{
    if (combo.currentIndex() < 0)
        return -1;
    return TimeOfDay::LabelSeconds(firstLabel() + combo.currentIndex());
}

QVariantMap frmEmployee::WeekToStore() const
{
    ClsBusLogic logic;
    QVariantMap week;
    for (int d = 0; d < 7; ++d) {
        const QString day = logic.DayName2(d);
        week.insert(day, chkDay(d)->isChecked() ? 1 : 0);
        const int start = ListSeconds(*cmbWorkStart(d));
        const int end = ListSeconds(*cmbWorkEnd(d));
        week.insert(day + QStringLiteral("Start"),
                    start < 0 ? QVariant() : TimeOfDay::SqlTime(start % TimeOfDay::EndOfDay));
        // The end of the day is stored as midnight, which every reader takes as the day's end.
        week.insert(day + QStringLiteral("End"), end < 0 ? QVariant() : TimeOfDay::SqlTime(end % TimeOfDay::EndOfDay));
    }
    return week;
}

void frmEmployee::Grid_Click()
{
    if (m_editRow > 0) {
        bool cancel = false;
        HideCellEditor(cancel);
    }
    ShowCellEditor();
}

void frmEmployee::ShowCellEditor()
{
    const int r = Grid->Row();
    const int c = Grid->Col();
    if (r == 0 || c == 0)
        return;
    Grid->setScrollBars(flexScrollBarNone);
    m_editRow = r;
    m_editCol = c;
    Grid->setRowSel(r);
    Grid->setColSel(c);
    if (r == 1)
        FitChkWeekDayInGrid(*chkDay(c - 1));
    else if (r == 2)
        FitCmbWeekDayInGrid(*cmbWorkStart(c - 1));
    else if (r == 3)
        FitCmbWeekDayInGrid(*cmbWorkEnd(c - 1));
}

void frmEmployee::FitCmbWeekDayInGrid(QComboBox &combo)
{
    GridCellEditor::PlaceOverCell(*Grid, &combo);
    combo.show();
    combo.raise();
    combo.setFocus();
    // The time shown is chosen as a whole, so what the user types takes its place.
    if (combo.lineEdit())
        combo.lineEdit()->selectAll();
}

void frmEmployee::FitChkWeekDayInGrid(QCheckBox &check)
{
    const int left = TwipsLeft(Grid) + Grid->CellLeft() + 10;
    const int top = TwipsTop(Grid) + Grid->CellTop() + TwipsPerPixel;
    setTwipsGeometry(&check, left, top, Grid->CellWidth() - 20, Grid->CellHeight() - TwipsPerPixel / 2);
    check.show();
    check.raise();
    check.setFocus();
}

void frmEmployee::HideCellEditor(bool &Cancel)
{
    if (Cancel || m_committing)
        return;
    const int r = m_editRow;
    const int c = m_editCol;
    if (r < 1 || r > Grid->Rows() - 1 || c < 1 || c > Grid->Cols() - 1)
        return;
    m_committing = true;
    const int d = c - 1;
    if (r == 1)
        Grid->setTextMatrix(r, c, YesNoText(chkDay(d)->isChecked() ? -1 : 0));
    else
        CommitTime(r, d);
    cmbWorkStart(d)->hide();
    cmbWorkEnd(d)->hide();
    chkDay(d)->hide();
    m_committing = false;
}

void frmEmployee::CommitTime(int row, int day)
{
    const std::size_t d = std::size_t(day);
    QComboBox &combo = row == 2 ? *cmbWorkStart(day) : *cmbWorkEnd(day);
    const int shown = row == 2 ? m_shownStart.at(d) : m_shownEnd.at(d);
    // The text as it stands names the time: a picked entry, or a time typed in any form.
    int position = combo.currentIndex();
    if (position < 0 || combo.currentText() != combo.itemText(position))
        position = typedPosition(combo, combo.currentText(), row == 3);
    QString refusal;
    if (position < 0) {
        refusal = QStringLiteral("Please pick a time from the list.");
    } else {
        combo.setCurrentIndex(position);
        const int start = ListSeconds(*cmbWorkStart(day));
        const int end = ListSeconds(*cmbWorkEnd(day));
        if (start >= 0 && end >= 0 && start >= end)
            refusal = QStringLiteral("The start time must be before the finish time.");
    }
    if (!refusal.isEmpty()) {
        combo.setCurrentIndex(shown);
        MsgBox(refusal, vbInformation);
    }
    Grid->setTextMatrix(row, day + 1, combo.itemText(combo.currentIndex()));
    (row == 2 ? m_shownStart : m_shownEnd).at(d) = combo.currentIndex();
}

bool frmEmployee::WeekEditorLostFocus(QObject *watched, QFocusEvent *event)
{
    for (int d = 0; d < 7; ++d) {
        const bool isEditor = watched == chkDay(d) || watched == cmbWorkStart(d) || watched == cmbWorkEnd(d)
                              || watched == cmbWorkStart(d)->lineEdit() || watched == cmbWorkEnd(d)->lineEdit();
        if (!isEditor)
            continue;
        // The focus going to the drop-down list, or to another window, is no leaving of the cell.
        auto *widget = static_cast<QWidget *>(watched);
        if (!GridCellEditor::LeavesControl(*event) || !widget->isVisible() || !isVisible())
            return true;
        bool cancel = false;
        HideCellEditor(cancel);
        return true;
    }
    return false;
}

void frmEmployee::chkHoliday_Click()
{
    if (chkHoliday->isChecked()) {
        const VbDate today = Date();
        DTHoliday(0)->setDate(today.date());
        DTHoliday(1)->setDate(DateAdd(QStringLiteral("m"), 1, today).date());
    }
    EnableHolidayPickers();
}

void frmEmployee::EnableHolidayPickers()
{
    const bool on = chkHoliday->isEnabled() && chkHoliday->isChecked();
    DTHoliday(0)->setEnabled(on);
    DTHoliday(1)->setEnabled(on);
}
