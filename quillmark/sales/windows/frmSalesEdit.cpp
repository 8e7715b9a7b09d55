#include "quillmark/sales/windows/frmSalesEdit.h"

#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridCellEditor.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Vb.h"
#include "quillmark/core/Appointments.h"
#include "quillmark/core/Calculator.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Skins.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/RecordFields.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/PaymentRules.h"
#include "quillmark/sales/SaleParties.h"
#include "quillmark/sales/SaleRecords.h"
#include "quillmark/sales/windows/PaymentPanel.h"
#include "quillmark/sales/windows/frmCustSelect.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kResourceCol = 0;
constexpr int kCustomerCol = 1;
constexpr int kPriceCol = 3;
constexpr int kDeleteCol = 4;

// Lists the parties by name in the combo box and selects the one with that ID (none when it is not
// among them); the selected position.
int fillList(QComboBox &list, const QList<SaleParties::Party> &parties, int id)
{
    int selected = -1;
    for (const SaleParties::Party &p : parties) {
        list.addItem(p.Name());
        if (p.ID == id)
            selected = list.count() - 1;
    }
    list.setCurrentIndex(selected);
    return selected;
}

} // namespace

frmSalesEdit::frmSalesEdit()
{
    setObjectName(QStringLiteral("frmSalesEdit"));
    setCaption(QStringLiteral("Edit Sales"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);
    // The designed small face (8 points), in which the captions fit their boxes, as in the
    // checkout.
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    setFont(small);

    Frame1 = PlaceControl(new QGroupBox(this), QStringLiteral("Frame1"), 0, 0, 9495, 3255);
    Grid = PlaceControl(new FlexGrid(this), QStringLiteral("Grid"), 120, 240, 9255, 2895);
    Grid->setToolTip(QStringLiteral("Click on the grid to edit the price or delete the sale."));
    Payments = new PaymentPanel(this, PaymentPanel::SaleEditorLayout());

    const struct
    {
        QPushButton *&button;
        const char *name, *caption;
        int left, top;
    } buttons[] = {{cmdCalc, "cmdCalc", "Calculator", 5760, 3480},
                   {cmdInvoice, "cmdInvoice", "Invoice", 7680, 3480},
                   {cmdCancel, "cmdCancel", "Cancel", 5760, 4080},
                   {cmdOK, "cmdOK", "OK Save", 7680, 4080}};
    for (const auto &b : buttons)
        b.button = PlaceControl(new QPushButton(QString::fromLatin1(b.caption), this), QString::fromLatin1(b.name),
                                b.left, b.top, 1815, 495);
    setCancelButton(cmdCancel);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { cmdInvoice_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    txtCellEditor = PlaceControl(new QLineEdit(this), QStringLiteral("txtCellEditor"), 0, 0, 1000, 285);
    txtCellEditor->setFrame(false);
    GridCellEditor::Hooks hooks;
    hooks.editorFor = [this](int row, int col) -> QWidget * {
        if (row < 1 || row > LineCount())
            return nullptr;
        if (col == kPriceCol)
            return txtCellEditor;
        if (col == kDeleteCol)
            return chkDelete(row - 1);
        return nullptr;
    };
    hooks.seed = [this](int row, int col, QWidget *) {
        if (col == kPriceCol)
            txtCellEditor->setText(txtPrice(row - 1)->text());
    };
    hooks.writeBack = [this](int row, int col) { WriteBack(row, col); };
    hooks.hideEditors = [this](int row) {
        if (row < 1 || row > LineCount())
            return;
        cmbResource(row - 1)->hide();
        chkDelete(row - 1)->hide();
    };
    m_cellEditor = new GridCellEditor(Grid, txtCellEditor, hooks, this);
    AddLineControls(0);

    setWidth(9510);
    setHeight(4620);
}

void frmSalesEdit::AddLineControls(int i)
{
    auto *resource = new QComboBox(this);
    cmbResource.add(i, resource);
    auto *customer = new QComboBox(this);
    cmbCust.add(i, customer);
    auto *title = new QLabel(this);
    lblGS.add(i, title);
    auto *price = new QLineEdit(this);
    txtPrice.add(i, price);
    auto *mark = new QCheckBox(QStringLiteral("Delete"), this);
    chkDelete.add(i, mark);
    for (QWidget *w : std::initializer_list<QWidget *>{resource, customer, title, price, mark})
        w->hide();
    mark->setAutoFillBackground(true);
    m_cellEditor->watchCombo(resource);
    m_cellEditor->watchCombo(customer);
    m_cellEditor->watchCheck(mark, [this, i] { Payments->DeleteMarkRule(Grid->Rows(), chkDelete(i)->isChecked()); });
}

void frmSalesEdit::Form_Load()
{
    SetSkin(*this);
    chkDelete(0)->hide();
    LoadGridColWidths(*Grid, QStringLiteral("SalesEdit"));
}

bool frmSalesEdit::MyFormInitialise(const ClsResourseS &theResources, const QList<int> &custIDs,
                                    const QList<int> &resourceIDs)
{
    Load();
    mTheResources = theResources;
    mCustIDs = custIDs;
    mResourceIDs = resourceIDs;
    if (FillSale(custIDs))
        return true;
    if (!IsLoaded())
        return false; // no connection: nothing was filled
    MsgBox(QStringLiteral("You need to save the edited data before continuing to Sales."), vbInformation);
    Tag = QStringLiteral("Unload");
    Unload();
    return false;
}

// The filling proper; false at its first failure. Without a connection the window is unloaded
// quietly (the connection has asked the user already).
bool frmSalesEdit::FillSale(const QList<int> &custIDs)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn) {
        Tag = QStringLiteral("Unload");
        Unload();
        return false;
    }
    // A line whose read fails is passed over; a sale without lines cannot be edited.
    const QList<SaleRecords::Line> lines =
        SaleRecords::LinesOf(*cn, lngShareAppID).value_or(QList<SaleRecords::Line>());

    Grid->setRows(2);
    Grid->setFixedRows(1);
    Grid->setFixedCols(0);
    Grid->setCols(5);
    Grid->setRows(1);
    const char *const headers[] = {"Resource", "Customer", "G & S", "Price", "Delete"};
    for (int c = 0; c < 5; ++c)
        Grid->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
    Grid->setRow(0);
    for (int c : {kPriceCol, kDeleteCol})
        MarkEditableHeading(*Grid, c);

    if (lines.isEmpty())
        return false;
    mLineCustIDs.clear();
    m_lineCount = int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const SaleRecords::Line &line = lines.at(i);
        if (i > 0)
            AddLineControls(i);
        mLineCustIDs << line.CustomerID;
        lblGS(i)->setText(line.GSTitle);
        const QString price = PaymentRules::LinePriceText(SaleRecords::ShownPrice(line));
        txtPrice(i)->setText(price);
        Grid->setRows(i + 2);
        const QString cells[] = {QStringLiteral(" "), QStringLiteral(" "), line.GSTitle, price, QStringLiteral("No")};
        for (int c = 0; c < 5; ++c)
            Grid->setTextMatrix(i + 1, c, cells[c]);
    }

    // The lists are built for the lines the opener named a customer for.
    if (custIDs.size() > lines.size())
        return false;
    const auto customers = SaleParties::CustomersAmong(*cn, custIDs);
    const auto resources = SaleParties::Resources(*cn);
    if (!customers || !resources)
        return false;
    cmbResource(0)->clear();
    for (int t = 0; t < custIDs.size(); ++t) {
        // A customer or resource no longer stored is not replaced by another: nothing is selected.
        const int customer = fillList(*cmbCust(t), *customers, lines.at(t).CustomerID);
        if (customer >= 0)
            Grid->setTextMatrix(t + 1, kCustomerCol, cmbCust(t)->itemText(customer));
        fillList(*cmbResource(t), *resources, lines.at(t).ResourceID);
        Grid->setTextMatrix(t + 1, kResourceCol, cmbResource(t)->currentText());
    }
    ClsBusLogic().ResizeRows(*Grid, false);

    PaymentRules::PaymentTexts texts{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0")};
    const auto payments = SaleRecords::PaymentsOf(*cn, lngShareAppID);
    if (!payments)
        return false;
    if (*payments) {
        const SaleRecords::Payments &p = **payments;
        texts = {PaymentRules::PlainAmountText(p.Cash), PaymentRules::PlainAmountText(p.Cheque),
                 PaymentRules::PlainAmountText(p.Card), PaymentRules::PlainAmountText(p.Total)};
        Payments->chkCustPaid->setChecked(p.CustPaid);
    }
    Payments->SetTexts(texts);
    cn->Close();
    Payments->TakeLoadedPayments();
    return true;
}

