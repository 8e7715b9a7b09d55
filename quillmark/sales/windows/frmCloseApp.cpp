#include "quillmark/sales/windows/frmCloseApp.h"

#include "platform/db/Connection.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridCellEditor.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "platform/vb/VbError.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/core/Calculator.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/Skins.h"
#include "quillmark/core/windows/GridColumnWidths.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/PaymentRules.h"
#include "quillmark/sales/SaleRecords.h"
#include "quillmark/sales/windows/PaymentPanel.h"
#include "quillmark/schedule/ScheduleView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString kGridName = QStringLiteral("CloseApp");
const QString kBackFromSales = QStringLiteral("BackFromSales");
constexpr std::uint32_t kDesignBackColour = 0x00B6DFF8;
constexpr int kPriceCol = 3;

QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The id at the chooser's selected position; nullopt without a selection or an id for it.
std::optional<int> selectedID(const QComboBox *chooser, const QList<int> &ids)
{
    const int index = chooser ? chooser->currentIndex() : -1;
    if (index < 0 || index >= ids.size())
        return std::nullopt;
    return ids.at(index);
}

} // namespace

frmCloseApp::frmCloseApp()
{
    setObjectName(QStringLiteral("frmCloseApp"));
    setCaption(QStringLiteral("Sales"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);
    setTwipsGeometry(this, 0, 0, 9540, 7200);
    setFixedSize(size());
    QPalette back = palette();
    back.setColor(QPalette::Window, VbColor(kDesignBackColour));
    setPalette(back);
    setAutoFillBackground(true);
    // The designed small face (8 points), in which the captions fit their boxes.
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(8);
    setFont(small);

    fraGrid = PlaceControl(new QGroupBox(this), QStringLiteral("fraGrid"), 0, 0, 9495, 5175);
    Grid = PlaceControl(new FlexGrid(fraGrid), QStringLiteral("Grid"), 120, 240, 9255, 4815);
    Grid->setAccessibleName(QStringLiteral("Sale lines")); // no caption names it
    txtCellEditor = PlaceControl(new QLineEdit(fraGrid), QStringLiteral("txtCellEditor"), 3840, 2280, 1335, 375);
    txtCellEditor->setFrame(false);
    AddLineControls(0);

    Payments = new PaymentPanel(this, PaymentPanel::CheckoutLayout());
    connect(Payments->chkCustPaid, &QCheckBox::clicked, this, [this] { chkCustPaid_Click(); });

    cmdCalc = PlaceControl(new QPushButton(QStringLiteral("Calculator"), this), QStringLiteral("cmdCalc"), 120, 6600,
                           3015, 495);
    cmdBack =
        PlaceControl(new QPushButton(QStringLiteral("Back"), this), QStringLiteral("cmdBack"), 3240, 6600, 3015, 495);
    cmdOK =
        PlaceControl(new QPushButton(QStringLiteral("OK Save"), this), QStringLiteral("cmdOK"), 6360, 6600, 3135, 495);
    setCancelButton(cmdBack);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    GridCellEditor::Hooks hooks;
    hooks.editorFor = [this](int row, int col) -> QWidget * {
        switch (col) {
        case 0: return cmbResource(row - 1);
        case 1: return cmbCust(row - 1);
        case kPriceCol: return txtCellEditor;
        default: return nullptr;
        }
    };
    hooks.seed = [this](int row, int col, QWidget *) {
        if (col == kPriceCol && txtPrice.contains(row - 1))
            txtCellEditor->setText(txtPrice(row - 1)->text());
    };
    hooks.writeBack = [this](int row, int col) {
        const int line = row - 1;
        if (col == 0 && cmbResource.contains(line)) {
            Grid->setTextMatrix(row, 0, cmbResource(line)->currentText());
        } else if (col == 1 && cmbCust.contains(line)) {
            Grid->setTextMatrix(row, 1, cmbCust(line)->currentText());
        } else if (col == kPriceCol && !txtCellEditor->text().isEmpty() && txtPrice.contains(line)) {
            // A price that is no amount is refused and the cell keeps its price; so does the
            // editor, so that committing the cell once more writes that price again.
            if (!Payments->PriceAccepted(txtCellEditor->text())) {
                txtCellEditor->setText(txtPrice(line)->text());
                return;
            }
            txtPrice(line)->setText(txtCellEditor->text());
            Grid->setTextMatrix(row, kPriceCol, txtCellEditor->text());
            TallyCosts();
            Payments->BalanceAfterPriceEdit();
        }
    };
    hooks.hideEditors = [this](int row) {
        if (QComboBox *c = cmbResource(row - 1))
            c->hide();
        if (QComboBox *c = cmbCust(row - 1))
            c->hide();
    };
    m_cellEditor = new GridCellEditor(Grid, txtCellEditor, hooks, this);
    m_cellEditor->watchCombo(cmbResource(0));
    m_cellEditor->watchCombo(cmbCust(0));
}

frmCloseApp::~frmCloseApp() = default;

void frmCloseApp::AddLineControls(int line)
{
    const int below = 500 * line;
    auto *resource = new QComboBox(fraGrid);
    auto *customer = new QComboBox(fraGrid);
    for (QComboBox *combo : {resource, customer}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->hide();
    }
    cmbResource.add(line, resource);
    setTwipsGeometry(resource, 240, 2280 + below, 1455, 315);
    cmbCust.add(line, customer);
    setTwipsGeometry(customer, 1800, 2280 + below, 1695, 315);
    auto *price = new QLineEdit(fraGrid);
    txtPrice.add(line, price);
    setTwipsGeometry(price, 5160, 2520 + below, 855, 315);
    price->hide();
    auto *title = new QLabel(line == 0 ? QStringLiteral("Product number 2") : QString(), this);
    lblGS.add(line, title);
    setTwipsGeometry(title, 5400, 5160 + below, 2055, 255);
    title->hide();
    if (line > 0) {
        m_cellEditor->watchCombo(resource);
        m_cellEditor->watchCombo(customer);
    }
}

void frmCloseApp::Form_Load()
{
    SetSkin(*this);
    LoadGridColWidths(*Grid, kGridName);
}

void frmCloseApp::MyFormInitialise(std::shared_ptr<ClsResourseS> mTheResources, const QList<int> &mCustIDs,
                                   const QList<int> &mResourceIDs, bool &bolCloseAppFailed)
{
    m_resources = std::move(mTheResources);
    m_custIDs = mCustIDs;
    m_resourceIDs = mResourceIDs;

    ProgramDb cn = OpenProgramDb();
    if (!cn) {
        // Without the stored lines the window has nothing to check out: back to the editor.
        bolCloseAppFailed = true;
        FailLoading(QString());
        return;
    }
    const QList<SaleRecords::Line> lines =
        SaleRecords::LinesOf(*cn, lngShareAppID).value_or(QList<SaleRecords::Line>());
    cn->Close();
    for (int k = 1; k < lines.size(); ++k)
        AddLineControls(k);
    m_lineCustomers.clear();
    m_lineResources.clear();
    for (const SaleRecords::Line &line : lines) {
        m_lineCustomers << line.CustomerID;
        m_lineResources << line.ResourceID;
    }

    FillChoosers();

    Grid->setCols(4);
    Grid->setFixedRows(1);
    Grid->setFixedCols(0);
    Grid->setRows(1);

    for (int k = 0; k < lines.size(); ++k) {
        const SaleRecords::Line &line = lines.at(k);
        lblGS(k)->setText(line.GSTitle);
        const QString price = PaymentRules::LinePriceText(SaleRecords::ShownPrice(line));
        txtPrice(k)->setText(price);
        Grid->AddItem(QStringLiteral(" \t \t") + line.GSTitle + QLatin1Char('\t') + price);
    }

    const QStringList headers{QStringLiteral("Resource"), QStringLiteral("Customer"), QStringLiteral("G & S"),
                              QStringLiteral("Price")};
    for (int c = 0; c < 4; ++c) {
        Grid->setTextMatrix(0, c, headers.at(c));
        if (c != 2)
            MarkEditableHeading(*Grid, c);
    }
    tryStep([&] { ClsBusLogic().ResizeRows(*Grid, false); });

    PreselectChooser(cmbResource, 0, m_resourceIDs, m_lineResources);
    // Lines that vanished while the entry still has customers: another user changed the sale, and
    // an empty checkout must not record it.
    if (lines.isEmpty() && !m_custIDs.isEmpty()) {
        bolCloseAppFailed = true;
        FailLoading(QStringLiteral("Subscript out of range"));
        return;
    }
    PreselectChooser(cmbCust, 1, m_custIDs, m_lineCustomers);

    Payments->SetTexts({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    cn = OpenProgramDb();
    if (!cn) {
        bolCloseAppFailed = true;
        FailLoading(QString());
        return;
    }
    const auto stored = SaleRecords::PaymentsOf(*cn, lngShareAppID);
    const QString error =
        stored ? QString() : (cn->LastError().isEmpty() ? QStringLiteral("Invalid use of Null") : cn->LastError());
    cn->Close();
    if (!stored) {
        bolCloseAppFailed = true;
        FailLoading(error);
        return;
    }
    if (*stored) {
        const SaleRecords::Payments &p = **stored;
        Payments->SetTexts({PaymentRules::PlainAmountText(p.Cash), PaymentRules::PlainAmountText(p.Cheque),
                            PaymentRules::PlainAmountText(p.Card), PaymentRules::PlainAmountText(p.Total)});
        Payments->chkCustPaid->setChecked(p.CustPaid);
    }
    TallyCosts();

    DefaultCustomers();
    DefaultResource();
    Grid->setRow(lines.isEmpty() ? 0 : 1);
    Grid->setCol(0);
}

void frmCloseApp::FillChoosers()
{
    const QStringList customers = Editor ? listTexts(Editor->lstCust) : QStringList();
    const QStringList resources = Editor ? listTexts(Editor->lstResource) : QStringList();
    for (int k : cmbCust.indexes()) {
        cmbCust(k)->clear();
        cmbCust(k)->addItems(customers);
        cmbCust(k)->setCurrentIndex(-1);
    }
    for (int k : cmbResource.indexes()) {
        cmbResource(k)->clear();
        cmbResource(k)->addItems(resources);
        cmbResource(k)->setCurrentIndex(-1);
    }
}

void frmCloseApp::PreselectChooser(ControlArray<QComboBox> &choosers, int col, const QList<int> &ids,
                                   const QList<int> &lineIDs)
{
    for (int k = 0; k < lineIDs.size(); ++k) {
        const int j = int(ids.indexOf(lineIDs.at(k)));
        QComboBox *chooser = choosers(k);
        if (j < 0 || !chooser || j >= chooser->count())
            continue;
        chooser->setCurrentIndex(j);
        Grid->setTextMatrix(k + 1, col, chooser->itemText(j).trimmed());
    }
}

void frmCloseApp::DefaultCustomers()
{
    if (m_lineCustomers.isEmpty() || (m_lineCustomers.first() <= 1 && m_lineCustomers.size() < 2))
        return;
    for (int k = 0; k < m_lineCustomers.size(); ++k) {
        QComboBox *chooser = cmbCust(k);
        if (!Grid->TextMatrix(k + 1, 1).trimmed().isEmpty() || !chooser || chooser->count() == 0)
            continue;
        chooser->setCurrentIndex(0);
        Grid->setTextMatrix(k + 1, 1, chooser->itemText(0));
    }
}

void frmCloseApp::DefaultResource()
{
    QComboBox *chooser = cmbResource(0);
    if (m_lineResources.isEmpty() || !chooser || chooser->currentIndex() >= 0 || chooser->count() == 0)
        return;
    chooser->setCurrentIndex(0);
    Grid->setTextMatrix(1, 0, chooser->itemText(0));
}

void frmCloseApp::FailLoading(const QString &description)
{
    if (!description.isNull())
        MsgBox(QStringLiteral("Another user is editing the data at this moment in time, please re-try. Error code:")
                   + description,
               vbInformation);
    m_loadFailed = true;
    Unload();
}

void frmCloseApp::TallyCosts()
{
    Payments->TallyCheckout(*Grid);
}

void frmCloseApp::ValidateText()
{
    Payments->ValidateText();
}

void frmCloseApp::ShowCellEditor()
{
    m_cellEditor->ShowCellEditor();
}

void frmCloseApp::HideCellEditor(bool &Cancel)
{
    m_cellEditor->HideCellEditor(Cancel);
}

void frmCloseApp::cmdOK_Click()
{
    if (!Payments->PaymentsBalance())
        return;
    // Every line is stored with the price it shows, so a price that cannot be read is refused
    // before anything is written.
    QList<SaleRecords::CheckoutLine> lines;
    for (int row = 1; row < Grid->Rows(); ++row) {
        const int line = row - 1;
        const QString price = Grid->TextMatrix(row, kPriceCol);
        if (!Payments->PriceAccepted(price))
            return;
        SaleRecords::CheckoutLine written;
        written.ResourceID = selectedID(cmbResource(line), m_resourceIDs);
        written.CustomerID = selectedID(cmbCust(line), m_custIDs);
        written.Price = *PaymentRules::ReadPriceCell(price);
        lines << written;
    }
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    if (Payments->txtTotal->text().isEmpty())
        Payments->txtTotal->setText(QStringLiteral("0"));
    const PaymentRules::PaymentTexts texts = Payments->Texts();
    using PaymentRules::ReadAmount;
    const SaleRecords::Payments payments{
        ReadAmount(texts.Cash).value_or(Currency()), ReadAmount(texts.Cheque).value_or(Currency()),
        ReadAmount(texts.Card).value_or(Currency()), ReadAmount(texts.Total).value_or(Currency()),
        Payments->chkCustPaid->isChecked()};
    if (!SaleRecords::SaveCheckout(*cn, lngShareAppID, lines, payments)) {
        const QString message = SaleRecords::SaveFailedText(*cn);
        cn->Close();
        MsgBox(message, vbExclamation);
        return;
    }
    cn->Close();
    if (ScheduleView *schedule = Schedule())
        schedule->Redraw(true);
    if (!gblnNoHelpfulPrompts)
        MsgBox(QStringLiteral("Save successful."), vbInformation);
    m_closingByOK = true;
    Unload();
    m_closingByOK = false;
}

void frmCloseApp::cmdBack_Click()
{
    gblnNewAppointment = false;
    if (Editor)
        Editor->Tag = kBackFromSales;
    Unload();
}

void frmCloseApp::cmdCalc_Click()
{
    const QString program = CalculatorProgram();
    if (program.isEmpty() || !StartProgram(program, {}, vbNormalFocus))
        MsgBox(QStringLiteral("The calculator could not be started."), vbInformation);
}

void frmCloseApp::chkCustPaid_Click()
{
    Payments->chkCustPaid_Click();
}

QString frmCloseApp::editorTag() const
{
    return Editor ? Editor->Tag : QString();
}

void frmCloseApp::QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(unloadMode)
    // A new or changed sale is left only through OK or Back (or a failed loading).
    if (ItsNew && !m_closingByOK && !m_loadFailed && editorTag().isEmpty())
        cancel = 1;
    SaveGridColWidths(*Grid, kGridName);
}
