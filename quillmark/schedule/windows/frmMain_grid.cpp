// The schedule grid's geometry: the label table, the rule lines and margin labels, the column
// headers, the pane layout, scrolling and the time line.
#include "quillmark/schedule/windows/frmMain.h"

#include "platform/forms/RichTextBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/TimeOfDay.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"
#include "quillmark/schedule/ScheduleTables.h"

#include <QLabel>
#include <QListWidget>

#include <cmath>

namespace {

// A twips coordinate of a Single value, as a control stores it.
int twips(double v)
{
    return int(std::lround(v));
}

} // namespace

void frmMain::SetTimeRefs()
{
    ScheduleTables::SetTimeRefs();
}

void frmMain::ScheduleLoad(int cols)
{
    ClsBusLogic logic;
    // 1. The previous grid away.
    UnLoadSchedule();
    if (cols < 0)
        cols = 0;
    m_gridCols = cols;
    // 2. The first rule lines at the first row.
    SceneElement *dark0 = PicSurface.element(QStringLiteral("SchedLine"), 0);
    SceneElement *light0 = PicSurface.element(QStringLiteral("SchedLine1"), 0);
    SceneElement *margin0 = PicMarginSurface.element(QStringLiteral("MarginLine"), 0);
    dark0->Y1 = dark0->Y2 = CellHeight;
    light0->Y1 = light0->Y2 = CellHeight + 15;
    margin0->Y1 = margin0->Y2 = CellHeight;
    // 3. A grid large enough to draw in.
    PicSurface.Cls();
    PicSurface.Width = 62000;
    PicSurface.Height = 62000;
    dark0->X1 = light0->X1 = 0;
    dark0->X2 = light0->X2 = 62000;
    PicSurface.AutoRedraw = true;
    // 4. The grid's size.
    PicSurface.Height = (DayFinishHour - DayStartHour + 1) * SlotsPerHour * CellHeight;
    PicSurface.Width = cols * CellWidth;
    // 5. The margin.
    PicMarginSurface.Cls();
    PicMarginSurface.Height = 62000;
    PicMarginSurface.AutoRedraw = true;
    // 6. The row lines and the margin labels.
    int i = 0;
    for (int h = DayStartHour; h <= DayFinishHour - 1; ++h) {
        for (int n = 1; n <= SlotsPerHour; ++n) {
            if (i > 0) {
                SceneElement *light = PicSurface.Load(QStringLiteral("SchedLine1"), i);
                light->Y1 = light->Y2 = (i + 1) * CellHeight + 15;
                SceneElement *dark = PicSurface.Load(QStringLiteral("SchedLine"), i);
                dark->Y1 = dark->Y2 = (i + 1) * CellHeight;
                SceneElement *rule = PicMarginSurface.Load(QStringLiteral("MarginLine"), i);
                rule->Y1 = rule->Y2 = (i + 1) * CellHeight;
                light->Visible = dark->Visible = rule->Visible = true;
            }
            PicMarginSurface.Print(30, i * CellHeight + 50,
                                   TimeOfDay::Label(h, logic.TimeHrSegs(n, SlotsPerHour).toInt()));
            ++i;
        }
    }
    // 6 and 7. The row edges.
    ScheduleTables::BuildRowTops();
    // 8. The column lines.
    for (int j = 1; j <= cols + 1; ++j) {
        SceneElement *dark = PicSurface.Load(QStringLiteral("SchedLine"), i);
        dark->X1 = dark->X2 = j * CellWidth;
        dark->Y1 = 0;
        dark->Y2 = PicSurface.Height;
        SceneElement *light = PicSurface.Load(QStringLiteral("SchedLine1"), i);
        light->X1 = light->X2 = j * CellWidth + 15;
        light->Y1 = 0;
        light->Y2 = PicSurface.Height;
        dark->Visible = light->Visible = true;
        ++i;
    }
    // 9. The panes' sizes.
    SetSizes(cols);
}

