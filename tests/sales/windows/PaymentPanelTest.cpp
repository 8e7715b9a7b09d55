#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/locale/RegionalSettings.h"
#include "quillmark/sales/windows/PaymentPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window with a grid of priced lines and the payment panel of a checkout or a sale editor.
struct PanelWindow
{
    LocaleOverride locale{QStringLiteral("en_AU")};
    QWidget window;
    FlexGrid *grid = new FlexGrid(&window);
    PaymentPanel panel;

    explicit PanelWindow(const PaymentPanel::Layout &layout,
                         const QStringList &prices = {QStringLiteral("30.00"), QStringLiteral("$20.00")})
        : panel(&window, layout)
    {
        grid->setCols(4);
        grid->setFixedCols(0);
        grid->setRows(1 + int(prices.size()));
        for (int i = 0; i < prices.size(); ++i)
            grid->setTextMatrix(i + 1, 3, prices.at(i));
        window.show();
    }
    void set(const char *cash, const char *cheque, const char *card, const char *total = "50")
    {
        panel.SetTexts({QString::fromLatin1(cash), QString::fromLatin1(cheque), QString::fromLatin1(card),
                        QString::fromLatin1(total)});
    }
    static void leave(QLineEdit *box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
};

} // namespace

TEST(PaymentPanelTest, LeavingABoxBalancesTheOthers)
{
    PanelWindow w(PaymentPanel::CheckoutLayout());
    w.set("60", "0", "0");
    w.leave(w.panel.txtCash);
    EXPECT_EQ(w.panel.txtCheque->text(), QStringLiteral("-10."));
    w.set("35", "15", "9");
    w.leave(w.panel.txtCheque);
    EXPECT_EQ(w.panel.txtCard->text(), QStringLiteral("0"));
    w.set("0", "5", "20");
    w.leave(w.panel.txtCard);
    EXPECT_EQ(w.panel.txtCash->text(), QStringLiteral("25."));
}

TEST(PaymentPanelTest, CheckoutTotalSumsThePricesAndANewSalePaysCash)
{
    PanelWindow w(PaymentPanel::CheckoutLayout());
    w.set("0", "0", "0", "0");
    w.panel.TallyCheckout(*w.grid);
    EXPECT_EQ(w.panel.txtTotal->text(), QStringLiteral("50"));
    EXPECT_EQ(w.panel.txtCash->text(), QStringLiteral("50"));
    EXPECT_FALSE(w.panel.txtTotal->isEnabled());

    // Letters in a payment box, or a comma meant as the decimal symbol where it groups digits,
    // stop the recount and name the text.
    w.grid->setTextMatrix(1, 3, QStringLiteral("40.00"));
    for (const char *box : {"abc", "49,90", "1,04"}) {
        w.set("50", box, "0");
        MsgBoxScript script;
        script.expect(QStringLiteral("Prices must be currencies.\r\n\r\nNot: ") + box, vbOK);
        w.panel.TallyCheckout(*w.grid);
        EXPECT_EQ(w.panel.txtTotal->text(), QStringLiteral("50")) << box;
    }
    w.set("50", "1,049.90", "0");
    w.panel.TallyCheckout(*w.grid);
    EXPECT_EQ(w.panel.txtTotal->text(), QStringLiteral("60")) << "whole groups are an amount: the recount runs";
}

TEST(PaymentPanelTest, TillStripsTheSymbolAndShowsTheChange)
{
    PanelWindow w(PaymentPanel::CheckoutLayout());
    w.set("20", "0", "0");
    w.panel.txtCashTaken->setText(QStringLiteral("$50"));
    EXPECT_EQ(w.panel.txtCashTaken->text(), QStringLiteral("50"));
    EXPECT_EQ(w.panel.txtChange->text(), QStringLiteral("30."));
    EXPECT_EQ(w.panel.txtCard->text(), QStringLiteral("30."));

    w.set("0", "0", "50");
    MsgBoxScript script;
    script.expect(QStringLiteral("No Cash Amount."), vbOK);
    w.panel.txtCashTaken->setText(QStringLiteral("5"));
    EXPECT_EQ(script.shown().value(0).title, QStringLiteral("Cash Change Only"));
}

TEST(PaymentPanelTest, SaleEditorTotalAndTheSingleLineDeleteMark)
{
    PanelWindow w(PaymentPanel::SaleEditorLayout(), {QStringLiteral("12.50")});
    EXPECT_EQ(w.panel.fraTill, nullptr);
    w.set("10", "2.5", "0", "12.5");
    w.panel.TakeLoadedPayments();
    w.grid->setTextMatrix(1, 3, QStringLiteral("$ 0"));
    w.panel.TallySaleEditor(*w.grid, {QStringLiteral("$ 0")});
    EXPECT_EQ(w.panel.txtTotal->text(), QStringLiteral(" .00"));
    w.panel.DeleteMarkRule(w.grid->Rows(), true);
    EXPECT_EQ(w.panel.Texts().Cash + w.panel.Texts().Cheque + w.panel.Texts().Card, QStringLiteral("000"));
    w.panel.DeleteMarkRule(w.grid->Rows(), false);
    EXPECT_EQ(w.panel.txtCash->text(), QStringLiteral("10"));
    EXPECT_EQ(w.panel.txtCheque->text(), QStringLiteral("2.5"));

    // With two lines the amounts are left alone.
    w.panel.DeleteMarkRule(3, true);
    EXPECT_EQ(w.panel.txtCash->text(), QStringLiteral("10"));
}

TEST(PaymentPanelTest, CustomerPaidCaptionIsGreenWhenTicked)
{
    PanelWindow w(PaymentPanel::CheckoutLayout());
    EXPECT_EQ(w.panel.chkCustPaid->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    w.panel.chkCustPaid->setChecked(true);
    EXPECT_EQ(w.panel.chkCustPaid->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}