frmSalesEdit *frmSalesEdit::OpenSale(qint64 sharedAppID, const ClsResourseS &resources, const QList<int> &customerIDs,
                                     const QList<int> &resourceIDs, const QString &saleDate, bool walkInSale)
{
    frmSalesEdit &w = instance();
    w.Load();
    w.lngShareAppID = sharedAppID;
    if (!w.MyFormInitialise(resources, customerIDs, resourceIDs))
        return nullptr;
    w.SaleDate = saleDate;
    w.IsWalkinCustSale = walkInSale;
    return &w;
}

void frmSalesEdit::ShowCellEditor()
{
    m_cellEditor->ShowCellEditor();
}

void frmSalesEdit::HideCellEditor(bool &Cancel)
{
    m_cellEditor->HideCellEditor(Cancel);
}

void frmSalesEdit::WriteBack(int row, int col)
{
    if (row < 1 || row > LineCount())
        return;
    QLineEdit *price = txtPrice(row - 1);
    if (col == kPriceCol) {
        const QString typed = txtCellEditor->text();
        if (typed.isEmpty())
            return;
        // A price that is no amount is refused and the cell keeps its price; so does the editor,
        // so that committing the cell once more writes that price again.
        if (!Payments->PriceAccepted(typed)) {
            txtCellEditor->setText(price->text());
            return;
        }
        price->setText(typed);
        Grid->setTextMatrix(row, kPriceCol, typed);
        TallyCosts();
        Payments->BalanceAfterPriceEdit();
        return;
    }
    if (col != kDeleteCol)
        return;
    const bool marked = chkDelete(row - 1)->isChecked();
    Grid->setTextMatrix(row, kDeleteCol, YesNoText(marked));
    // The price before the first mark comes back whenever the mark is cleared.
    if (price->property("Tag").toString().isEmpty())
        price->setProperty("Tag", price->text());
    if (marked) {
        Grid->setTextMatrix(row, kPriceCol, CurrencySymbol() + QStringLiteral(" 0"));
        price->setText(QStringLiteral("$ 0"));
    } else {
        const QString before = price->property("Tag").toString();
        price->setText(before);
        Grid->setTextMatrix(row, kPriceCol, before);
    }
    TallyCosts();
}

