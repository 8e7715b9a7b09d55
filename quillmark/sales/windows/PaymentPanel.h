#pragma once

#include "platform/forms/ControlArray.h"
#include "quillmark/sales/PaymentRules.h"

#include <QObject>
#include <QStringList>
#include <array>

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The payment boxes at the foot of the checkout (frmCloseApp) and of the sale editor
// (frmSalesEdit): the frame "Payment Amounts (Enter left to right)" with Cash, Cheque, Card, Total
// and "Customer Paid", and, in the checkout only, the "Virtual Till". The panel builds the
// controls as children of the window (each named as the window's control) and runs their rules:
// leaving a payment box balances the amounts, a change of Cash Received runs the till, the
// Customer Paid tick colours its caption. The windows call TallyCosts* from their own
// TallyCosts, and the saves read the boxes.
class PaymentPanel : public QObject
{
    Q_OBJECT

public:
    // Where the boxes stand, in twips (the frames in the window, the boxes in their frame).
    struct Layout
    {
        struct Box
        {
            int left, width;
        };
        int frameLeft = 0, frameTop = 0, frameWidth = 0, frameHeight = 1185;
        Box cash, cheque, card, total;
        int custPaidLeft = 0, custPaidWidth = 0;
        bool totalDisabled = false;
        QString custPaidToolTip;
        bool hasTill = false;
        int tillLeft = 0, tillTop = 0, tillWidth = 0, tillHeight = 0;
    };
    static Layout CheckoutLayout();
    static Layout SaleEditorLayout();

    PaymentPanel(QWidget *window, const Layout &layout);

    // --- controls ---
    QGroupBox *fraPayments;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QLineEdit *txtCash;
    QLineEdit *txtCheque;
    QLineEdit *txtCard;
    QLineEdit *txtTotal;
    QCheckBox *chkCustPaid;
    // The till (checkout only; null in the sale editor).
    QGroupBox *fraTill = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtCashTaken = nullptr;
    QLabel *lblChange = nullptr;
    QLineEdit *txtChange = nullptr;

    // The sale editor's payments as loaded from the stored sale (TakeLoadedPayments).
    std::array<Currency, 3> mLoadedPayments{};

    // The texts of the four boxes, and writing them back (a box whose text is unchanged is not
    // touched).
    PaymentRules::PaymentTexts Texts() const;
    void SetTexts(const PaymentRules::PaymentTexts &texts);

    // The saves' balance check (PaymentRules::CheckBalance) on the boxes, its "0" repairs shown;
    // payments that do not equal the total are refused with "The Payment Amounts do not equal the
    // total." and false.
    bool PaymentsBalance();
    // The zero repair of the three payment boxes.
    void ValidateText();
    // The checkout's total: each payment box must pass IsCurrencyNumeric (else "Prices must be
    // currencies." naming the box's text, and the total stays); then Total := the sum of the
    // Price column (3) of rows 1 on, the currency symbol removed, as a plain number; then Cash
    // takes the total when the payments sum to less than 0.1.
    void TallyCheckout(const FlexGrid &grid);
    // The sale editor's total: each line price text must pass IsCurrencyNumeric (else the same
    // message with that text); then Total := the sum of the Price column in the form " #.##"
    // with "00" after a final separator.
    void TallySaleEditor(const FlexGrid &grid, const QStringList &linePrices);
    // A line price, typed into a price cell or about to be saved, must pass IsCurrencyNumeric and
    // read as the totals and the saves read it (ReadLinePrice, ReadPriceCell); else "Prices must be
    // currencies." naming the text, and false: the price is refused, as the payment boxes' texts
    // are.
    bool PriceAccepted(const QString &text);
    // The balancing after a price edit (the edit of a line price runs it after the total).
    void BalanceAfterPriceEdit();
    // The sale editor: Cash, Cheque and Card as loaded, taken at the end of its load.
    void TakeLoadedPayments();
    // The sale editor's delete mark of a sale with one line (grid rows below 3): ticked, the
    // payments become "0"; cleared, they return to the loaded amounts as plain numbers.
    void DeleteMarkRule(int gridRows, bool ticked);
    // The caption colour of Customer Paid: green (0, 128, 0) ticked, red (255, 0, 0) clear.
    void chkCustPaid_Click();

    // The handlers of the boxes (run by their events; public for the windows that forward them).
    void txtCash_LostFocus();
    void txtCheque_LostFocus();
    void txtCard_LostFocus();
    void txtCashTaken_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(void (*rule)(PaymentRules::PaymentTexts &));

    QWidget *m_window;
    bool m_inTill = false;
};