void frmMain::UnLoadSchedule()
{
    for (int k : PicSurface.indexes(QStringLiteral("SchedLine"))) {
        PicSurface.Unload(QStringLiteral("SchedLine"), k);
        PicSurface.Unload(QStringLiteral("SchedLine1"), k);
    }
    for (int k : PicMarginSurface.indexes(QStringLiteral("MarginLine")))
        PicMarginSurface.Unload(QStringLiteral("MarginLine"), k);
}

void frmMain::ShowHeaders(const QStringList &captions)
{
    const QStringList names = captions.isEmpty() ? strResourceNames : captions;
    PicHeaderSurface.element(QStringLiteral("lblHeader"), 0)->Visible = true;
    UnLoadHeaders();
    PicHeaderSurface.Width = PicMarginSurface.Width + PicSurface.Width;
    SceneElement *previous = PicHeaderSurface.element(QStringLiteral("lblHeader"), 0);
    previous->Width = CellWidth;
    for (int i = 0; i < names.size(); ++i) {
        SceneElement *header = previous;
        if (i > 0) {
            header = PicHeaderSurface.Load(QStringLiteral("lblHeader"), i);
            if (!header)
                throw VbError(360);
            header->Left = previous->Left + previous->Width;
            header->Visible = true;
        }
        header->Caption = names.at(i);
        header->Visible = true;
        previous = header;
    }
    PicHeader->sync();
}

void frmMain::UnLoadHeaders()
{
    for (int k : PicHeaderSurface.indexes(QStringLiteral("lblHeader")))
        PicHeaderSurface.Unload(QStringLiteral("lblHeader"), k);
    if (SceneElement *h = PicHeaderSurface.element(QStringLiteral("lblHeader"), 0))
        h->Visible = false;
    PicHeader->update();
}

void frmMain::SetSizes(int cols)
{
    // Every step stands on its own: a failing one is passed over.
    // 1. The scroll bars in front.
    tryStep([&] {
        VScroll->raise();
        HScroll->raise();
    });
    // 2. The least window size.
    tryStep([&] {
        if (Height() < 3945)
            setHeight(3945);
        if (Width() < 5715)
            setWidth(5715);
    });
    // 3. The outer pane.
    tryStep([&] {
        SetTwipsHeight(PicOuter, Height() - 1650);
        SetTwipsWidth(PicOuter, Width() - 2980);
    });
    // 4 to 6. The grid's and the margin's size.
    tryStep([&] { PicSurface.Height = (DayFinishHour - DayStartHour) * SlotsPerHour * CellHeight; });
    tryStep([&] { PicMarginSurface.Height = PicSurface.Height + TwipsHeight(HScroll); });
    tryStep([&] { PicSurface.Width = (cols + 1) * CellWidth + 20; });
    // 7. A hidden bar keeps the grid at its top, as a shown one keeps it where its value says.
    // Hidden or shown, the bar stands at the pane's right edge, where the horizontal bar ends.
    const auto showVerticalBar = [&] {
        VScroll->setVisible(true);
        VScroll->setMax(CLng(double(PicSurface.Height - TwipsHeight(PicOuter)) / 12 + 80));
        SetTwipsHeight(VScroll, TwipsHeight(PicOuter) - 950);
    };
    tryStep([&] {
        SetTwipsLeft(VScroll, TwipsWidth(PicOuter) - 320);
        if (TwipsHeight(PicOuter) - 500 > PicSurface.Height + 21) {
            VScroll->setVisible(false);
            VScroll->setValue(0);
        } else {
            showVerticalBar();
        }
    });
    // 8. The horizontal scroll bar.
    tryStep([&] {
        if (TwipsWidth(PicOuter) - PicMarginSurface.Width >= PicSurface.Width) {
            HScroll->setVisible(false);
            HScroll->setValue(0);
            SetTwipsHeight(PicOuter, Height() - 1850);
            // The pane lost the bar's height: rows that no longer fit below the headers are
            // reached by the vertical bar.
            if (VScroll->isHidden() && PicHeaderSurface.Height + PicSurface.Height > TwipsHeight(PicOuter))
                showVerticalBar();
        } else {
            HScroll->setVisible(true);
            HScroll->setMax(CLng(double(PicSurface.Width - TwipsWidth(PicOuter)) / 12 + 126));
            SetTwipsTop(HScroll, TwipsHeight(PicOuter) - 350);
            SetTwipsWidth(HScroll, TwipsLeft(VScroll) - PicMarginSurface.Width + 20);
        }
    });
    // 9. The bars' steps.
    for (ScrollBar *bar : {VScroll, HScroll})
        tryStep([&] {
            const int large = CLng(bar->Max() / 3.0);
            bar->setLargeChange(large);
            bar->setSmallChange(CLng(large / 10.0));
        });
    // 10. The left-hand background.
    tryStep([&] { setTwipsGeometry(ImaCalBg, 0, 930, 2745, Height()); });
    // 11. The corner between the bars.
    tryStep([&] {
        SetTwipsLeft(PicScrHide, TwipsWidth(PicOuter) - 325);
        SetTwipsTop(PicScrHide, TwipsHeight(PicOuter) - 360);
        PicScrHide->setVisible(!VScroll->isHidden() && !HScroll->isHidden());
    });
    // 12. The daily notes and the resource list.
    tryStep([&] {
        SetTwipsHeight(rtfNotes, Height() - 7270);
        SetTwipsHeight(lstEmployee, Height() - 7270);
    });
    // The grid and its margin and headers stand where the bars' values put them.
    VScroll_Change();
    HScroll_Change();
    syncPanes();
}