void frmSalesEdit::TallyCosts()
{
    QStringList prices;
    for (int i = 0; i < LineCount(); ++i)
        prices << txtPrice(i)->text();
    Payments->TallySaleEditor(*Grid, prices);
}

void frmSalesEdit::ValidateText()
{
    Payments->ValidateText();
}

void frmSalesEdit::RedrawSchedule()
{
    if (ScheduleView *schedule = Schedule())
        schedule->Redraw(true);
}

bool frmSalesEdit::DeleteWholeSale()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return false;
    if (!Appointments::DeleteWithSales(*cn, lngShareAppID)) {
        MsgBox(SaleRecords::SaveFailedText(*cn), vbExclamation);
        return false;
    }
    cn->Close();
    Tag = QStringLiteral("UnloadChoose");
    Hide();
    RedrawSchedule();
    return true;
}

void frmSalesEdit::cmdOK_Click()
{
    // Changing or deleting a recorded sale needs edit rights.
    if (!MayEditRecords())
        return;
    if (!Payments->PaymentsBalance())
        return;
    if (LineCount() > 0 && chkDelete(0)->isChecked() && Grid->Rows() < 3) {
        if (IsWalkinCustSale) {
            if (MsgBox(QStringLiteral("This sale only has 1 item would you like to permanently delete it?"),
                       vbQuestion | vbYesNo)
                == vbNo)
                return;
            DeleteWholeSale();
            return;
        }
        if (MsgBox(QStringLiteral("This Appointment only has 1 sale item would you like to delete the entire "
                                  "Appointment (YES) or just the sale (NO) ?"),
                   vbQuestion | vbYesNo)
            == vbYes) {
            DeleteWholeSale();
            return;
        }
    }

    // Every line kept is stored with the price it shows, so a price that cannot be read is
    // refused before anything is written.
    QList<SaleRecords::EditedLine> lines;
    for (int i = 0; i < LineCount(); ++i) {
        SaleRecords::EditedLine line;
        line.Delete = chkDelete(i)->isChecked();
        if (!line.Delete) {
            const QString price = txtPrice(i)->text();
            if (!Payments->PriceAccepted(price))
                return;
            line.Price = PaymentRules::ReadLinePrice(price);
        }
        lines << line;
    }
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    PaymentRules::PaymentTexts texts = Payments->Texts();
    for (QString *box : {&texts.Cash, &texts.Cheque, &texts.Card, &texts.Total})
        if (box->isEmpty())
            *box = QStringLiteral("0");
    Payments->SetTexts(texts);
    const auto amount = [](const QString &text) { return PaymentRules::ReadAmount(text).value_or(Currency()); };
    const SaleRecords::Payments payments{amount(texts.Cash), amount(texts.Cheque), amount(texts.Card),
                                         amount(texts.Total), Payments->chkCustPaid->isChecked()};
    if (!SaleRecords::SaveSaleEdit(*cn, lngShareAppID, lines, payments)) {
        MsgBox(SaleRecords::SaveFailedText(*cn), vbExclamation);
        return;
    }
    cn->Close();
    RedrawSchedule();
    if (!gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Save successful."), vbInformation);
    Tag = QStringLiteral("UnloadChoose");
    Hide();
}

void frmSalesEdit::cmdCancel_Click()
{
    Tag = QStringLiteral("Unload");
    Hide();
}

void frmSalesEdit::cmdInvoice_Click()
{
    // The invoice wizard shows the sale as stored: nothing is saved first, and this window stays
    // open afterwards.
    const QDate day = IsDate(SaleDate) ? CDate(SaleDate).date() : QDate();
    frmCustSelect &w = frmCustSelect::loaded();
    w.MyFormInitialise(mLineCustIDs, QStringLiteral("frmSalesEdit"), IsWalkinCustSale, lngShareAppID, day);
    w.ShowModal(this);
    w.Unload();
}

void frmSalesEdit::cmdCalc_Click()
{
    const QString program = CalculatorProgram();
    if (!program.isEmpty())
        StartProgram(program, {}, vbNormalFocus);
}

void frmSalesEdit::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    if (Tag != QLatin1String("UnloadChoose"))
        Tag = QStringLiteral("Unload");
    SaveGridColWidths(*Grid, QStringLiteral("SalesEdit"));
}
