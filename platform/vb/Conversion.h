#pragma once

#include "platform/vb/Currency.h"
#include "platform/vb/VbDate.h"

#include <QString>
#include <QVariant>

// VB's number conversions. The texts they read follow the user's regional settings (decimal and
// thousands separators, currency symbol), except Val, which always reads "." and no separators.

// Val: the leading number of a text. Blanks, tabs and line feeds are skipped anywhere; reading
// stops at the first other character that cannot continue the number; "&H1F" and "&O17" are
// hexadecimal and octal (16-bit values read as VB reads them: "&HFFFF" is -1); "1e3" and "1D3"
// carry an exponent; a text without a leading number gives 0.
//     Val("12abc") 12, Val(" 1 2 3") 123, Val("-.5") -0.5, Val("") 0
double Val(const QString &text);

// IsNumeric: the text reads as a number by the user locale's rules: blanks around it, a sign
// (leading or trailing), the thousands separator, the decimal separator, the currency symbol,
// parentheses for a negative number, an exponent, "&H"/"&O" numbers, within the range of Double
// (so CDbl converts every numeric text). "" and "1e309" are not numeric.
bool IsNumeric(const QString &text);
bool IsNumeric(const QVariant &value); // numbers, bools and Currency yes; null, dates no; texts as above

// CDbl, CSng: a number; a text by the IsNumeric rules, else VbError 13, or VbError 6 when it is
// a number beyond the range of Double (Single for CSng).
double CDbl(const QString &text);
double CDbl(const QVariant &value); // numbers, bools, Currency, dates, texts; null -> VbError 94
inline double CDbl(double value) { return value; }
inline double CDbl(VbDate date) { return date.serial(); }
inline double CDbl(Currency value) { return value.toDouble(); }
float CSng(const QString &text);

// CInt (16-bit) and CLng (32-bit): rounded to the nearest whole number, a half to the even
// neighbour (CInt(2.5) 2, CInt(3.5) 4, CInt(-2.5) -2); out of range VbError 6; texts by the
// IsNumeric rules (else VbError 13).
qint16 CInt(double value);
qint16 CInt(const QString &text);
qint16 CInt(const QVariant &value);
qint32 CLng(double value);
qint32 CLng(const QString &text);
qint32 CLng(const QVariant &value);
inline qint16 CInt(Currency value) { return CInt(value.toDouble()); }
inline qint32 CLng(Currency value) { return CLng(value.toDouble()); }

// CBool: numbers are True when not 0; texts "True"/"False" (any case) or numbers.
bool CBool(const QString &text);
bool CBool(const QVariant &value);

// Int: the greatest whole number not above the value (Int(-2.5) -3). Fix: the whole part
// (Fix(-2.5) -2).
double Int(double value);
double Fix(double value);
inline Currency Int(Currency value) { return Currency::fromDouble(Int(value.toDouble())); }
inline Currency Fix(Currency value) { return Currency::fromDouble(Fix(value.toDouble())); }

// Round: to `decimals` places, a half to the even neighbour (Round(2.5) 2, Round(0.125, 2) 0.12);
// decimals below 0 raise VbError 5.
double Round(double value, int decimals = 0);
Currency Round(Currency value, int decimals = 0);

// CStr / Str of a number as VB writes it: up to 15 significant digits, no thousands separator,
// the locale's decimal separator (CStr) or always "." with a leading blank for positive numbers
// (Str). CStr(0.1 + 0.2) "0.3", CStr(1e20) "1E+20", CStr(0.00001) "1E-05".
QString CStr(double value);
QString CStr(int value);
QString CStr(qint64 value);
QString CStr(Currency value);
QString CStr(VbDate date); // the general date text (Format(date))
QString CStr(bool value);  // "True" / "False"
// A value as text the way VB joins it with &: null gives "", dates their general date text.
QString CStr(const QVariant &value);
QString Str(double value);

// Hex and Oct of a whole number (negative numbers as VB's 32-bit two's complement).
QString Hex(qint64 value);
QString Oct(qint64 value);
