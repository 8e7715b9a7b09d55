// The appointment boxes of the day view: one box per appointment and booked resource, reaching
// from its start row to its finish row.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/core/Skins.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/rules/TimeOfDay.h"

#include <QCalendarWidget>
#include <QHash>
#include <QLabel>

namespace {

constexpr std::uint32_t RGB(int r, int g, int b) { return SkinRGB(r, g, b); }

const QString kBg = QStringLiteral("ShaAppBg");
const QString kCaption = QStringLiteral("lblApp");
const QString kStrip = QStringLiteral("ShaApp");

// The 5-minute cell of a time of day, counted from the start of the working day; 0 when the time
// is not on a 5-minute mark. A finish at midnight is the end of the day. A stored 'HH:MM:SS' is
// read by arithmetic; any other value as a date.
int cellOf(const QVariant &value, bool finish)
{
    int hour, minute;
    if (const std::optional<int> seconds = TimeOfDay::StoredSeconds(value)) {
        hour = *seconds / 3600;
        minute = *seconds / 60 % 60;
    } else {
        const QTime t = CDate(value).time();
        hour = t.hour();
        minute = t.minute();
    }
    if (finish && hour == 0 && minute == 0)
        return (24 - DayStartHour) * 12;
    return ClsBusLogic().TimeToYCell(hour, minute);
}

} // namespace

float frmMain::TimeToRows(const QVariant &t) { return CellsToSlots(float(cellOf(t, false))); }
float frmMain::FinishToRows(const QVariant &t) { return CellsToSlots(float(cellOf(t, true))); }

void frmMain::ShowAppointments()
{
    // Every statement stands on its own: a failing one is passed over and the drawing goes on.
    tryStep([&] {
        lblScheduleDay->setText(ClsBusLogic().FullDateName(VbDate::fromDate(Calendar->selectedDate()), false));
    });
    tryStep([&] { UnavailableTimes(); });
    UnloadAppointmentLabels();
    UnloadAllSales();

    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;

    // The day's rows in a few queries; every box and caption is built from them.
    const QDate day = Calendar->selectedDate();
    const Appointments::Period rows = Appointments::PeriodOf(*cn, day, day, Appointments::PeriodRows::Times);
    cn->Close();
    ClsBusLogic bl;
    QHash<qint64, QString> captions;
    QHash<int, QVariant> columns; // by ResourceID, as the resources stand during the redraw
    for (const Appointments::TimeRow &row : rows.Times.value_or(QList<Appointments::TimeRow>())) {
        tryStep([&] {
            const QVariant start = row.TimeStamp;
            if (start.isNull())
                return;
            const int s = cellOf(start, false);
            const int f = cellOf(row.Duration, true);
            gsngYCell = CellsToSlots(float(s));
            const float h = CellsToSlots(float(f - s));
            const QString reminderText = row.ReminderTime.isNull() ? QString() : CStr(row.ReminderTime);
            if (h <= 0)
                return;
            const int id = int(row.SharedAppID);
            const int mCol = row.ReminderColor.isNull() ? 0 : CLng(row.ReminderColor);

            QList<int> resources;
            for (const QVariant &resourceId : rows.ResourceIDs.value(row.SharedAppID))
                resources << CLng(resourceId);
            for (int resourceId : resources) {
                tryStep([&] {
                    // A resource that is not shown has no column: its box is not drawn.
                    auto shown = columns.find(resourceId);
                    if (shown == columns.end())
                        shown = columns.insert(resourceId, m_resources ? bl.ArrIndexOfEmployee(*m_resources, resourceId)
                                                                       : QVariant());
                    const QVariant column = shown.value();
                    if (column.isNull())
                        return;
                    gsngXCell = float(column.toInt());
                    auto caption = captions.find(row.SharedAppID);
                    if (caption == captions.end())
                        caption = captions.insert(row.SharedAppID, bl.AppContentOf(rows.TextsFor(row.SharedAppID)));
                    const QVariant paid = rows.CustPaid.value(row.SharedAppID);
                    AddAppointmentLabel(caption.value(), h, id, reminderText, mCol, paid.isNull() || CBool(paid));
                });
            }
        });
    }

    tryStep([&] {
        UnLoadHeaders();
        ShowHeaders(strResourceNames);
    });
    if (bolShowSales)
        ShowDailySales();
}

