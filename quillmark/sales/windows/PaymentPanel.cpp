#include "quillmark/sales/windows/PaymentPanel.h"

#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace PaymentRules;

namespace {

constexpr std::uint32_t kChangeGrey = 0x00E0E0E0;
const QColor kPaidGreen(0, 128, 0);
const QColor kUnpaidRed(255, 0, 0);

void setTextColour(QWidget *control, const QColor &colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

void setIfChanged(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

void showNotCurrency(const QString &text)
{
    MsgBox(QStringLiteral("Prices must be currencies.\r\n\r\nNot: ") + text, vbInformation);
}

// "Prices must be currencies." naming the first text that fails the currency test; false then.
bool allCurrencies(const QStringList &texts)
{
    for (const QString &text : texts) {
        if (!IsCurrencyNumeric(text)) {
            showNotCurrency(text);
            return false;
        }
    }
    return true;
}

} // namespace

PaymentPanel::Layout PaymentPanel::CheckoutLayout()
{
    Layout l;
    l.frameLeft = 120;
    l.frameTop = 5280;
    l.frameWidth = 6255;
    l.cash = {120, 1215};
    l.cheque = {1680, 1215};
    l.card = {3240, 1215};
    l.total = {4800, 1335};
    l.custPaidLeft = 4800;
    l.custPaidWidth = 1335;
    l.totalDisabled = true;
    l.hasTill = true;
    l.tillLeft = 6480;
    l.tillTop = 5280;
    l.tillWidth = 3015;
    l.tillHeight = 1170;
    return l;
}

PaymentPanel::Layout PaymentPanel::SaleEditorLayout()
{
    Layout l;
    l.frameLeft = 0;
    l.frameTop = 3360;
    l.frameWidth = 5655;
    l.cash = {120, 975};
    l.cheque = {1320, 1095};
    l.card = {2520, 1095};
    l.total = {4080, 1335};
    l.custPaidLeft = 4080;
    l.custPaidWidth = 1455;
    l.custPaidToolTip = QStringLiteral("Tick when you receive customer payment.");
    return l;
}

PaymentPanel::PaymentPanel(QWidget *window, const Layout &layout) : QObject(window), m_window(window)
{
    fraPayments = PlaceControl(new QGroupBox(QStringLiteral("Payment Amounts (Enter left to right)"), window),
                               QStringLiteral("fraPayments"), layout.frameLeft, layout.frameTop, layout.frameWidth,
                               layout.frameHeight);
    struct PaymentBox
    {
        int label;
        const char *caption;
        const char *name;
        Layout::Box place;
        QLineEdit **edit;
    };
    const PaymentBox boxes[] = {
        {3, "Cash", "txtCash", layout.cash, &txtCash},
        {2, "Cheque", "txtCheque", layout.cheque, &txtCheque},
        {5, "Card", "txtCard", layout.card, &txtCard},
        {4, "Total", "txtTotal", layout.total, &txtTotal},
    };
    for (const PaymentBox &box : boxes) {
        auto *label = new QLabel(QString::fromLatin1(box.caption), fraPayments);
        Label1.add(box.label, label);
        setTwipsGeometry(label, box.place.left, 480, box.place.width, 255);
        *box.edit = PlaceControl(new QLineEdit(fraPayments), QString::fromLatin1(box.name), box.place.left, 720,
                                 box.place.width, 375);
    }
    for (QLineEdit *box : {txtCash, txtCheque, txtCard})
        box->installEventFilter(this);
    txtTotal->setReadOnly(true);
    txtTotal->setEnabled(!layout.totalDisabled);

    chkCustPaid = PlaceControl(new QCheckBox(QStringLiteral("Customer Paid"), fraPayments),
                               QStringLiteral("chkCustPaid"), layout.custPaidLeft, 180, layout.custPaidWidth, 255);
    // The caption in full where the desktop's face is wider than the designed one, inside the frame.
    const int captionTwips = PixelsToTwips(chkCustPaid->sizeHint().width());
    if (captionTwips > layout.custPaidWidth)
        SetTwipsWidth(chkCustPaid, qMin(captionTwips, layout.frameWidth - layout.custPaidLeft - 60));
    if (!layout.custPaidToolTip.isEmpty())
        chkCustPaid->setToolTip(layout.custPaidToolTip);
    setTextColour(chkCustPaid, kUnpaidRed);
    // Ticking the box by code colours it as a click does.
    connect(chkCustPaid, &QCheckBox::toggled, this, [this] { chkCustPaid_Click(); });

    if (layout.hasTill) {
        fraTill = PlaceControl(new QGroupBox(QStringLiteral("Virtual Till"), window), QStringLiteral("fraTill"),
                               layout.tillLeft, layout.tillTop, layout.tillWidth, layout.tillHeight);
        Label2 = PlaceControl(new QLabel(QStringLiteral("Cash Received"), fraTill), QStringLiteral("Label2"), 120, 480,
                              1215, 255);
        txtCashTaken = PlaceControl(new QLineEdit(fraTill), QStringLiteral("txtCashTaken"), 120, 720, 1215, 375);
        lblChange = PlaceControl(new QLabel(QStringLiteral("Change: $"), fraTill), QStringLiteral("lblChange"), 1680,
                                 480, 1215, 255);
        txtChange = PlaceControl(new QLineEdit(fraTill), QStringLiteral("txtChange"), 1680, 720, 1215, 375);
        txtChange->setEnabled(false);
        txtChange->setToolTip(QStringLiteral("CashReceived - CashPayment = Change"));
        QPalette grey = txtChange->palette();
        grey.setColor(QPalette::Base, VbColor(kChangeGrey));
        txtChange->setPalette(grey);
        txtChange->setAutoFillBackground(true);
        connect(txtCashTaken, &QLineEdit::textChanged, this, [this] { txtCashTaken_Change(); });
    }
}

PaymentTexts PaymentPanel::Texts() const
{
    return {txtCash->text(), txtCheque->text(), txtCard->text(), txtTotal->text()};
}

void PaymentPanel::SetTexts(const PaymentTexts &texts)
{
    setIfChanged(txtCash, texts.Cash);
    setIfChanged(txtCheque, texts.Cheque);
    setIfChanged(txtCard, texts.Card);
    setIfChanged(txtTotal, texts.Total);
}

void PaymentPanel::apply(void (*rule)(PaymentTexts &))
{
    PaymentTexts texts = Texts();
    rule(texts);
    SetTexts(texts);
}

bool PaymentPanel::PaymentsBalance()
{
    PaymentTexts texts = Texts();
    const bool balanced = CheckBalance(texts);
    SetTexts(texts);
    if (!balanced)
        MsgBox(QStringLiteral("The Payment Amounts do not equal the total.\r\n\r\nPlease enter a Cash, Cheque and/or "
                              "Credit amount and make sure they equal the total."),
               vbInformation);
    return balanced;
}

void PaymentPanel::ValidateText()
{
    apply(PaymentRules::ValidateText);
}

void PaymentPanel::TallyCheckout(const FlexGrid &grid)
{
    if (!allCurrencies({txtCard->text(), txtCheque->text(), txtCash->text()}))
        return;
    Currency sum;
    for (int r = 1; r < grid.Rows(); ++r)
        if (const auto value = ReadLinePrice(grid.TextMatrix(r, 3)))
            sum += *value;
    PaymentTexts texts = Texts();
    texts.Total = PlainAmountText(sum);
    CashTakesTotalWhenUnpaid(texts);
    SetTexts(texts);
}

void PaymentPanel::TallySaleEditor(const FlexGrid &grid, const QStringList &linePrices)
{
    if (!allCurrencies(linePrices))
        return;
    Currency sum;
    for (int r = 1; r < grid.Rows(); ++r)
        if (const auto value = ReadLinePrice(grid.TextMatrix(r, 3)))
            sum += *value;
    setIfChanged(txtTotal, SaleEditorTotalText(sum));
}

bool PaymentPanel::PriceAccepted(const QString &text)
{
    if (IsCurrencyNumeric(text) && ReadLinePrice(text) && ReadPriceCell(text))
        return true;
    showNotCurrency(text);
    return false;
}

void PaymentPanel::BalanceAfterPriceEdit()
{
    apply(PaymentRules::BalanceAfterPriceEdit);
}

void PaymentPanel::TakeLoadedPayments()
{
    const QLineEdit *boxes[] = {txtCash, txtCheque, txtCard};
    for (int i = 0; i < 3; ++i)
        mLoadedPayments[std::size_t(i)] = ReadAmount(boxes[i]->text()).value_or(Currency());
}

void PaymentPanel::DeleteMarkRule(int gridRows, bool ticked)
{
    if (gridRows >= 3)
        return;
    QLineEdit *boxes[] = {txtCash, txtCheque, txtCard};
    for (int i = 0; i < 3; ++i)
        setIfChanged(boxes[i], ticked ? QStringLiteral("0") : PlainAmountText(mLoadedPayments[std::size_t(i)]));
}

void PaymentPanel::chkCustPaid_Click()
{
    setTextColour(chkCustPaid, chkCustPaid->isChecked() ? kPaidGreen : kUnpaidRed);
}

void PaymentPanel::txtCash_LostFocus()
{
    apply(LeaveCash);
}

void PaymentPanel::txtCheque_LostFocus()
{
    apply(LeaveCheque);
}

void PaymentPanel::txtCard_LostFocus()
{
    apply(LeaveCard);
}

void PaymentPanel::txtCashTaken_Change()
{
    // Writing the stripped text back is a change of its own; it must not start the till again.
    if (m_inTill || !txtCashTaken)
        return;
    m_inTill = true;
    PaymentTexts payments = Texts();
    TillTexts till{txtCashTaken->text(), txtChange->text()};
    if (RunTill(payments, till) == TillOutcome::NoCash) {
        MsgBox(QStringLiteral("No Cash Amount."), vbInformation, QStringLiteral("Cash Change Only"));
    } else {
        setIfChanged(txtCashTaken, till.CashTaken);
        setIfChanged(txtChange, till.Change);
        SetTexts(payments);
    }
    m_inTill = false;
}

bool PaymentPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a box for another window or for a drop-down list is no leaving of the box.
    const auto reason =
        event->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(event)->reason() : Qt::OtherFocusReason;
    if (event->type() == QEvent::FocusOut && m_window->isVisible() && reason != Qt::ActiveWindowFocusReason
        && reason != Qt::PopupFocusReason) {
        if (watched == txtCash)
            txtCash_LostFocus();
        else if (watched == txtCheque)
            txtCheque_LostFocus();
        else if (watched == txtCard)
            txtCard_LostFocus();
    }
    return QObject::eventFilter(watched, event);
}
