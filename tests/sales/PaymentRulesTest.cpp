#include "platform/locale/RegionalSettings.h"
#include "quillmark/sales/PaymentRules.h"

#include <gtest/gtest.h>

using namespace PaymentRules;

namespace {

Currency amount(const char *text)
{
    return Currency::fromText(QString::fromLatin1(text));
}

PaymentTexts texts(const char *cash, const char *cheque, const char *card, const char *total)
{
    return {QString::fromUtf8(cash), QString::fromUtf8(cheque), QString::fromUtf8(card), QString::fromUtf8(total)};
}

} // namespace

TEST(PaymentRules, MoneyTextKeepsTheSeparatorAndDropsZeros)
{
    struct Case
    {
        const char *locale;
        const char *value;
        const char *expected;
    };
    const Case cases[] = {
        {"en_AU", "1234.5", "1,234.5"}, {"en_AU", "12", "12."},     {"en_AU", "0.5", ".5"},
        {"en_AU", "-10", "-10."},       {"en_AU", "0", "."},        {"en_AU", "0.125", ".13"},
        {"en_AU", "-0.125", "-.13"},    {"en_AU", "2.005", "2.01"}, {"en_AU", "1234567.891", "1,234,567.89"},
        {"de_DE", "1234.5", "1.234,5"}, {"de_DE", "12", "12,"},     {"de_DE", "0.5", ",5"},
        {"de_DE", "-10", "-10,"},       {"de_DE", "0", ","},        {"de_DE", "0.125", ",13"},
    };
    for (const Case &c : cases) {
        const Currency value = Currency::fromDouble(QString::fromLatin1(c.value).toDouble());
        LocaleOverride locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(MoneyText(value), QString::fromUtf8(c.expected)) << c.locale << " " << c.value;
    }
}

TEST(PaymentRules, TotalsAndLinePricesInTheirForms)
{
    LocaleOverride locale(QStringLiteral("en_AU"));
    EXPECT_EQ(PlainAmountText(amount("1234.5")), QStringLiteral("1234.5"));
    EXPECT_EQ(PlainAmountText(amount("0")), QStringLiteral("0"));
    EXPECT_EQ(SaleEditorTotalText(amount("0")), QStringLiteral(" .00"));
    EXPECT_EQ(SaleEditorTotalText(amount("12")), QStringLiteral(" 12.00"));
    EXPECT_EQ(SaleEditorTotalText(amount("1234.5")), QStringLiteral(" 1,234.5"));

    const struct
    {
        const char *price;
        const char *shown;
    } prices[] = {{"25", "25.00"}, {"25.", "25.00"}, {"25.5", "25.5"}, {"", ".00"}, {"$ 0", "$ 0.00"}};
    for (const auto &p : prices)
        EXPECT_EQ(LinePriceText(QString::fromLatin1(p.price)), QString::fromLatin1(p.shown)) << p.price;

    // A stored price is written with the locale's separator.
    LocaleOverride de(QStringLiteral("de_DE"));
    EXPECT_EQ(LinePriceText(QStringLiteral("25,5")), QStringLiteral("25,5"));
    EXPECT_EQ(LinePriceText(QStringLiteral("25")), QStringLiteral("25,00"));
}

TEST(PaymentRules, ReadingRefusesEmptyTextsAndLonePoints)
{
    LocaleOverride locale(QStringLiteral("en_AU"));
    EXPECT_FALSE(ReadAmount(QString()));
    EXPECT_FALSE(ReadAmount(QStringLiteral(".")));
    EXPECT_FALSE(ReadAmount(QStringLiteral("abc")));
    EXPECT_EQ(ReadAmount(QStringLiteral("12.")), amount("12"));
    EXPECT_EQ(ReadAmount(QStringLiteral("1,234.5")), amount("1234.5"));
    EXPECT_EQ(ReadAmount(QStringLiteral(" $45.00 ")), amount("45"));
}

TEST(PaymentRules, LeavingABoxHandsTheRemainderOn)
{
    LocaleOverride locale(QStringLiteral("en_AU"));
    struct Case
    {
        const char *name;
        void (*rule)(PaymentTexts &);
        PaymentTexts before;
        PaymentTexts after;
    };
    const Case cases[] = {
        {"cash over the total makes cheque negative", LeaveCash, texts("60", "0", "0", "50"),
         texts("60", "-10.", "0", "50")},
        {"cash with card filled goes to card", LeaveCash, texts("10", "0", "20", "50"), texts("10", "0", "40.", "50")},
        {"unreadable card takes the remainder", LeaveCash, texts("10", "5", "x", "50"), texts("10", "5", "35.", "50")},
        {"cheque balanced to zero shows 0", LeaveCheque, texts("35", "15", "7", "50"), texts("35", "15", "0", "50")},
        {"an emptied cheque becomes 0", LeaveCheque, texts("30", "", "", "50"), texts("30", "0", "20.", "50")},
        {"card hands the rest to cash", LeaveCard, texts("0", "10.5", "20", "50"), texts("19.5", "10.5", "20", "50")},
        {"an unreadable operand keeps the target", LeaveCard, texts("7", "abc", "20", "50"),
         texts("7", "abc", "20", "50")},
    };
    for (const Case &c : cases) {
        PaymentTexts t = c.before;
        c.rule(t);
        EXPECT_EQ(t.Cash, c.after.Cash) << c.name;
        EXPECT_EQ(t.Cheque, c.after.Cheque) << c.name;
        EXPECT_EQ(t.Card, c.after.Card) << c.name;
    }
}

