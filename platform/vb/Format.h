#pragma once

#include "platform/vb/Currency.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/VbDate.h"

#include <QString>
#include <QVariant>

#include <type_traits>

// VB's Format, with separators, names and designators from the user's regional settings.
//
// Dates and times: d dd ddd dddd ddddd (short date) dddddd (long date), w, ww, m mm mmm mmmm
// (m after an hour or before a second is the minute), q, y (day of the year), yy yyyy, h hh,
// n nn, s ss, ttttt (long time), c (general date), AM/PM am/pm A/P a/p (fixed designators and
// the 12-hour clock), AMPM (the locale's designators, which may be empty, and the 12-hour
// clock); tokens in any case ("Hh:Nn:Ss"); "/" and ":" give the locale's date and time
// separators; "quoted text" and \x are literal, other characters are shown as they stand.
//     Format(DateSerial(2004, 3, 7), "d/m/yyyy")  -> "7/3/2004" (en_US, en_GB), "7.3.2004" (de_DE)
//     Format(TimeSerial(13, 5, 0), "h:mm AMPM")   -> "1:05 PM"
// Numbers: 0 # . , % E+ E- e+ e-, literals, up to four sections (positive;negative;zero;null);
// "." and "," stand for the locale's decimal and thousands separators; rounding is to the
// nearest, a half away from zero, on the number's 15-digit decimal form.
//     Format(1234.5, "#,##0.00") -> "1,234.50" (en_US), "1.234,50" (de_DE); Format(5, "#.##") -> "5."
// Named formats: "General Date", "Long Date", "Medium Date", "Short Date", "Long Time",
// "Medium Time", "Short Time", "General Number", "Currency", "Fixed", "Standard", "Percent",
// "Scientific", "Yes/No", "True/False", "On/Off" (any case).
// An empty pattern gives the value as CStr writes it (dates: the general date).
QString Format(VbDate date, const QString &pattern = QString(),
               int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);
QString Format(double value, const QString &pattern = QString());
QString Format(Currency value, const QString &pattern = QString());
// A text: formatted as a number when it reads as one, as a date when the pattern is a date
// pattern and the text reads as a date, otherwise the text itself (with the text tokens
// "<" lower case, ">" upper case, "@" and "&" placeholders). Format("5.00", "#.##") -> "5."
QString Format(const QString &text, const QString &pattern = QString());
QString Format(const char *text, const QString &pattern = QString());
// A record value: null gives "" (or the fourth section), bools as VB's True/False,
// QDate/QTime/QDateTime and VbDate as dates, numbers, Currency, texts as above.
QString Format(const QVariant &value, const QString &pattern = QString());

// A Boolean as VB formats one: "True"/"False" without a pattern, else as -1 and 0 ("Yes/No").
QString Format(bool value, const QString &pattern = QString());

template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
QString Format(T value, const QString &pattern = QString())
{
    return Format(double(value), pattern);
}
inline QString Format(float value, const QString &pattern = QString())
{
    return Format(double(value), pattern);
}

// FormatNumber / FormatCurrency / FormatPercent: `digits` decimals (-1: the locale's), a
// leading zero, parentheses for negatives and grouping as VB's tristate arguments say
// (-2 the locale's default, -1 yes, 0 no).
constexpr int vbUseDefault = -2;
constexpr int vbTrue = -1;
constexpr int vbFalse = 0;
QString FormatNumber(double value, int digits = -1, int includeLeadingDigit = vbUseDefault,
                     int useParensForNegative = vbUseDefault, int groupDigits = vbUseDefault);
QString FormatCurrency(Currency value, int digits = -1, int includeLeadingDigit = vbUseDefault,
                       int useParensForNegative = vbUseDefault, int groupDigits = vbUseDefault);
QString FormatCurrency(double value, int digits = -1, int includeLeadingDigit = vbUseDefault,
                       int useParensForNegative = vbUseDefault, int groupDigits = vbUseDefault);
QString FormatPercent(double value, int digits = -1, int includeLeadingDigit = vbUseDefault,
                      int useParensForNegative = vbUseDefault, int groupDigits = vbUseDefault);
