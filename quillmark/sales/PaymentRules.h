#pragma once

#include "platform/vb/Currency.h"

#include <QString>
#include <optional>

// The rules of the payment boxes of the sale windows (checkout and sale editor): the amounts live
// only as the texts of the boxes, so every rule reads the texts afresh and writes texts back.
// Amounts are read by the user locale's number rules and computed exactly as Currency.
namespace PaymentRules {

// The texts of the Cash, Cheque, Card and Total boxes.
struct PaymentTexts
{
    QString Cash;
    QString Cheque;
    QString Card;
    QString Total;
};

// An amount text read by the user locale's rules (blanks, a sign, thousands and decimal
// separators, the currency symbol); nullopt for an empty text, a lone separator, no number or
// grouping symbols that do not stand between whole groups ("49,90" where "," groups digits).
std::optional<Currency> ReadAmount(const QString &text);

// A line price as the totals read it: the locale currency symbol removed, then ReadAmount.
std::optional<Currency> ReadLinePrice(const QString &text);
// A price cell read as an amount once every locale currency symbol and every "$" is removed
// ("$45.00" 45); nullopt when what remains is no number.
std::optional<Currency> ReadPriceCell(const QString &text);
// The text with every locale currency symbol and every "$" removed.
QString WithoutCurrencySymbols(const QString &text);

// The money format "###,###,###.##": rounded to two decimals (halves away from zero), thousands
// separators, no leading zero, no trailing zeros and the decimal separator always written
// (1234.5 "1,234.5", 12 "12.", 0.5 ".5", -10 "-10.", 0 ".").
QString MoneyText(Currency value);
// The sale editor's total: the money format behind a blank, "00" appended when it ends in the
// separator (" 12.00", " 12.5", zero " .00").
QString SaleEditorTotalText(Currency value);
// A plain amount: the locale's decimal separator, no thousands separators, up to four decimals
// without trailing zeros (12.5 "12.5", 0 "0").
QString PlainAmountText(Currency value);

// A line price as the sale windows show it: the decimal separator and "00" appended when the text
// holds no separator, then "00" when it ends in one ("25" "25.00", "25." "25.00", "25.5"
// unchanged, "" ".00"; with a "," separator "25,5" unchanged).
QString LinePriceText(const QString &price);

// The zero repair: each of Cash, Cheque and Card that is empty or only a decimal separator ("."
// or the locale's own) becomes "0".
void ValidateText(PaymentTexts &texts);

// The balancing rules run when a payment box is left: each runs the zero repair, hands the
// remainder of the total to the next box in the money format, and runs the zero repair again. A
// target whose operands cannot all be read keeps its text.
//   Cash:   Card > 0 (or Card unreadable) ? Card := Total - Cheque - Cash : Cheque := Total - Cash - Card
//   Cheque: Card := Total - Cheque - Cash
//   Card:   Cash := Total - Card - Cheque
void LeaveCash(PaymentTexts &texts);
void LeaveCheque(PaymentTexts &texts);
void LeaveCard(PaymentTexts &texts);
// After a price edit: Cash not empty -> the Card rule; else Card not empty -> the Cheque rule;
// else Cheque not empty -> the Cash rule.
void BalanceAfterPriceEdit(PaymentTexts &texts);

// The checkout's default after its total was recomputed: Cash takes the total's text when the
// three payments sum to less than 0.1 or one of them cannot be read.
void CashTakesTotalWhenUnpaid(PaymentTexts &texts);

// The virtual till, run at each change of the Cash Received text.
enum class TillOutcome {
    NoCash,     // Cash is "0" or empty: "No Cash Amount." is to be shown, nothing changes
    Unreadable, // a text could not be read: Change is emptied
    Done,
};
struct TillTexts
{
    QString CashTaken;
    QString Change;
};
// Strips the currency symbol and "$" from Change and Cash Received, sets Card := Total - Cheque -
// Cash (without the zero repair) and Change := Cash Received - Cash, both in the money format.
TillOutcome RunTill(PaymentTexts &payments, TillTexts &till);

// The saves' check of the payments: first each of Cash, Cheque and Card that reads as 0, is empty
// or is no number becomes "0"; then accepted when cash + cheque + card - total lies between 0 and
// 0.009 (an overpayment up to 0.009 passes, any shortfall fails). An unreadable total fails.
bool CheckBalance(PaymentTexts &texts);
bool BalanceAccepted(Currency cash, Currency cheque, Currency card, Currency total);

} // namespace PaymentRules
