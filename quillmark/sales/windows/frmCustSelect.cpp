#include "quillmark/sales/windows/frmCustSelect.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/Customers.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/InvoiceRows.h"
#include "quillmark/sales/SalesReports.h"
#include "quillmark/sales/windows/InvoiceReports.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

enum Way { Seperately = 0, AllTogether = 1, Choose = 2 };

} // namespace

frmCustSelect::frmCustSelect()
{
    setObjectName(QStringLiteral("frmCustSelect"));
    setCaption(QStringLiteral("Customer Invoice Wizard"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    const char *ways[] = {"Invoice Seperately", "Invoice All Together", "Invoice Choose"};
    for (int i = 0; i < 3; ++i) {
        auto *option = PlaceControl(new QRadioButton(QString::fromLatin1(ways[i]), this),
                                    ControlArrayName(QStringLiteral("optInvoice"), i), 240, 240 + i * 480, 2775, 255);
        optInvoice << option;
        connect(option, &QRadioButton::clicked, this, [this, i] { optInvoice_Click(i); });
    }
    optInvoice[Seperately]->setChecked(true);
    lbl = PlaceControl(new QLabel(QStringLiteral("Tip: Hold Control Key to Select Multiple"), this),
                       QStringLiteral("lbl"), 240, 1530, 2895, 480);
    // The tip is wider than the window at the desktop's font: it wraps onto a second line in the
    // room between the ways and the list.
    lbl->setWordWrap(true);
    lbl->setVisible(false);
    lstCust = PlaceControl(new QListWidget(this), QStringLiteral("lstCust"), 120, 2040, 3015, 1815);
    connect(lstCust, &QListWidget::itemDoubleClicked, this, [this] { lstCust_DblClick(); });
    lstMultiCust = PlaceControl(new QListWidget(this), QStringLiteral("lstMultiCust"), 120, 2040, 3015, 1815);
    lstMultiCust->setSelectionMode(QAbstractItemView::MultiSelection);
    lstMultiCust->setVisible(false);

    const struct
    {
        QPushButton **button;
        const char *name;
        const char *caption;
        int top;
        int height;
        void (frmCustSelect::*click)();
    } buttons[] = {
        {&cmdOK, "cmdOK", "Print", 3960, 615, &frmCustSelect::cmdOK_Click},
        {&cmdTxt, "cmdTxt", "Export To Text File", 4680, 525, &frmCustSelect::cmdTxt_Click},
        {&cmdExportToWord, "cmdExportToWord", "Export To MS Word", 5280, 495, &frmCustSelect::cmdExportToWord_Click},
        {&cmdExcel, "cmdExcel", "Export To MS Excel", 5880, 525, &frmCustSelect::cmdExcel_Click},
        {&cmdHTML, "cmdHTML", "Export To WebPage", 6480, 525, &frmCustSelect::cmdHTML_Click},
    };
    for (const auto &b : buttons) {
        *b.button = PlaceControl(new QPushButton(QString::fromLatin1(b.caption), this), QString::fromLatin1(b.name),
                                 120, b.top, 3015, b.height);
        connect(*b.button, &QPushButton::clicked, this, [this, click = b.click] { (this->*click)(); });
    }

    setWidth(3300);
    setHeight(7140);
}

void frmCustSelect::Form_Load()
{
    SetSkin(*this);
}

void frmCustSelect::MyFormInitialise(const QList<int> &Custs, const QString &mClientForm, bool IsWalkinCustSale,
                                     qint64 saleID, const QDate &saleDate)
{
    Q_UNUSED(mClientForm)
    Q_UNUSED(IsWalkinCustSale)
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    m_saleID = saleID;
    m_saleDate = saleDate;
    QList<qint64> distinct;
    for (int id : Custs)
        if (!distinct.contains(id))
            distinct << id;
    const auto names = Customers::NamesOf(*cn, distinct);
    cn->Close();
    // A customer without a row cannot be invoiced by name and is left out.
    for (qint64 id : distinct) {
        if (!names || !names->contains(id))
            continue;
        const Contact &c = names->value(id);
        const QString text = c.FirstName + QLatin1Char(' ') + c.LastName;
        lstCust->addItem(text);
        lstMultiCust->addItem(text);
        m_custIDs << id;
    }
    if (lstCust->count() > 0)
        lstCust->setCurrentRow(0);
    if (lstCust->count() < 2)
        for (QRadioButton *option : optInvoice)
            option->setEnabled(false);
}

int frmCustSelect::Way() const
{
    for (int i = 0; i < optInvoice.size(); ++i)
        if (optInvoice[i]->isChecked())
            return i;
    return Seperately;
}

void frmCustSelect::optInvoice_Click(int Index)
{
    lstCust->setVisible(Index != Choose);
    lstCust->setEnabled(Index == Seperately);
    lstMultiCust->setVisible(Index == Choose);
    lbl->setVisible(Index == Choose);
}

void frmCustSelect::lstCust_DblClick()
{
    cmdOK_Click();
}

QList<qint64> frmCustSelect::ChosenCustomers() const
{
    QList<qint64> chosen;
    for (int i = 0; i < lstMultiCust->count() && i < m_custIDs.size(); ++i)
        if (lstMultiCust->item(i)->isSelected())
            chosen << m_custIDs.at(i);
    return chosen;
}

std::shared_ptr<Recordset> frmCustSelect::CombinedRows(const std::optional<QList<qint64>> &customers)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return nullptr;
    std::shared_ptr<Recordset> rows = InvoiceRows::Combined(*cn, m_saleID, m_saleDate, customers);
    cn->Close();
    return rows;
}

void frmCustSelect::cmdOK_Click()
{
    const int way = Way();
    if (way == Seperately) {
        const int k = lstCust->currentRow();
        if (k < 0 || k >= m_custIDs.size())
            return;
        ShowCustomerInvoice(this, m_saleID, m_custIDs.at(k), m_saleDate, lstCust->item(k)->text());
        return;
    }
    std::optional<QList<qint64>> customers;
    if (way == Choose) {
        customers = ChosenCustomers();
        if (customers->isEmpty())
            return;
    }
    const auto rows = CombinedRows(customers);
    if (!rows)
        return;
    ShowCombinedInvoice(this, rows, InvoiceRows::TotalOf(*rows, QStringLiteral("GSPrice")), m_saleDate);
}

bool frmCustSelect::HasExportSelection()
{
    if (Way() != Choose || !lstMultiCust->selectedItems().isEmpty())
        return true;
    MsgBox(QStringLiteral("Please select an item to export."), vbInformation);
    return false;
}

QString frmCustSelect::GetData()
{
    const int way = Way();
    const int k = lstCust->currentRow();
    if (k < 0 || k >= m_custIDs.size() || (way == Choose && lstMultiCust->currentRow() < 0)) {
        MsgBox(QStringLiteral("Please select the customer to invoice."), vbInformation);
        return QString();
    }
    std::shared_ptr<Recordset> rows;
    if (way == Seperately)
        rows = InvoiceSelectRows(m_saleID, m_custIDs.at(k), m_saleDate);
    else
        rows = CombinedRows(way == Choose ? std::optional(ChosenCustomers()) : std::nullopt);
    return rows ? SalesReports::ExportText(*rows) : QString();
}

void frmCustSelect::cmdTxt_Click()
{
    if (HasExportSelection())
        ClsBusLogic().ExportToText(GetData());
}

void frmCustSelect::cmdExportToWord_Click()
{
    if (HasExportSelection())
        ClsBusLogic().ExportToWord(GetData());
}

void frmCustSelect::cmdExcel_Click()
{
    if (HasExportSelection())
        ClsBusLogic().ExportToExcel(GetData());
}

void frmCustSelect::cmdHTML_Click()
{
    if (HasExportSelection())
        ClsBusLogic().ExportToHTML(GetData());
}