TEST(PaymentRules, ZeroRepairCoversTheLocaleSeparator)
{
    LocaleOverride locale(QStringLiteral("de_DE"));
    PaymentTexts t = texts("35", "15", "7", "50");
    LeaveCheque(t);
    EXPECT_EQ(t.Card, QStringLiteral("0"));
}

TEST(PaymentRules, PriceEditLandsInCash)
{
    LocaleOverride locale(QStringLiteral("en_AU"));
    PaymentTexts t = texts("40", "0", "5", "57");
    BalanceAfterPriceEdit(t);
    EXPECT_EQ(t.Cash, QStringLiteral("52."));
    t = texts("", "3", "", "10");
    BalanceAfterPriceEdit(t); // Cash empty, Card empty, Cheque filled: the Cash rule
    EXPECT_EQ(t.Cheque, QStringLiteral("10."));
}

TEST(PaymentRules, NewSaleCashTakesTheTotal)
{
    PaymentTexts t = texts("0", "0", "0", "49.5");
    CashTakesTotalWhenUnpaid(t);
    EXPECT_EQ(t.Cash, QStringLiteral("49.5"));
    t = texts("0.1", "0", "0", "49.5");
    CashTakesTotalWhenUnpaid(t);
    EXPECT_EQ(t.Cash, QStringLiteral("0.1"));
    t = texts("5", "abc", "0", "49.5");
    CashTakesTotalWhenUnpaid(t);
    EXPECT_EQ(t.Cash, QStringLiteral("49.5"));
}

TEST(PaymentRules, TillWorksOutTheChange)
{
    LocaleOverride locale(QStringLiteral("en_AU"));
    PaymentTexts p = texts("20", "0", "0", "50");
    TillTexts till{QStringLiteral("$50"), QString()};
    EXPECT_EQ(RunTill(p, till), TillOutcome::Done);
    EXPECT_EQ(till.CashTaken, QStringLiteral("50"));
    EXPECT_EQ(till.Change, QStringLiteral("30."));
    EXPECT_EQ(p.Card, QStringLiteral("30."));

    p = texts("50", "0", "0", "50");
    till = {QStringLiteral("5"), QString()};
    RunTill(p, till);
    EXPECT_EQ(p.Card, QStringLiteral(".")); // no zero repair after the till

    till = {QStringLiteral("abc"), QStringLiteral("9")};
    EXPECT_EQ(RunTill(p, till), TillOutcome::Unreadable);
    EXPECT_TRUE(till.Change.isEmpty());

    p = texts("0", "0", "0", "50");
    till = {QStringLiteral("5"), QString()};
    EXPECT_EQ(RunTill(p, till), TillOutcome::NoCash);
    EXPECT_TRUE(till.Change.isEmpty());
}

TEST(PaymentRules, BalanceAcceptsExactSplitsAndSmallOverpayments)
{
    struct Case
    {
        const char *cash, *cheque, *card, *total;
        bool accepted;
    };
    const Case cases[] = {
        {"50.009", "0", "0", "50", true},    {"50.01", "0", "0", "50", false},
        {"49.99", "0", "0", "50", false},    {"0", "0", "0", "0.0001", false},
        {"0.07", "0.42", "0", "0.49", true}, {"33333.33", "33333.33", "33333.33", "99999.99", true},
        {"10", "20", "20", "50", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BalanceAccepted(amount(c.cash), amount(c.cheque), amount(c.card), amount(c.total)), c.accepted)
            << c.cash << "+" << c.cheque << "+" << c.card << " vs " << c.total;
}

TEST(PaymentRules, CheckBalanceZeroesUnreadableBoxesFirst)
{
    LocaleOverride locale(QStringLiteral("en_AU"));
    PaymentTexts t = texts("50.", "", "abc", "50");
    EXPECT_TRUE(CheckBalance(t));
    EXPECT_EQ(t.Cheque, QStringLiteral("0"));
    EXPECT_EQ(t.Card, QStringLiteral("0"));
    t = texts("0.00", "20", ".", "50");
    EXPECT_FALSE(CheckBalance(t));
    EXPECT_EQ(t.Cash, QStringLiteral("0"));
    EXPECT_EQ(t.Card, QStringLiteral("0"));
}
