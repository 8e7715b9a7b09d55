#include "quillmark/admin/windows/frmExport.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/admin/ListExport.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmExport::frmExport()
{
    setObjectName(QStringLiteral("frmExport"));
    setCaption(QStringLiteral("Export"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    fraExport = PlaceControl(new QGroupBox(QStringLiteral("Information to Export:"), this), QStringLiteral("fraExport"),
                             120, 120, 2775, 3615);
    lstExport = PlaceControl(new QListWidget(fraExport), QStringLiteral("lstExport"), 120, 240, 2535, 1230);
    lstExport->addItems(ListExport::Entries());
    struct Button
    {
        QPushButton *&button;
        const char *name;
        const char *caption;
    };
    const Button buttons[] = {{cmdTxt, "cmdTxt", "Export To Text File"},
                              {cmdExportToWord, "cmdExportToWord", "Export To MS Word"},
                              {cmdExcel, "cmdExcel", "Export To MS Excel"},
                              {cmdHTML, "cmdHTML", "Export To WebPage"}};
    int top = 1560;
    for (const Button &b : buttons) {
        b.button = PlaceControl(new QPushButton(QString::fromLatin1(b.caption), fraExport), QString::fromLatin1(b.name),
                                120, top, 2535, 435);
        top += 495;
    }
    connect(cmdTxt, &QPushButton::clicked, this, [this] {
        QString text;
        if (Chosen(QStringLiteral("Please select an item to export."), text))
            ClsBusLogic().ExportToText(text);
    });
    connect(cmdExportToWord, &QPushButton::clicked, this, [this] {
        QString text;
        if (Chosen(QStringLiteral("Please select a item to export."), text))
            ClsBusLogic().ExportToWord(text);
    });
    connect(cmdExcel, &QPushButton::clicked, this, [this] {
        QString text;
        if (Chosen(QStringLiteral("Please select an item to export."), text))
            ClsBusLogic().ExportToExcel(text);
    });
    connect(cmdHTML, &QPushButton::clicked, this, [this] {
        QString text;
        if (Chosen(QStringLiteral("Please select an item to export."), text))
            ClsBusLogic().ExportToHTML(text);
    });

    // The invoice export lies below the window's visible area.
    fraInvoices = PlaceControl(new QGroupBox(QStringLiteral("Export Invoices"), this), QStringLiteral("fraInvoices"),
                               120, 4440, 2775, 2415);
    lstAccounting = PlaceControl(new QListWidget(fraInvoices), QStringLiteral("lstAccounting"), 120, 240, 2535, 645);
    lstAccounting->addItems(ListExport::Packages());
    PlaceControl(new QLabel(QStringLiteral("Start Inv #"), fraInvoices), QStringLiteral("lblStartInv"), 120, 960, 1215,
                 255);
    PlaceControl(new QLabel(QStringLiteral("End Inv #"), fraInvoices), QStringLiteral("lblEndInv"), 1440, 960, 1215,
                 255);
    cmbStartInv = PlaceControl(new QComboBox(fraInvoices), QStringLiteral("cmbStartInv"), 120, 1215, 1215, 315);
    cmbEndInv = PlaceControl(new QComboBox(fraInvoices), QStringLiteral("cmbEndInv"), 1440, 1215, 1215, 315);
    cmdExport = PlaceControl(new QPushButton(QStringLiteral("Export Invoices"), fraInvoices),
                             QStringLiteral("cmdExport"), 120, 1680, 2535, 435);
    cmdExport->setEnabled(false);
    cmdDone =
        PlaceControl(new QPushButton(QStringLiteral("Done"), this), QStringLiteral("cmdDone"), 120, 6960, 2775, 375);
    connect(lstAccounting, &QListWidget::itemClicked, this, [this] { lstAccounting_Click(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { Unload(); });

    setWidth(3105);
    setHeight(4335);
}

void frmExport::Form_Load()
{
    SetSkin(*this);
    ProgramDb cn = OpenProgramDb();
    if (cn)
        HighestInvoice = ListExport::HighestInvoice(*cn);
}

bool frmExport::Chosen(const QString &noSelection, QString &text)
{
    if (lstExport->currentRow() < 0) {
        MsgBox(noSelection, vbInformation);
        return false;
    }
    ExportType();
    text = GetData();
    return true;
}

void frmExport::ExportType()
{
    const QString source = ListExport::SourceOf(lstExport->currentRow());
    if (!source.isEmpty())
        ExportSource = source;
}

QString frmExport::GetData()
{
    const QListWidgetItem *item = lstExport->currentItem();
    if (item && item->text() == QLatin1String("SMSs")) {
        int batch = 0;
        return ClsBusLogic().SMSTrackingArrToString(batch, QString(), QString());
    }
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return {};
    return ListExport::ExchangeText(*cn, ExportSource);
}

// Neither package has an invoice file format: the export records only how far it went.
void frmExport::ExportInvoiceToMYOB() {}

void frmExport::ExportInvoiceToQuickBooks() {}

void frmExport::lstAccounting_Click()
{
    const int package = lstAccounting->currentRow();
    if (package < 0)
        return;
    cmdExport->setEnabled(true);
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    LastExportedInvoice = ListExport::LastExportedInvoice(*cn, package);
    cmbStartInv->clear();
    cmbEndInv->clear();
    for (int i = 1; i <= HighestInvoice; ++i) {
        cmbStartInv->addItem(QString::number(i));
        cmbEndInv->addItem(QString::number(i));
    }
    cmbStartInv->setCurrentIndex(cmbStartInv->findText(QString::number(LastExportedInvoice)));
    cmbEndInv->setCurrentIndex(cmbEndInv->count() - 1);
}

void frmExport::cmdExport_Click()
{
    const int package = lstAccounting->currentRow();
    if (package < 0)
        return;
    if (package == 0)
        ExportInvoiceToMYOB();
    else
        ExportInvoiceToQuickBooks();
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    ListExport::StoreLastExportedInvoice(*cn, package, cmbEndInv->currentText());
}
