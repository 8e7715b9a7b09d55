#pragma once

#include "platform/forms/Form.h"

#include <QDate>
#include <QList>

#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class Recordset;

// "Customer Invoice Wizard": the invoice of one stored sale with several customers, for one
// customer ("Invoice Seperately"), for all of them on one invoice ("Invoice All Together") or for
// the customers picked ("Invoice Choose"); printed, or exported as text to a file, a document, a
// spreadsheet or a web page. The opener hands over the customer ids, its own name and the sale,
// then shows the wizard modally.
class frmCustSelect : public PredeclaredForm<frmCustSelect>
{
    Q_OBJECT

public:
    frmCustSelect();

    QList<QRadioButton *> optInvoice; // 0 Seperately, 1 All Together, 2 Choose
    QLabel *lbl;
    QListWidget *lstCust;
    QListWidget *lstMultiCust;
    QPushButton *cmdOK;
    QPushButton *cmdTxt;
    QPushButton *cmdExportToWord;
    QPushButton *cmdExcel;
    QPushButton *cmdHTML;

    // The customers of the sale (an id may repeat: each is listed once, in order of first
    // appearance), who asks ("frmNote" or "frmSalesEdit"), and the sale: its SharedAppID and day.
    void MyFormInitialise(const QList<int> &Custs, const QString &mClientForm, bool IsWalkinCustSale, qint64 saleID,
                          const QDate &saleDate);
    // The invoice rows of the current way as text, a TAB after every value and CR LF after every
    // line, the column names first; empty when there is no customer to invoice or no rows.
    QString GetData();

    void optInvoice_Click(int Index);
    void lstCust_DblClick();
    void cmdOK_Click();
    void cmdTxt_Click();
    void cmdExportToWord_Click();
    void cmdExcel_Click();
    void cmdHTML_Click();

    // The kept customer ids, entry k of both lists standing for id k.
    const QList<qint64> &CustomerIDs() const { return m_custIDs; }

protected:
    void Form_Load() override;

private:
    int Way() const;
    bool HasExportSelection();
    // The customers picked in lstMultiCust.
    QList<qint64> ChosenCustomers() const;
    // The rows of the combined invoice (all customers, or the chosen ones); null without them.
    std::shared_ptr<Recordset> CombinedRows(const std::optional<QList<qint64>> &customers);

    QList<qint64> m_custIDs;
    qint64 m_saleID = 0;
    QDate m_saleDate;
};
