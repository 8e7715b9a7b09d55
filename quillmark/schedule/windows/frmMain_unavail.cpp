// The shading of the times a resource does not work, and the "Not Available" label over a column
// of a resource on leave.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/Twips.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Resources.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/ScheduleScene.h"

#include <QCalendarWidget>

#include <cmath>
#include <optional>

namespace {

const QString kBlock = QStringLiteral("lblUnAvail");
const QString kFrame = QStringLiteral("ShaUnavail");
const QString kHoliday = QStringLiteral("lblHoliday");
constexpr int kTimeEntries = 289; // entries of the day's label table
constexpr int kLastTimeEntry = 288;

// A resource's week as the schedule shades it: per weekday D the values D, D & "Start", D & "End".
using WeekRow = std::optional<QVariantMap>;

WeekRow readWeek(Connection &cn, int resourceId)
{
    const auto weeks = Resources::WeeksOf(cn, resourceId);
    if (!weeks)
        throw VbError(3001, cn.LastError());
    if (weeks->isEmpty())
        return std::nullopt;
    return weeks->first().Days;
}

Resources::Leave readLeave(Connection &cn, int resourceId)
{
    const auto leave = Resources::LeaveOf(cn, resourceId);
    if (!leave)
        throw VbError(3001, cn.LastError());
    return *leave;
}

} // namespace

void frmMain::ensureUnavailTemplates()
{
    if (PicSurface.element(kBlock, 0))
        return;
    SceneElement &block = PicSurface.design(SceneElement::Kind::Shape, kBlock);
    block.FillStyle = vbFSSolid;
    block.FillColor = block.BackColor = SkinRGB(224, 224, 224);
    block.BackStyle = 1;
    block.BorderStyle = vbTransparent;
    block.DrawMode = vbMaskPen;
    block.Visible = false;
    SceneElement &frame = PicSurface.design(SceneElement::Kind::Shape, kFrame);
    frame.FillStyle = vbFSTransparent;
    frame.Visible = false;
    SceneElement &holiday = PicSurface.design(SceneElement::Kind::Label, kHoliday);
    holiday.Caption = QStringLiteral("Not Available");
    holiday.BackColor = SkinRGB(248, 223, 182);
    holiday.BackStyle = 1;
    holiday.Alignment = 2;
    holiday.Visible = false;
}

void frmMain::AddUnavialLabel(int index, int column, float top, float height)
{
    ensureUnavailTemplates();
    SceneElement *block = index > 0 ? PicSurface.Load(kBlock, index) : PicSurface.element(kBlock, 0);
    SceneElement *frame = index > 0 ? PicSurface.Load(kFrame, index) : PicSurface.element(kFrame, 0);
    if (!block || !frame)
        throw VbError(360);
    block->Left = column * CellWidth + 20;
    block->Top = int(top * CellHeight);
    block->Width = CellWidth - 20;
    block->Height = int(height * CellHeight) - 20;
    block->Visible = true;
    PicSurface.bringToFront(*block);
    frame->Left = column * CellWidth + 15;
    frame->Top = int(top * CellHeight) + 20;
    frame->Width = CellWidth - 10;
    frame->Height = int(height * CellHeight) - 15;
    frame->Visible = true;
    PicSurface.bringToFront(*frame);
}

void frmMain::RemoveAllUnavailLabel()
{
    ensureUnavailTemplates();
    for (int n : PicSurface.indexes(kBlock))
        if (n > 0) {
            PicSurface.Unload(kBlock, n);
            PicSurface.Unload(kFrame, n);
        }
    PicSurface.element(kBlock, 0)->Visible = false;
    PicSurface.element(kFrame, 0)->Visible = false;
    for (int n : PicSurface.indexes(kHoliday))
        if (n > 0)
            PicSurface.Unload(kHoliday, n);
    PicSurface.element(kHoliday, 0)->Visible = false;
}

