// Mouse input on the schedule grid: a press starts a new appointment, opens the box under it or
// hands the slot to the chooser; a drag with the right button scrolls; the pointer keeps a tooltip
// with the slot's time; a click on a column header opens the till reconciliation. A click selects
// a box and shows its details, a double click opens it in the editor.

#include "quillmark/schedule/windows/frmMain.h"

#include "platform/db/Connection.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/Vb.h"
#include "quillmark/components/TextAPIs.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/SkinColours.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QListWidget>

#include <cmath>

namespace {

const QString kCaption = QStringLiteral("lblApp");
const QString kBg = QStringLiteral("ShaAppBg");
const QString kSale = QStringLiteral("shaSale");

constexpr std::uint32_t Selected = SkinRGB(255, 0, 0);
constexpr std::uint32_t NotSelected = SkinRGB(0, 0, 255);

const QString kNoPermission =
    QStringLiteral("You do not have permission to edit data, please consult your system administrator.");
const QString kBackFromSales = QStringLiteral("BackFromSales");

// Whether (x, y) lies in the zone of an element: `before` twips left of and above it, `after`
// twips right of and below it, every comparison strict.
bool inZone(const SceneElement &e, float x, float y, int before, int after)
{
    return x + before > e.Left && e.Left + e.Width > x - after && y + before > e.Top && e.Top + e.Height > y - after;
}

// A whole-twip coordinate divided by a column width without remainder: the column under it.
int columnAt(float x)
{
    return CLng(x) / CellWidth;
}

} // namespace

VbDate frmMain::ColumnDate(int column) const
{
    const QDate d = Calendar->selectedDate();
    return DateSerial(d.year(), d.month(), d.day() + column - 3);
}

int frmMain::ViewResourceID(int column) const
{
    if (!m_resources)
        throw VbError(91);
    const int position = Check1->isChecked() ? lstEmployee->currentRow() : column;
    return m_resources->Employee(position)->ResourceID;
}

void frmMain::routeGridMouse(int kind, int button, int shift, int x, int y, const SceneElement *hit)
{
    // A label takes the mouse itself (a box caption its click and double click); the shapes let
    // it through to the grid.
    const int box = hit && hit->name == kCaption ? hit->index : 0;
    switch (kind) {
    case ScheduleCanvas::MouseDown:
        m_pressedBox = box;
        if (!hit)
            Pic_MouseDown(button, shift, float(x), float(y));
        break;
    case ScheduleCanvas::MouseMove: Pic_MouseMove(button, shift, float(x), float(y)); break;
    case ScheduleCanvas::MouseUp:
        if (box > 0 && box == m_pressedBox && button == 1)
            lblApp_Click(box);
        m_pressedBox = 0;
        break;
    case ScheduleCanvas::DblClick:
        m_pressedBox = 0;
        if (box > 0 && button == 1)
            lblApp_DblClick(box);
        break;
    }
}

void frmMain::Pic_MouseDown(int Button, int Shift, float X, float Y)
{
    Q_UNUSED(Shift)
    // Ignored while a function key holds a view.
    if (bolViewKeyHeld)
        return;
    // Another button starts a drag.
    if (Button != 1) {
        m_dragLastX = CLng(X);
        m_dragLastY = CLng(Y);
        m_dragVScroll = VScroll->Value();
        m_dragHScroll = HScroll->Value();
        return;
    }
    if (X <= 0)
        return;
    // The cell under the pointer.
    gblnNewAppointment = true;
    gsngXCell = float(columnAt(X));
    if (gblnSnapToGrid)
        gsngYCell = float(CLng((Y + CellHeight / 2.0) / CellHeight) - 1);
    else
        gsngYCell = float((Y + CellHeight) / double(CellHeight) - 1.05);

    // The boxes and the sale markers under it.
    int hits = 0;
    int boxHit = 0;
    for (int i : PicSurface.indexes(kCaption)) {
        const SceneElement *e = PicSurface.element(kCaption, i);
        if (i > 0 && e->Visible && inZone(*e, X, Y, 155, 55)) {
            ++hits;
            boxHit = i;
        }
    }
    bool markerHit = false;
    for (int i : PicSurface.indexes(kSale)) {
        const SceneElement *e = PicSurface.element(kSale, i);
        if (i > 0 && e->Visible && inZone(*e, X, Y, 5, 5)) {
            ++hits;
            markerHit = true;
        }
    }

    // The strip right of the last resource column does nothing.
    if (!Check1->isChecked() && (!m_resources || gsngXCell >= m_resources->EmployeeCount()))
        return;
    if (hits == 0) {
        // A new appointment.
        OpenEditorAt(int(gsngXCell), 0);
        return;
    }
    if (hits == 1 && !markerHit) {
        // One box: select it and open it, as if it had been double-clicked.
        lblApp_Click(boxHit);
        lblApp_DblClick(boxHit);
        return;
    }
    OpenSlotChooser(X, Y);
}

