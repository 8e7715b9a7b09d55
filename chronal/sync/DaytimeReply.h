#pragma once

#include "platform/systime/SYSTEMTIME.h"

#include <QString>
#include <QStringList>

// DAYTIME answers (RFC 867): a line of text whose layout the server chooses. Five layouts are
// recognised, by the number of blank-separated fields and what they hold:
//   1 "NIST"            57340 07-11-13 00:25:20 00 0 0 50.0 UTC(NIST) *
//   5 "Zorva's NIST"    the same with a tag word holding "ZORVA" and not "NIST"
//   2 "SMTP"            13 Nov 07 00:25:20 UTC
//   3 "Weekday, Month Day, Year Time-Zone"   Tuesday, November 13, 2007 00:25:20-UTC
//   4 "Local"           Tue Nov 13 00:25:20 2007
//   0 "Unknown"         anything else
// A year below 100 has 2000 added.
namespace DaytimeFormatCode {
constexpr qint32 Unknown = 0;
constexpr qint32 Nist = 1;
constexpr qint32 Smtp = 2;
constexpr qint32 WeekdayMonthDayYearZone = 3;
constexpr qint32 Local = 4;
constexpr qint32 ZorvaNist = 5;
}

// What an answer says, as the rows of the activity log show it.
struct DaytimeReading
{
    qint32 Format = DaytimeFormatCode::Unknown;
    // From "Data Format: " to "Server's Current Date/Time: ", in order; when a field does not
    // convert, the rows before it.
    QStringList Rows;
    // Every field the format needs was read and gives a valid date and time.
    bool Complete = false;
    // The server's clock value (day of the week and milliseconds 0).
    SYSTEMTIME ServerTime;
    // Formats 2 and 3: the time zone the answer names.
    QString Zone;
};

// The answer without line ends and outer blanks, runs of blanks made single.
QString CleanDaytimeText(const QString &text);
// The format of the blank-separated fields of a cleaned answer.
qint32 RecogniseDaytimeFormat(const QStringList &fields);
// A month by number ("11") or English name or abbreviation in any case ("Nov", "november");
// -1 for anything else.
qint32 ParseMonthName(const QString &text);
// Reads a cleaned answer; `ours` is the PC's clock (UTC) as the reply arrived.
DaytimeReading ReadDaytimeAnswer(const QString &cleaned, const SYSTEMTIME &ours);