void frmMain::VScroll_Change()
{
    const int top = PicHeaderSurface.Height - 12 * VScroll->Value();
    Pic->moveTo(TwipsLeft(Pic), top);
    PicMargin->moveTo(TwipsLeft(PicMargin), top);
}

void frmMain::HScroll_Change()
{
    const int left = PicMarginSurface.Width - 12 * HScroll->Value();
    Pic->moveTo(left, TwipsTop(Pic));
    PicHeader->moveTo(left, TwipsTop(PicHeader));
}

void frmMain::ScrollByWheel(int angleDelta)
{
    if (VScroll->isHidden())
        return;
    m_wheelRest += angleDelta;
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    if (notches == 0)
        return;
    const int low = qMin(VScroll->Min(), VScroll->Max());
    const int high = qMax(VScroll->Min(), VScroll->Max());
    VScroll->setValue(qBound(low, VScroll->Value() - notches * VScroll->SmallChange(), high));
}

void frmMain::SetMarginFontSize()
{
    double size;
    if (CellHeight < 85)
        size = 3;
    else if (CellHeight < 125)
        size = 4;
    else if (CellHeight < 200)
        size = 6;
    else if (CellHeight < 270)
        size = 8;
    else if (CellHeight <= 500)
        size = 12;
    else
        size = 14;
    PicMarginSurface.FontSize = size;
}

void frmMain::ScrollSliderToTime()
{
    const double span = DayFinishHour - DayStartHour;
    // A hidden bar means the whole day fits: the grid stays at its top.
    if (span == 0 || VScroll->isHidden())
        return;
    // A value outside the bar's range is refused and the bar keeps its value.
    VScroll->setValue(CLng(VScroll->Max() * (Hour(Now()) - DayStartHour) / span));
}

void frmMain::ShowTimeLine()
{
    ClsBusLogic logic;
    const VbDate now = Now();
    // 1. The label of the current minute.
    const QString text = TimeOfDay::Label(Hour(now), Minute(now));
    // 2. Its height on the grid.
    const int y = twips(CellsToSlots(logic.TimeToYCellAccurate(text)) * CellHeight);
    // 3. The line and the clock.
    SceneElement *line = PicSurface.element(QStringLiteral("LineTime"), 0);
    line->X1 = 0;
    line->X2 = PicSurface.Width;
    line->Y1 = line->Y2 = y;
    SceneElement *clock = PicMarginSurface.element(QStringLiteral("imaTimeline"), 0);
    clock->Top = y - 120;
    // 4. The clock's tip.
    clock->ToolTipText = QStringLiteral("Time Of Day: ") + text;
    // 5. In front of the boxes.
    PicSurface.bringToFront(*line);
    Pic->update();
    PicMargin->update();
}
