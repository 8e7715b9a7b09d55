// The business rules that work on controls: time lists, list look-ups and removals, grid sizing
// and attachment lists. Built with the components, so the rules library never sees a widget.

#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/Arrays.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/TimeOfDay.h"

#include "platform/forms/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/HierGrid.h"
#include "platform/vb/Vb.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QListWidget>

#include <algorithm>
#include <cmath>

namespace {

// The width of a text in twips, in the main window's font (the program's font).
double TextWidth(const QString &text)
{
    return QFontMetricsF(QApplication::font()).horizontalAdvance(text) * TwipsPerPixel;
}

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

const QString kAttachmentSeparator = QStringLiteral("**_**");

} // namespace

// --- time lists ---

void ClsBusLogic::LoadTimes(int yCell, int mHrSegs, QComboBox &combo, float startIndex, int Finish)
{
    Q_UNUSED(mHrSegs);
    TimeOfDay::LabelAt(yCell); // the start must lie in the table before the list is touched
    const int last = (Finish == 0 ? DayFinishHour : Finish) * 12;
    if (yCell <= last)
        TimeOfDay::LabelAt(last);

    combo.clear();
    for (int k = yCell; k <= last; ++k)
        combo.addItem(gstrTimes.at(k));

    if (startIndex >= combo.count())
        startIndex = float(combo.count() - 1);
    combo.setCurrentIndex(startIndex > -1 ? CInt(double(startIndex)) : -1);
}

// --- grid sizing and list look-ups ---

bool ClsBusLogic::IsListed(QListWidget &lst, const QString &itemName)
{
    const QString wanted = Trim(itemName);
    const int count = lst.count();
    for (int i = 0; i < count; ++i)
        if (Trim(lst.item(i)->text()) == wanted)
            return true;
    return false;
}

void ClsBusLogic::ResizeRows(FlexGrid &Grid, bool NoScroll)
{
    if (Grid.Cols() == 0)
        throw VbError(vbErrDivisionByZero);
    int w = RoundHalfEven(double(PixelsToTwips(Grid.width())) / Grid.Cols()) - 20;
    if (!NoScroll)
        w -= 60;
    for (int c = 0; c < Grid.Cols(); ++c)
        Grid.setColWidth(c, w);
}

void ClsBusLogic::AutoFitFlexGrid(FlexGrid &Grid)
{
    for (int c = 0; c < Grid.Cols(); ++c) {
        double widest = 0;
        for (int r = 0; r < Grid.Rows(); ++r)
            widest = std::max(widest, TextWidth(Grid.TextMatrix(r, c)));
        Grid.setColWidth(c, RoundHalfEven(widest + 120));
    }
}

QVariant ClsBusLogic::FG_AutosizeCols(HierGrid &myGrid, int lFirstCol, int lLastCol, bool &bCheckFont)
{
    myGrid.setRedraw(false);
    int row = 0;
    int col = 0;
    if (bCheckFont) {
        row = myGrid.Row();
        col = myGrid.Col();
    }
    if (lFirstCol == -1)
        lFirstCol = 0;
    if (lLastCol == -1) {
        int all = 0;
        for (int band = 0; band < myGrid.Bands(); ++band)
            all += myGrid.ColsBand(band);
        lLastCol = all - 1;
    }
    for (int c = lFirstCol; c <= lLastCol; ++c) {
        if (bCheckFont && !myGrid.setCol(c))
            throw VbError(vbErrSubscriptOutOfRange);
        int widest = 0;
        for (int r = 0; r < myGrid.Rows(); ++r)
            widest = std::max(widest, RoundHalfEven(TextWidth(myGrid.TextMatrix(r, c))));
        if (!myGrid.setColWidth(c, RoundHalfEven(TextWidth(QStringLiteral("WW")) + widest)))
            throw VbError(vbErrSubscriptOutOfRange);
    }
    if (bCheckFont) {
        myGrid.setRow(row);
        myGrid.setCol(col);
    }
    myGrid.setRedraw(true);
    return QVariant();
}

// --- attachments ---

void ClsBusLogic::LoadAttachments(const QString &AttachString, QListWidget &lstAttach)
{
    lstAttach.clear();
    for (const QString &part : AttachString.split(kAttachmentSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive))
        if (!Trim(part).isEmpty())
            lstAttach.addItem(part);
}

// --- deletion ---

void ClsBusLogic::DeleteAppItem(QListWidget &lst, VbArray &arr)
{
    const int i = lst.currentRow();
    if (i < 0)
        return;
    delete lst.takeItem(i);
    Arrays().DeleteArrayItem(arr, i);
}
