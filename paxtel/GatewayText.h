// Reading the gateway's answers: the one number rule for statuses and counts, the credit count of
// an accepting answer, and the strict integer fields of reply lines.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Paxtel {

// The leading number of the text: blanks, tabs and line feeds are skipped wherever they stand;
// an optional sign, digits, a decimal point with digits and an exponent are read; 0 without one.
double LeadingNumber(const QString &text);
// LeadingNumber rounded to the nearest 32-bit integer, halves to even (raises 6 beyond the range).
qint32 LeadingInt32(const QString &text);
// The count between the first "OK" and the first "credit"; nullopt when it cannot be read.
std::optional<qint32> CreditCount(const QString &text);
// A whole field as a 32-bit integer; raises 13 when it is no number, 6 beyond the range.
qint32 FieldInt32(const QString &text);

} // namespace Paxtel
