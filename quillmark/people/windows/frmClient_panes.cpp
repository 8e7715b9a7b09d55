// The customer editor's history, cancellations and custom-information panes.
#include "quillmark/people/windows/frmClient.h"

#include "platform/db/Connection.h"
#include "platform/forms/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/people/CustomerRecords.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

constexpr int kCustomCols = 21;

} // namespace

QString frmClient::CancelOrNoShow(bool cancelled)
{
    return cancelled ? QStringLiteral("Cancelled") : QStringLiteral("No Show");
}

void frmClient::ShowCustomerHistory()
{
    Grid->Clear();
    Grid->setFixedCols(0);
    Grid->setFixedRows(0);
    Grid->setCols(6);
    Grid->setRows(1);
    Grid->setFixedRows(1);
    const char *headings[] = {"Time", "Resource", "G & S", "Price", "", ""};
    const int widths[] = {1110, 1215, 1345, 690, 0, 0};
    for (int c = 0; c < 6; ++c) {
        Grid->setTextMatrix(0, c, QString::fromLatin1(headings[c]));
        Grid->setColWidth(c, widths[c]);
    }
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto lines = CustomerRecords::History(*cn, glngNewClientID);
    cn->Close();
    if (!lines)
        return;
    const QString symbol = CurrencySymbol();
    for (const auto &line : *lines) {
        const int row = Grid->Rows();
        Grid->setRows(row + 1);
        Grid->setTextMatrix(row, 0, HistoryDateText(line.dateStamp));
        Grid->setTextMatrix(row, 1, line.resource);
        Grid->setTextMatrix(row, 2, line.item);
        Grid->setTextMatrix(row, 3, HistoryPriceText(line.price, symbol));
        Grid->setTextMatrix(row, 4, line.task);
    }
}

void frmClient::ShowClientCancels()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto rows = CustomerRecords::Cancellations(*cn, glngNewClientID);
    cn->Close();
    GridCancel->Clear();
    GridCancel->setFixedCols(0);
    GridCancel->setCols(3);
    GridCancel->setRows(1);
    GridCancel->setFixedRows(1);
    if (rows) {
        for (const auto &c : *rows) {
            const int row = GridCancel->Rows();
            GridCancel->setRows(row + 1);
            GridCancel->setTextMatrix(row, 0, c.textDate);
            GridCancel->setTextMatrix(row, 1, CancelOrNoShow(c.cancelled));
            GridCancel->setTextMatrix(row, 2, c.resource);
        }
    }
    GridCancel->setTextMatrix(0, 0, QStringLiteral("Date"));
    GridCancel->setTextMatrix(0, 1, QStringLiteral("Type"));
    GridCancel->setTextMatrix(0, 2, QStringLiteral("Resource"));
}

void frmClient::LoadCustomInfo()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto rows = CustomerRecords::CustomInfoOf(*cn, glngNewClientID);
    cn->Close();
    HideCellEditor(true);
    GridCustom->Clear();
    GridCustom->setCols(kCustomCols);
    GridCustom->setRows(1);
    GridCustom->setFixedRows(1);
    GridCustom->setFixedCols(1);
    if (rows) {
        for (const QStringList &texts : *rows) {
            const int row = GridCustom->Rows();
            GridCustom->setRows(row + 1);
            for (int c = 1; c < kCustomCols && c - 1 < texts.size(); ++c)
                GridCustom->setTextMatrix(row, c, texts[c - 1]);
        }
    }
    GridCustom->setRows(GridCustom->Rows() + 1);
}

bool frmClient::CustomRowHasData(int row) const
{
    for (int c = 0; c < GridCustom->Cols(); ++c)
        if (!GridCustom->TextMatrix(row, c).isEmpty())
            return true;
    return false;
}

QList<QStringList> frmClient::CustomRows() const
{
    QList<QStringList> rows;
    for (int r = 1; r < GridCustom->Rows(); ++r) {
        if (!CustomRowHasData(r))
            continue;
        QStringList texts;
        for (int c = 1; c < kCustomCols; ++c)
            texts << GridCustom->TextMatrix(r, c);
        rows << texts;
    }
    return rows;
}

bool frmClient::SaveCustomInfo()
{
    if (glngNewClientID <= 0)
        return false;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    HideCellEditor(false);
    const bool stored = CustomerRecords::ReplaceCustomInfo(*cn, glngNewClientID, CustomRows());
    cn->Close();
    LoadCustomInfo();
    return stored;
}

void frmClient::GridCustom_Click()
{
    if (!txtClientDet(0)->isEnabled())
        return;
    HideCellEditor(false);
    ShowCellEditor();
}

void frmClient::ShowCellEditor()
{
    if (!txtClientDet(0)->isEnabled())
        return;
    const int row = GridCustom->Row();
    const int col = GridCustom->Col();
    if (row <= 0 || col <= 0)
        return;
    GridCustom->setScrollBars(flexScrollBarNone);
    m_editRow = row;
    m_editCol = col;
    GridCustom->setRowSel(row);
    GridCustom->setColSel(col);
    setTwipsGeometry(txtCellEditor, TwipsLeft(GridCustom) + GridCustom->CellLeft(),
                     TwipsTop(GridCustom) + GridCustom->CellTop() + PixelsToTwips(1), GridCustom->CellWidth(),
                     GridCustom->CellHeight() - PixelsToTwips(1) / 2);
    txtCellEditor->setText(GridCustom->TextMatrix(row, col));
    txtCellEditor->show();
    txtCellEditor->raise();
    txtCellEditor->setFocus();
    if (row == GridCustom->Rows() - 1)
        GridCustom->setRows(GridCustom->Rows() + 1);
}

void frmClient::HideCellEditor(bool Cancel)
{
    if (m_editRow == 0 && m_editCol == 0 && txtCellEditor->isHidden())
        return;
    if (!Cancel && m_editRow >= 1 && m_editRow < GridCustom->Rows() && m_editCol < GridCustom->Cols())
        GridCustom->setTextMatrix(m_editRow, m_editCol, txtCellEditor->text());
    m_editRow = 0;
    m_editCol = 0;
    txtCellEditor->hide();
    GridCustom->setScrollBars(flexScrollBarBoth);
}

void frmClient::GridCustom_KeyPress(int keyAscii)
{
    if (keyAscii != 8)
        return;
    if (MsgBox(QStringLiteral("Are you sure you want to delete this row?"), vbYesNo | vbQuestion) != vbYes)
        return;
    const int row = GridCustom->Row();
    if (row < 1)
        return;
    // The grid keeps one data row: the only one is emptied instead.
    if (GridCustom->Rows() <= 2) {
        for (int c = 1; c < GridCustom->Cols(); ++c)
            GridCustom->setTextMatrix(row, c, QString());
        return;
    }
    GridCustom->RemoveItem(row);
}

bool frmClient::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtCellEditor && event->type() == QEvent::FocusOut && m_editRow > 0)
        HideCellEditor(false);
    return Form::eventFilter(watched, event);
}
