#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "quillmark/appointments/windows/frmNote.h"

#include <QList>
#include <QPointer>

#include <memory>

class ClsResourseS;
class FlexGrid;
class GridCellEditor;
class PaymentPanel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Sales": the checkout of one appointment, customer sale or walk-in sale, opened by the
// appointment editor after it stored an entry with goods. It lists the entry's sale lines (their
// tblAppSales rows in ascending ID, line k in grid row k + 1) with resource, customer, item and
// price, edited through the cell editor; takes the payment in the payment boxes; and OK records
// the lines and the sale row. Back returns to the editor without saving.
class frmCloseApp : public PredeclaredForm<frmCloseApp>
{
    Q_OBJECT

public:
    frmCloseApp();
    ~frmCloseApp() override;

    // --- controls ---
    QGroupBox *fraGrid;
    FlexGrid *Grid;
    ControlArray<QComboBox> cmbResource{QStringLiteral("cmbResource")};
    ControlArray<QComboBox> cmbCust{QStringLiteral("cmbCust")};
    QLineEdit *txtCellEditor;
    ControlArray<QLineEdit> txtPrice{QStringLiteral("txtPrice")};
    ControlArray<QLabel> lblGS{QStringLiteral("lblGS")};
    // Cash, Cheque, Card, Total, Customer Paid and the virtual till.
    PaymentPanel *Payments;
    QPushButton *cmdCalc;
    QPushButton *cmdBack;
    QPushButton *cmdOK;

    // --- hand-over ---
    // Set by the editor before loading: a new entry, or one whose customers or goods changed.
    bool ItsNew = false;
    // The editor that opened the checkout: its sale (lngShareAppID), its customer and resource
    // lists (lstCust, lstResource) and its Tag.
    QPointer<frmNote> Editor;
    // The sale: the editor's entry (the first appointment of a series).
    qint64 lngShareAppID = 0;

    // Loads the lines and the stored payment of the editor's sale. Sets bolCloseAppFailed (and
    // closes the window) when the loading failed: the user gave up connecting, or the stored
    // payment could not be read (which it reports); the editor is then shown again.
    void MyFormInitialise(std::shared_ptr<ClsResourseS> mTheResources, const QList<int> &mCustIDs,
                          const QList<int> &mResourceIDs, bool &bolCloseAppFailed);

    // The payment panel's rules for this window.
    void TallyCosts();
    void ValidateText();
    // The cell editor over the grid.
    void ShowCellEditor();
    void HideCellEditor(bool &Cancel);

    // --- handlers ---
    void cmdOK_Click();
    void cmdBack_Click();
    void cmdCalc_Click();
    void chkCustPaid_Click();

protected:
    void Form_Load() override;
    void QueryUnload(int &cancel, int unloadMode) override;

private:
    void AddLineControls(int line);
    void FillChoosers();
    void PreselectChooser(ControlArray<QComboBox> &choosers, int col, const QList<int> &ids, const QList<int> &lineIDs);
    void DefaultCustomers();
    void DefaultResource();
    void FailLoading(const QString &description);
    QString editorTag() const;

    GridCellEditor *m_cellEditor;
    std::shared_ptr<ClsResourseS> m_resources;
    QList<int> m_custIDs;
    QList<int> m_resourceIDs;
    QList<int> m_lineCustomers;
    QList<int> m_lineResources;
    bool m_closingByOK = false;
    bool m_loadFailed = false;
};