void frmMain::ShadeColumn(const std::optional<QVariantMap> &week, const QDate &day, int column, int &blocks)
{
    if (!week)
        return;
    const QString d = ClsBusLogic().DayName(day.dayOfWeek() % 7 + 1);
    const QVariant works = week->value(d);
    // An empty value places no restriction on the column.
    if (works.isNull())
        return;
    if (!CBool(works)) {
        AddUnavialLabel(blocks++, column, 0, kTimeEntries);
        return;
    }
    const QVariant startValue = week->value(d + QStringLiteral("Start"));
    const QVariant endValue = week->value(d + QStringLiteral("End"));
    const float start = startValue.isNull() ? 0 : TimeToRows(startValue);
    if (start > 0)
        AddUnavialLabel(blocks++, column, 0, start);
    const float end = endValue.isNull() ? 0 : TimeToRows(endValue);
    if (end > 0 && end != kLastTimeEntry)
        AddUnavialLabel(blocks++, column, end, kTimeEntries - end);
}

void frmMain::ShowNotAvailable(int count, int column, int top)
{
    ensureUnavailTemplates();
    SceneElement *label = count > 0 ? PicSurface.Load(kHoliday, count) : PicSurface.element(kHoliday, 0);
    if (!label)
        throw VbError(360);
    label->Left = column * CellWidth + 10;
    label->Top = top;
    label->Width = CellWidth + 10;
    label->Height = kLastTimeEntry * CellHeight - 20;
    label->Visible = true;
    PicSurface.bringToFront(*label);
}

void frmMain::UnavailableTimes()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    RemoveAllUnavailLabel();
    const QDate day = Calendar->selectedDate();
    int blocks = 0, labels = 0;
    const int columns = m_resources ? m_resources->EmployeeCount() : 0;
    // The weeks and leave of every column, two queries for all.
    QList<int> ids;
    for (int c = 0; c < columns; ++c) {
        const QString idText = m_resources->Employee(c)->EmployeeID;
        if (IsNumeric(idText))
            ids << CLng(idText);
    }
    const Resources::Schedules schedules = Resources::SchedulesOf(*cn, ids);
    cn->Close();
    for (int c = 0; c < columns; ++c) {
        const QString idText = m_resources->Employee(c)->EmployeeID;
        if (!IsNumeric(idText))
            continue;
        const int id = CLng(idText);
        if (!schedules.Weeks)
            throw VbError(3001, schedules.WeeksError);
        const auto weeks = schedules.Weeks->constFind(id);
        ShadeColumn(weeks == schedules.Weeks->cend() || weeks->isEmpty() ? WeekRow() : WeekRow(weeks->first().Days), day,
                    c, blocks);
        if (!schedules.LeaveRows)
            throw VbError(3001, schedules.LeaveError);
        const auto row = schedules.LeaveRows->constFind(id);
        const Resources::Leave leave =
            Resources::LeaveFrom(row == schedules.LeaveRows->cend() ? nullptr : &row.value());
        if (leave.Away && !leave.From.isNull() && !leave.To.isNull() && day >= CDate(leave.From).date()
            && day <= CDate(leave.To).date())
            ShowNotAvailable(labels++, c, 0);
    }
}

void frmMain::UnavailableWeeklyTimes(const QString &StartDate, int EmployeeID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    RemoveAllUnavailLabel();
    const int last = int(std::nearbyint(double(TwipsWidth(PicOuter) - PicMarginSurface.Width) / CellWidth));
    const auto week = readWeek(*cn, EmployeeID);
    const Resources::Leave leave = readLeave(*cn, EmployeeID);
    const QDate first = CDate(StartDate).date();
    int blocks = 0, labels = 0;
    for (int k = 0; k <= last; ++k) {
        const QDate day = first.addDays(k);
        ShadeColumn(week, day, k, blocks);
        // On leave when it begins at or before the start of the next day and ends at or after the
        // start of this one.
        if (leave.Away && !leave.From.isNull() && !leave.To.isNull()
            && CDate(leave.From).toDateTime() <= QDateTime(day.addDays(1), QTime(0, 0))
            && CDate(leave.To).toDateTime() >= QDateTime(day, QTime(0, 0)))
            ShowNotAvailable(labels++, k, 30);
    }
}