void frmMain::OpenSlotChooser(float X, float Y)
{
    ScheduleLink link;
    link.resources = m_resources;
    if (!tryStep([&] {
            if (Check1->isChecked()) {
                gsngXCell = float(columnAt(X + 5));
                link.date = Format(ColumnDate(int(gsngXCell)), QStringLiteral("Short Date"));
            } else {
                link.date = Format(VbDate::fromDate(Calendar->selectedDate()), QStringLiteral("Short Date"));
            }
            link.resourceID = ViewResourceID(int(gsngXCell));
            // The slot's time does not depend on the snap setting.
            const int entry = CLng(Y / CellHeight * (60.0 / SlotsPerHour / 5)) + DayStartHour * 12;
            if (entry < 0 || entry >= gstrTimes.size())
                throw VbError(9);
            link.fromTime = gstrTimes.at(entry);
        }))
        return;
    Form *chooser = OpenScheduleWindow(QStringLiteral("frmChooseApp"), link);
    if (!chooser)
        return;
    // "Unload": the chooser has already opened the only row it found.
    if (chooser->Tag == QLatin1String("Unload"))
        chooser->Tag.clear();
    else
        chooser->ShowModal(this);
    chooser->Unload();
}

void frmMain::RunEditor(const ScheduleLink &link)
{
    Form *note = OpenScheduleWindow(QStringLiteral("frmNote"), link);
    if (!note)
        return;
    QPointer<Form> editor(note);
    tryStep([&] {
        for (;;) {
            editor->ShowModal(this);
            if (!editor || editor->Tag != kBackFromSales)
                break;
            editor->Tag.clear();
        }
    });
    if (editor)
        editor->Unload();
}

