// The zoom pad in the corner of the schedule pane: a drag sets the row height and column width
// from the marker's position, a right click fits the grid to the pane.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/forms/ScrollBar.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QCheckBox>

namespace {

constexpr std::uint32_t Yellow = SkinRGB(255, 255, 0);
constexpr std::uint32_t Green = SkinRGB(0, 255, 0);

} // namespace

void frmMain::PicScale_MouseDown(int Button, int Shift, float X, float Y)
{
    PicScale_MouseMove(Button, Shift, X, Y);
}

void frmMain::PicScale_MouseUp(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Button)
    Q_UNUSED(Shift)
    Q_UNUSED(X)
    Q_UNUSED(Y)
    tryStep([this] { ChangeView(true, false); });
}

void frmMain::ScaleFit()
{
    PicScale_MouseMove(2, 0, 0, 0);
}

void frmMain::PicScale_MouseMove(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift)
    if (Button < 1)
        return;
    SceneElement *marker = PicScaleSurface.element(QStringLiteral("ShaScale"), 0);
    const int a = CLng(marker->Width / 2.0);
    const int padWidth = PicScaleSurface.Width;
    const int padHeight = PicScaleSurface.Height;
    VScroll->setValue(0);
    HScroll->setValue(0);

    if (Button == 1) {
        // A drag: one call in six is dropped.
        ++m_scaleMoves;
        if (m_scaleMoves > 5) {
            m_scaleMoves = 0;
            return;
        }
        // The point kept inside the pad.
        if (Y > padHeight)
            Y = float(padHeight - a);
        if (Y < 0)
            Y = float(a);
        if (X > padWidth)
            X = float(padWidth - a);
        if (X < 65)
            X = float(a + 55);
        marker->Left = CLng(X - a);
        marker->Top = CLng(Y - a);
        CellHeight = CLng((double(Y) / padHeight + 0.2) * gintBaseCellHeight);
        CellWidth = CLng(double(X) / padWidth * 1.5 * gintBaseCellWidth);
        marker->FillColor = Yellow;
    } else {
        // A fit: the columns across the pane, every row of the day down it.
        const int across = TwipsWidth(PicOuter) - PicMarginSurface.Width;
        if (Check1->isChecked())
            CellWidth = CLng(across / 7.0 - 10);
        else
            CellWidth = CLng(double(across) / (m_resources ? qMax(1, m_resources->EmployeeCount()) : 1) - 20);
        CellHeight = CLng(TwipsHeight(PicOuter) - PicHeaderSurface.Height);
        CellHeight = CLng(double(CellHeight) / ((DayFinishHour - DayStartHour) * SlotsPerHour));
        marker->Left = CLng(padWidth / 2.0 - a);
        marker->Top = CLng(padHeight / 2.0 - a);
        marker->FillColor = Green;
    }
    PicScale->update();
    if (CellWidth < 145)
        CellWidth = 145;
    if (CellHeight < 20)
        CellHeight = 20;
    SetMarginFontSize();

    int step = 320;
    try {
        // A crowded grid, or an empty one, is redrawn without its boxes while the button is held.
        const int labels = PicSurface.Count(QStringLiteral("lblApp"));
        if (labels > 9 || labels == 1) {
            step = 330;
            UnloadAppointmentLabels();
            step = 340;
            UnloadAllSales();
            step = 350;
            RemoveAllUnavailLabel();
            step = 360;
            UnLoadHeaders();
            step = 370;
            ChangeView(true, true);
        } else {
            step = 390;
            ChangeView(true, false);
        }
        step = 410;
        PicOuter->update();
    } catch (const VbError &) {
        MsgBox(QStringLiteral("MouseMove, ln:") + QString::number(step), vbOKOnly);
    }
}
