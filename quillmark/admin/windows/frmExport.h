#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;

// "Export": hands one list of the database (customers, goods and services, resources, sales, the
// SMS report) to the list exporters as a text file, word-processor document, spreadsheet or web
// page, and keeps the last exported invoice number of each accounting package.
class frmExport : public PredeclaredForm<frmExport>
{
    Q_OBJECT

public:
    frmExport();

    QGroupBox *fraExport;
    QListWidget *lstExport;
    QPushButton *cmdTxt;
    QPushButton *cmdExportToWord;
    QPushButton *cmdExcel;
    QPushButton *cmdHTML;
    QGroupBox *fraInvoices;
    QListWidget *lstAccounting;
    QComboBox *cmbStartInv;
    QComboBox *cmbEndInv;
    QPushButton *cmdExport;
    QPushButton *cmdDone;

    QString ExportSource;
    int HighestInvoice = 0;
    int LastExportedInvoice = 0;

    void ExportType();
    QString GetData();
    void ExportInvoiceToMYOB();
    void ExportInvoiceToQuickBooks();

    void lstAccounting_Click();
    void cmdExport_Click();

protected:
    void Form_Load() override;

private:
    // The list text for an export button; false when no entry is selected (the message shown).
    bool Chosen(const QString &noSelection, QString &text);
};