void frmMain::Pic_MouseMove(int Button, int Shift, float X, float Y)
{
    // A drag with the right button, or the left one with Shift, Ctrl or Alt, scrolls a few units
    // per move, whatever the distance.
    if ((Button & 2) || ((Button & 1) && (Shift & 7))) {
        auto sign = [](double d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
        m_dragVScroll += 3 * sign(Y - m_dragLastY);
        m_dragHScroll += 2 * sign(X - m_dragLastX);
        // A value outside a bar's range is refused; the bar's own value goes back into the state.
        if (!VScroll->isHidden())
            VScroll->setValue(m_dragVScroll);
        if (!HScroll->isHidden())
            HScroll->setValue(m_dragHScroll);
        PicOuter->update();
        m_dragLastX = CLng(X);
        m_dragLastY = CLng(Y);
        m_dragVScroll = VScroll->Value();
        m_dragHScroll = HScroll->Value();
    }

    // The tooltip: the slot's time and the column's resource or day.
    const int column = columnAt(X);
    gsngXCell = float(column);
    const bool weekView = Check1->isChecked();
    if (!weekView && (column < 0 || !m_resources || column >= m_resources->EmployeeCount()))
        return;
    const double row = gblnSnapToGrid ? double(CLng((Y + CellHeight / 2.0) / CellHeight) - 1)
                                      : (Y + CellHeight) / double(CellHeight) - 1.05;
    const double cell = DayStartHour * 12 + row * (60.0 / SlotsPerHour / 5);
    gsngYCell = float(cell);
    QString tip;
    tryStep([&] {
        const int entry = CLng(cell);
        if (entry < 0 || entry >= gstrTimes.size())
            return;
        tip = gstrTimes.at(entry) + QLatin1Char(' ')
              + (weekView ? Format(ColumnDate(column), QStringLiteral("Short Date"))
                          : m_resources->Employee(column)->DisplayName);
    });
    if (Pic->toolTip() != tip)
        Pic->setToolTip(tip);
}

void frmMain::lblHeader_Click(int Index)
{
    ScheduleLink link;
    if (!tryStep([&] {
            if (!m_resources)
                throw VbError(91);
            if (Check1->isChecked()) {
                const auto resource = m_resources->Employee(lstEmployee->currentRow());
                link.resourceID = resource->ResourceID;
                link.resourceName = resource->DisplayName;
                const SceneElement *header = PicHeaderSurface.element(QStringLiteral("lblHeader"), Index);
                if (!header)
                    throw VbError(340);
                gsngXCell = float(columnAt(header->Left + 5));
                link.date = Format(ColumnDate(int(gsngXCell)), QStringLiteral("Short Date"));
            } else {
                link.resourceID = m_resources->Employee(Index)->ResourceID;
                const SceneElement *header = PicHeaderSurface.element(QStringLiteral("lblHeader"), Index);
                link.resourceName = header ? header->Caption : QString();
                link.date = Format(VbDate::fromDate(Calendar->selectedDate()), QStringLiteral("Short Date"));
            }
        }))
        return;
    if (Form *summary = OpenScheduleWindow(QStringLiteral("frmResourceSummary"), link))
        summary->ShowModal(this);
}

void frmMain::lblApp_Click(int Index)
{
    // Every step stands on its own: a failing one is passed over.
    if (bolViewKeyHeld)
        return;
    // The borders: the previous selection blue again, this box red.
    tryStep([&] {
        SceneElement *previous = PicSurface.element(kBg, glngSelectedAppIndex);
        if (!previous)
            throw VbError(340);
        previous->BorderColor = NotSelected;
        previous->BorderWidth = 1;
    });
    tryStep([&] {
        SceneElement *box = PicSurface.element(kBg, Index);
        if (!box)
            throw VbError(340);
        box->BorderColor = Selected;
        box->BorderWidth = 1;
    });
    glngSelectedAppIndex = Index;
    Pic->update();

    // The details, the first line underlined.
    txtAppDetails->hide();
    txtAppDetails->selectAll();
    txtAppDetails->setSelUnderline(false);
    txtAppDetails->setSelBold(false);
    tryStep([&] {
        const SceneElement *caption = PicSurface.element(kCaption, Index);
        if (!caption)
            throw VbError(340);
        m_detailsAppID = CLng(caption->Tag);
        m_detailsColumn = caption->Column;
        txtAppDetails->setText(ClsBusLogic().AppContentExtended(m_detailsAppID));
    });
    tryStep([&] {
        txtAppDetails->setSelStart(0);
        txtAppDetails->setSelLength(int(GetTextLine(*txtAppDetails, 0).size()));
        txtAppDetails->setSelUnderline(true);
        txtAppDetails->setSelStart(0);
    });
    txtAppDetails->show();
    // The hours of the 24-hour clock as 12-hour hours, in the rich text so the underline stays.
    tryStep([&] {
        QString rtf = txtAppDetails->TextRTF();
        for (int h = 13; h <= 24; ++h)
            rtf.replace(QString::number(h) + QLatin1Char(':'), QString::number(h - 12) + QLatin1Char(':'));
        txtAppDetails->setTextRTF(rtf);
    });
}

void frmMain::RefreshAppDetails()
{
    if (m_detailsAppID == 0)
        return;
    const QString tag = QString::number(m_detailsAppID);
    int box = 0;
    for (int i : PicSurface.indexes(kCaption)) {
        const SceneElement *caption = PicSurface.element(kCaption, i);
        if (i == 0 || caption->Tag != tag)
            continue;
        if (box == 0 || caption->Column == m_detailsColumn)
            box = i;
        if (caption->Column == m_detailsColumn)
            break;
    }
    if (box != 0) {
        lblApp_Click(box);
        return;
    }
    m_detailsAppID = 0;
    m_detailsColumn = -1;
    glngSelectedAppIndex = 0;
    txtAppDetails->clear();
}

void frmMain::lblApp_DblClick(int Index)
{
    if (bolViewKeyHeld)
        return;
    const SceneElement *caption = PicSurface.element(kCaption, Index);
    if (!caption)
        return;
    // The hand-over to the editor. The column is the one the box was drawn in.
    gblnNewAppointment = false;
    glngSharedAppID = CLng(caption->Tag);
    glngOpenedAppLabel = Index;
    const int column = caption->Column;
    gstrAppColumn = CStr(column);
    gsngXCell = float(column);
    if (Check1->isChecked())
        gstrAppColumn = CStr(lstEmployee->currentRow());
    // The span from the numbers themselves: the text of the top has the locale's decimal separator.
    const double topCell = double(caption->Top) / CellHeight;
    gstrAppTopCell = CStr(topCell);
    gstrAppCellSpan = CStr(double(caption->Top + caption->Height) / CellHeight - topCell);

    if (!OpenProgramDb())
        return;
    OpenEditorAt(column, glngSharedAppID);
}

// The editor for the column's date and resource, and the stored appointment when sharedAppID is
// not 0; viewers are told they may not edit.
void frmMain::OpenEditorAt(int column, int sharedAppID)
{
    ScheduleLink link;
    link.resources = m_resources;
    link.sharedAppID = sharedAppID;
    if (!tryStep([&] {
            link.date = Format(Check1->isChecked() ? ColumnDate(column) : VbDate::fromDate(Calendar->selectedDate()),
                               QStringLiteral("Short Date"));
            link.resourceID = ViewResourceID(column);
        }))
        return;
    if (gintUserPermission >= 4) {
        MsgBox(kNoPermission, vbInformation);
        return;
    }
    RunEditor(link);
}
