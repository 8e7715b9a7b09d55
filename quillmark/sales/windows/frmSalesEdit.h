#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "quillmark/rules/ClsResourseS.h"

#include <QList>

class FlexGrid;
class GridCellEditor;
class PaymentPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Edit Sales": one recorded sale (its tblAppSales lines and its tblSales payments) opened from
// the sales list or the slot chooser. The user edits line prices, marks lines for deletion,
// changes the payments and the Customer Paid tick, prints an invoice, then saves or cancels.
// Nothing reaches the database before OK. The window tells its opener how it ended by its Tag:
// "UnloadChoose" after a save or the deletion of the whole sale, "Unload" otherwise.
class frmSalesEdit : public PredeclaredForm<frmSalesEdit>
{
    Q_OBJECT

public:
    frmSalesEdit();

    QGroupBox *Frame1;
    FlexGrid *Grid;
    PaymentPanel *Payments; // txtCash, txtCheque, txtCard, txtTotal and chkCustPaid
    QPushButton *cmdCalc;
    QPushButton *cmdInvoice;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;
    QLineEdit *txtCellEditor;
    // One element per line (element 0 is the first line's).
    ControlArray<QComboBox> cmbResource{QStringLiteral("cmbResource")};
    ControlArray<QComboBox> cmbCust{QStringLiteral("cmbCust")};
    ControlArray<QLabel> lblGS{QStringLiteral("lblGS")};
    ControlArray<QLineEdit> txtPrice{QStringLiteral("txtPrice")};
    ControlArray<QCheckBox> chkDelete{QStringLiteral("chkDelete")};

    // Set by the opener: the sale, its day as a date text (for the invoice wizard) and whether it
    // is a customer or walk-in sale rather than an appointment's.
    qint64 lngShareAppID = 0;
    QString SaleDate;
    bool IsWalkinCustSale = false;
    // The CustomerID of each line, in line order; handed to the invoice wizard.
    QList<int> mLineCustIDs;

    // Fills the window with the sale lngShareAppID. mCustIDs holds one customer ID per line, the
    // range of lines whose lists are built. False when the window was not filled: without a
    // connection, or after a failure, which shows "You need to save the edited data before
    // continuing to Sales." and unloads the window with Tag "Unload".
    bool MyFormInitialise(const ClsResourseS &mTheResources, const QList<int> &mCustIDs,
                          const QList<int> &mResourceIDs);
    // Loads and fills the window for a sale; null when it was not filled (the window is then
    // unloaded). The opener shows it, reads its Tag and unloads it.
    static frmSalesEdit *OpenSale(qint64 sharedAppID, const ClsResourseS &resources, const QList<int> &customerIDs,
                                  const QList<int> &resourceIDs, const QString &saleDate, bool walkInSale);

    void ShowCellEditor();
    void HideCellEditor(bool &Cancel);
    void TallyCosts();
    void ValidateText();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdInvoice_Click();
    void cmdCalc_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    // Adds the hidden controls of line i (element 0 exists from the start).
    void AddLineControls(int i);
    int LineCount() const { return m_lineCount; }
    // The cell editor's write-back of a price (column 3) or a delete mark (column 4).
    void WriteBack(int row, int col);
    bool FillSale(const QList<int> &custIDs);
    bool DeleteWholeSale();
    void RedrawSchedule();

    GridCellEditor *m_cellEditor;
    ClsResourseS mTheResources;
    QList<int> mCustIDs;
    QList<int> mResourceIDs;
    int m_lineCount = 0;
};
