// Text rules the library applies everywhere: blanks trimmed the way the gateway protocol expects,
// and the one time-stamp form the library writes and reads back.
#pragma once

#include <QDateTime>
#include <QString>

namespace Paxtel {

// The text without leading and trailing spaces (tabs and other white space stay).
QString TrimSpaces(const QString &text);
QString TrimTrailingSpaces(const QString &text);
// True when the text is empty or holds only spaces.
bool IsBlank(const QString &text);

// "yyyy-mm-dd Hh:Nn:Ss": four-digit year, two-digit month and day, a blank, the hour on the
// 24-hour clock, minute and second, all two-digit.
QString FormatTimeStamp(const QDateTime &when);
// A stored date and time read back (the form above, a single-digit hour, no seconds, or a bare
// date); an invalid QDateTime when the text is no date.
QDateTime ParseTimeStamp(const QString &text);

// Seconds since local midnight, with fractions.
float SecondsOfDay(const QDateTime &when);

} // namespace Paxtel
