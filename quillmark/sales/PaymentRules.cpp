#include "quillmark/sales/PaymentRules.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Format.h"
#include "quillmark/core/ModVariables.h"

namespace PaymentRules {

namespace {

const QString kMoneyPattern = QStringLiteral("###,###,###.##");

// An empty box, or the money format's zero: the decimal separator alone ("." also where the
// locale writes another separator).
bool isEmptyOrPoint(const QString &text)
{
    return text.isEmpty() || text == QLatin1String(".") || text == RegionalSettings::user().decimalSeparator;
}

// Writes minuend - a - b in the money format into target when all three can be read.
void assignRemainder(QString &target, const QString &minuend, const QString &a, const QString &b)
{
    const auto m = ReadAmount(minuend);
    const auto x = ReadAmount(a);
    const auto y = ReadAmount(b);
    if (m && x && y)
        target = MoneyText(*m - *x - *y);
}

} // namespace

std::optional<Currency> ReadAmount(const QString &text)
{
    bool ok = false;
    const Currency value = Currency::fromMoneyText(text, &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString WithoutCurrencySymbols(const QString &text)
{
    QString out = text;
    const QString symbol = CurrencySymbol();
    if (!symbol.isEmpty())
        out.remove(symbol);
    out.remove(QLatin1Char('$'));
    return out;
}

std::optional<Currency> ReadLinePrice(const QString &text)
{
    QString price = text;
    const QString symbol = CurrencySymbol();
    if (!symbol.isEmpty())
        price.remove(symbol);
    return ReadAmount(price);
}

std::optional<Currency> ReadPriceCell(const QString &text)
{
    return ReadAmount(WithoutCurrencySymbols(text));
}

QString MoneyText(Currency value)
{
    return Format(value, kMoneyPattern);
}

QString SaleEditorTotalText(Currency value)
{
    QString text = Format(value, QLatin1Char(' ') + kMoneyPattern);
    if (text.endsWith(RegionalSettings::user().decimalSeparator))
        text += QStringLiteral("00");
    return text;
}

QString PlainAmountText(Currency value)
{
    return value.toString();
}

QString LinePriceText(const QString &price)
{
    // Stored prices are written with the locale's separator, so that is the one looked for.
    const QString separator = RegionalSettings::user().decimalSeparator;
    QString text = price;
    if (!text.contains(separator))
        text += separator + QStringLiteral("00");
    if (text.endsWith(separator))
        text += QStringLiteral("00");
    return text;
}

void ValidateText(PaymentTexts &texts)
{
    for (QString *box : {&texts.Cash, &texts.Cheque, &texts.Card})
        if (isEmptyOrPoint(*box))
            *box = QStringLiteral("0");
}

void LeaveCash(PaymentTexts &texts)
{
    ValidateText(texts);
    const auto card = ReadAmount(texts.Card);
    if (!card || *card > Currency(0))
        assignRemainder(texts.Card, texts.Total, texts.Cheque, texts.Cash);
    else
        assignRemainder(texts.Cheque, texts.Total, texts.Cash, texts.Card);
    ValidateText(texts);
}

void LeaveCheque(PaymentTexts &texts)
{
    ValidateText(texts);
    assignRemainder(texts.Card, texts.Total, texts.Cheque, texts.Cash);
    ValidateText(texts);
}

void LeaveCard(PaymentTexts &texts)
{
    ValidateText(texts);
    assignRemainder(texts.Cash, texts.Total, texts.Card, texts.Cheque);
    ValidateText(texts);
}

void BalanceAfterPriceEdit(PaymentTexts &texts)
{
    if (!texts.Cash.isEmpty())
        LeaveCard(texts);
    else if (!texts.Card.isEmpty())
        LeaveCheque(texts);
    else if (!texts.Cheque.isEmpty())
        LeaveCash(texts);
}

void CashTakesTotalWhenUnpaid(PaymentTexts &texts)
{
    const auto cash = ReadAmount(texts.Cash);
    const auto cheque = ReadAmount(texts.Cheque);
    const auto card = ReadAmount(texts.Card);
    if (!cash || !cheque || !card || *cash + *cheque + *card < Currency::fromUnits(1000))
        texts.Cash = texts.Total;
}

TillOutcome RunTill(PaymentTexts &payments, TillTexts &till)
{
    if (payments.Cash.isEmpty() || payments.Cash == QLatin1String("0"))
        return TillOutcome::NoCash;
    till.Change = WithoutCurrencySymbols(till.Change);
    till.CashTaken = WithoutCurrencySymbols(till.CashTaken);
    const auto total = ReadAmount(payments.Total);
    const auto cheque = ReadAmount(payments.Cheque);
    const auto cash = ReadAmount(payments.Cash);
    if (!total || !cheque || !cash) {
        till.Change.clear();
        return TillOutcome::Unreadable;
    }
    payments.Card = MoneyText(*total - *cheque - *cash);
    const auto taken = ReadAmount(till.CashTaken);
    if (!taken) {
        till.Change.clear();
        return TillOutcome::Unreadable;
    }
    till.Change = MoneyText(*taken - *cash);
    return TillOutcome::Done;
}

bool BalanceAccepted(Currency cash, Currency cheque, Currency card, Currency total)
{
    const Currency d = cash + cheque + card - total;
    return d >= Currency(0) && d <= Currency::fromUnits(90);
}

bool CheckBalance(PaymentTexts &texts)
{
    for (QString *box : {&texts.Cash, &texts.Cheque, &texts.Card}) {
        const auto value = ReadAmount(*box);
        if (!value || value->isZero())
            *box = QStringLiteral("0");
    }
    const auto total = ReadAmount(texts.Total);
    if (!total)
        return false;
    return BalanceAccepted(*ReadAmount(texts.Cash), *ReadAmount(texts.Cheque), *ReadAmount(texts.Card), *total);
}

} // namespace PaymentRules
