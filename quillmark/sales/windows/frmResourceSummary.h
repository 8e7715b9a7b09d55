#pragma once

#include "platform/forms/Form.h"

#include <QDate>

class HierGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Till Reconciliation for <resource> - <day>": one resource's sales of one day with their cash,
// cheque and card payments and totals, each beside the resource's own lines of it. A sale the
// resource shares with others (its lines add up to another amount than the sale's total) shows
// "Shared" on yellow in place of its payments and its total on green; a sale not yet paid has its
// Collected cell red. The four boxes add up the payments of every sale once; Print shows the
// report of the day and closes the window.
class frmResourceSummary : public PredeclaredForm<frmResourceSummary>
{
    Q_OBJECT

public:
    frmResourceSummary();

    HierGrid *HGrid;
    QGroupBox *Frame1;
    QList<QLabel *> lblSums; // "Cash", "Cheque", "Card", "Total"
    QLineEdit *txtCash;
    QLineEdit *txtCheque;
    QLineEdit *txtCard;
    QLineEdit *txtTotal;
    QPushButton *cmdPrint;
    QPushButton *cmdOK;

    // Written by the opener before the window loads.
    static inline int ResourceID = 0;
    static inline QString ResourceName;
    static inline QString SummaryDate; // a date text

    // Recomputes the four sum boxes from the grid.
    void TallyCosts();
    void cmdOK_Click();
    void cmdPrint_Click();

    // The grid columns of a sale's own cells.
    enum Column { colSharedAppID = 1, colResourceID, colCash, colCheque, colCard, colTotal, colCustPaid, colRealDate };

protected:
    void Form_Load() override;

private:
    QDate Day() const;
    // Binds the grid to the sales of the day, one row each; false when they cannot be read.
    bool BindSales();
    // Marks shared sales, sales without a line of the resource and unpaid sales; false without a
    // connection.
    bool MarkSales();
};
