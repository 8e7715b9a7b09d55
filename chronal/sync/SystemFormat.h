#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The user's regional formats (platform/locale) as the clock utility writes numbers and dates.

// A whole number with the system's digit grouping ("1,234").
QString FormatCount(qint64 value);
// A number with exactly `decimals` decimals and the system's digit grouping ("1,234.500").
QString FormatDecimals(double value, int decimals);
// A number as VB's CStr writes it: up to `significantDigits` digits (15 for a double, 7 for a
// single), the system's decimal separator, no grouping ("3.5", "0.1").
QString NumberText(double value, int significantDigits = 15);
// A text read as a number in the system's format; nullopt when it is not one.
std::optional<double> TextToNumber(const QString &text);
// The system's decimal separator.
QString DecimalSeparator();

// The system's general date-and-time format: short date, a blank and the long time; a time of
// exactly midnight gives the date alone.
QString GeneralDateText(const QDateTime &dateTime);
// The system's long time format ("5:55:50 AM").
QString LongTimeText(const QTime &time);

// The local date and time of a day count since 30 December 1899 (the time as the fraction).
QDateTime DaysToDateTime(double days);