void frmMain::AddAppointmentLabel(const QString &Task, float Duration, int ID, const QString &ReminderTime, int mCol,
                                  bool Paid)
{
    Q_UNUSED(ReminderTime)
    const float X = gsngXCell, Y = gsngYCell;
    const int W = CellWidth, H = CellHeight;
    // 1. The rows the box covers.
    float D = Duration == 0 ? 1 : Duration;
    // 2. The index of the new box.
    const int loaded = PicSurface.Count(kCaption);
    if (glngAppLabelIndex < loaded)
        glngAppLabelIndex = loaded;
    const int n = glngAppLabelIndex;

    // 3. The background.
    SceneElement *bg = PicSurface.Load(kBg, n);
    if (!bg)
        throw VbError(360);
    bg->BackStyle = 0;
    bg->FillStyle = vbFSSolid;
    bg->Left = int(X * W) + 10;
    bg->Top = int(Y * H) + 20;
    bg->Width = W - 6;
    bg->Height = int(D * H) - 10;
    bg->Visible = bolShowApps;
    PicSurface.bringToFront(*bg);
    bg->FillColor = SkinColToLong(gstrSkin, true);
    bg->BorderColor = RGB(0, 0, 255);
    bg->BorderWidth = 1;
    bg->Column = int(X);
    // F1 held: boxes lying on each other show through.
    const bool seeThrough = IsKeyDown(vbKeyF1);
    if (seeThrough) {
        bg->DrawMode = vbMergePenNot;
        bg->BorderWidth = 2;
    }

    // 4. The caption.
    SceneElement *caption = PicSurface.Load(kCaption, n);
    if (!caption)
        throw VbError(360);
    caption->BackColor = RGB(239, 239, 215);
    caption->ForeColor = RGB(64, 64, 64);
    caption->BackStyle = 1;
    caption->Alignment = 0;
    caption->Left = bg->Left + 133;
    caption->Top = bg->Top + 15;
    caption->Width = bg->Width - 146;
    caption->Height = bg->Height - 40;
    caption->Visible = bolShowApps;
    caption->Tag = QString::number(ID);
    caption->Column = int(X);
    PicSurface.bringToFront(*caption);
    caption->Caption = Task;
    if (seeThrough)
        caption->BackStyle = 0;

    // 5. The strip in the reminder colour.
    SceneElement *strip = PicSurface.Load(kStrip, n);
    if (!strip)
        throw VbError(360);
    strip->BackStyle = 0;
    strip->FillStyle = vbFSSolid;
    strip->BorderColor = RGB(239, 189, 107);
    strip->BorderWidth = 1;
    if (mCol != 0) {
        strip->Left = int(X * W) + 15;
        strip->Top = int(Y * H) + 20;
        strip->Width = 135;
        strip->Height = int(D * H) - 15;
        strip->Visible = bolShowApps;
        PicSurface.bringToFront(*strip);
        strip->FillColor = std::uint32_t(mCol);
    }

    // 6. Not paid: a red hatch.
    if (!Paid) {
        bg->FillColor = RGB(255, 0, 0);
        bg->FillStyle = vbDownwardDiagonal;
        if (mCol != 0)
            strip->FillStyle = vbUpwardDiagonal;
    }
    // 7. The next box index.
    ++glngAppLabelIndex;
}

void frmMain::UnloadAppointmentLabels()
{
    glngAppLabelIndex = 1;
    const int c = PicSurface.Count(kCaption);
    for (int i = 1; i <= c - 1; ++i) {
        PicSurface.Unload(kCaption, i);
        PicSurface.Unload(kStrip, i);
        PicSurface.Unload(kBg, i);
    }
}

void frmMain::UpdateAppointmentLabel(const QString &Task, int x, int y, int Duration, const QString &ReminderTime,
                                     int mCol)
{
    Q_UNUSED(ReminderTime)
    const int n = glngOpenedAppLabel;
    const int W = CellWidth, H = CellHeight;
    SceneElement *caption = PicSurface.element(kCaption, n);
    SceneElement *strip = PicSurface.element(kStrip, n);
    SceneElement *bg = PicSurface.element(kBg, n);
    if (!caption || !strip || !bg)
        throw VbError(340);
    caption->Left = x * W + 145;
    caption->Top = y * H + 20;
    caption->Width = W - 145;
    caption->Height = Duration * H - 20;
    caption->Caption = caption->ToolTipText = Task;
    caption->Visible = true;
    strip->Left = x * W + 15;
    strip->Top = y * H + 20;
    strip->Width = 135;
    strip->Height = Duration * H - 15;
    strip->Visible = true;
    if (mCol != 0)
        strip->FillColor = std::uint32_t(mCol);
    bg->Left = x * W + 10;
    bg->Top = y * H + 20;
    bg->Width = W - 10;
    bg->Height = Duration * H - 10;
    bg->Visible = true;
    PicSurface.bringToFront(*bg);
    PicSurface.bringToFront(*caption);
    PicSurface.bringToFront(*strip);
}

void frmMain::DeleteAppointmentLabel(int index)
{
    PicSurface.Unload(kCaption, index);
    PicSurface.Unload(kStrip, index);
    PicSurface.Unload(kBg, index);
}
