// The sale markers: a small circle at the time of each customer or walk-in sale, in the column of
// the resource who sold it, with a red border while it is not paid.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/Twips.h"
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

#include <cmath>

namespace {

const QString kSale = QStringLiteral("shaSale");

// The row of a sale time, to the minute. A stored 'HH:MM:SS' is read by arithmetic; any other
// value as a date.
float saleRow(const QVariant &value)
{
    std::optional<int> seconds = TimeOfDay::StoredSeconds(value);
    if (!seconds)
        seconds = CDate(value).time().msecsSinceStartOfDay() / 1000;
    return CellsToSlots(ClsBusLogic().TimeToYCellAccurate(*seconds - *seconds % 60));
}

bool unpaid(const QVariant &custPaid) { return !custPaid.isNull() && !CBool(custPaid); }

} // namespace

SceneElement *frmMain::LoadSaleMarker(int index)
{
    if (!PicSurface.element(kSale, 0)) {
        SceneElement &t = PicSurface.design(SceneElement::Kind::Shape, kSale);
        t.Shape = vbShapeCircle;
        t.Width = t.Height = 135;
        t.BorderColor = SkinRGB(0, 255, 0);
        t.BorderWidth = 2;
        t.DrawMode = vbNotXorPen;
        t.FillColor = SkinRGB(64, 64, 64);
        t.FillStyle = vbFSSolid;
        t.Visible = false;
    }
    SceneElement *e = PicSurface.Load(kSale, index);
    if (!e)
        throw VbError(360);
    return e;
}

void frmMain::UnloadAllSales()
{
    for (int i : PicSurface.indexes(kSale))
        if (i > 0)
            PicSurface.Unload(kSale, i);
}

void frmMain::ShowDailySales()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const int W = CellWidth, H = CellHeight;
    int i = 0;
    // A failing marker ends the drawing of the day's sales; those drawn stay.
    tryStep([&] {
        const auto sales = Appointments::SalesOn(*cn, Calendar->selectedDate(), std::nullopt);
        for (const Appointments::SaleMark &sale : sales.value_or(QList<Appointments::SaleMark>())) {
            const float r = saleRow(sale.Duration);
            if (sale.TypeText == QLatin1String("Appointment"))
                continue;
            // A resource that is not shown has no column: its marker is not drawn.
            const QVariant column =
                m_resources ? ClsBusLogic().ArrIndexOfEmployee(*m_resources, CLng(sale.ResourceID)) : QVariant();
            if (column.isNull())
                continue;
            gsngXCell = float(column.toInt());
            SceneElement *m = LoadSaleMarker(++i);
            m->Left = int(gsngXCell * W) + 100 - W / 2;
            m->Top = int(r * H);
            m->Width = W;
            m->FillColor = SkinColToLong(gstrSkin, false);
            m->BorderColor = unpaid(sale.CustPaid) ? SkinRGB(255, 0, 0) : SkinColToLong(gstrSkin, true);
            m->Visible = true;
            PicSurface.bringToFront(*m);
            m->DrawMode = vbMaskPen;
        }
    });
}

void frmMain::ShowWeeklySales(int EmployeeID)
{
    const VbDate first = WeekViewStartDate(Calendar->selectedDate());
    UnloadAllSales();
    const int W = CellWidth, H = CellHeight;
    const int N = int(std::nearbyint(double(TwipsWidth(PicOuter) - PicMarginSurface.Width) / W));
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // The sale lines of every day shown, in one query.
    const auto sales = Appointments::SalesBetween(*cn, first.date(), first.date().addDays(N), EmployeeID);
    if (!sales)
        throw VbError(3001, cn->LastError());
    cn->Close();
    // Each day's lines are those whose stored day is that day's text, as a query of the day finds them.
    QHash<QString, QList<const Appointments::SaleMark *>> byDay;
    for (const Appointments::SaleMark &sale : *sales)
        byDay[sale.RealDate.toString()] << &sale;
    int i = 0;
    for (int j = 0; j <= N; ++j) {
        for (const Appointments::SaleMark *line : byDay.value(first.date().addDays(j).toString(Qt::ISODate))) {
            const Appointments::SaleMark &sale = *line;
            const float r = saleRow(sale.Duration);
            if (sale.TypeText == QLatin1String("Appointment"))
                continue;
            SceneElement *m = LoadSaleMarker(++i);
            m->Left = j * W + 115 - W / 2;
            m->Top = int(r * H) - 70;
            m->Width = W;
            m->BorderColor = unpaid(sale.CustPaid) ? SkinRGB(255, 0, 0) : SkinColToLong(gstrSkin, true);
            m->Visible = true;
            PicSurface.bringToFront(*m);
        }
    }
}
