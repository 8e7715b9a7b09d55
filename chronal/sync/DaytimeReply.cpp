#include "chronal/sync/DaytimeReply.h"

#include "chronal/sync/Global.h"

#include "platform/systime/SystemTime.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbError.h"

namespace {

// A field the format needs: missing is the same failure as one that does not convert.
const QString &Field(const QStringList &parts, int index)
{
    if (index >= parts.size())
        throw VbError(vbErrSubscriptOutOfRange);
    return parts.at(index);
}

qint32 WholeNumber(const QStringList &parts, int index)
{
    return CLng(Field(parts, index));
}

qint32 FullYear(qint32 year)
{
    return year < 100 ? year + 2000 : year;
}

// Whether a field reads as a number: a day or year followed by its comma ("13,") does too.
bool ReadsAsNumber(QString field)
{
    while (field.endsWith(QLatin1Char(',')))
        field.chop(1);
    return IsNumeric(field);
}

bool IsDayNumber(const QString &field)
{
    return ReadsAsNumber(field) && Val(field) > 0 && Val(field) < 32;
}

SYSTEMTIME ClockValue(qint32 year, qint32 month, qint32 day, qint32 hour, qint32 minute, qint32 second)
{
    const auto field = [](qint32 value) { return value < 0 || value > 0xFFFF ? quint16(0) : quint16(value); };
    SYSTEMTIME time;
    time.wYear = field(year);
    time.wMonth = field(month);
    time.wDay = field(day);
    time.wHour = field(hour);
    time.wMinute = field(minute);
    time.wSecond = field(second);
    return time;
}

QString DaylightSavingRow(qint32 tt)
{
    const QString row = QStringLiteral("Daylight Saving Time Info: ");
    if (tt == 0)
        return row + QStringLiteral("Standard Time In Effect");
    if (tt >= 1 && tt <= 49)
        return row + QStringLiteral("Standard Time Ends in %1 days").arg(tt);
    if (tt == 50)
        return row + QStringLiteral("Daylight Saving Time in Effect");
    if (tt >= 51 && tt <= 99)
        return row + QStringLiteral("Daylight Saving Time Ends in %1 days").arg(tt - 50);
    return QString();
}

QString Coded(const QString &value, std::initializer_list<std::pair<const char *, const char *>> names)
{
    for (const auto &[code, name] : names)
        if (value == QLatin1String(code))
            return QString::fromLatin1(name);
    return value;
}

void ReadNist(const QStringList &fields, DaytimeReading &reading)
{
    QStringList &rows = reading.Rows;
    rows << QStringLiteral("Data Format: ")
                + (reading.Format == DaytimeFormatCode::ZorvaNist ? QStringLiteral("Zorva's NIST") : QStringLiteral("NIST"));
    rows << QStringLiteral("Modified Julian: ") + fields[0];
    const QStringList date = fields[1].split(QLatin1Char('-'));
    const qint32 year = WholeNumber(date, 0), month = WholeNumber(date, 1), day = WholeNumber(date, 2);
    rows << QStringLiteral("YY-MO-DA: ") + fields[1];
    const QStringList time = fields[2].split(QLatin1Char(':'));
    const qint32 hour = WholeNumber(time, 0), minute = WholeNumber(time, 1), second = WholeNumber(time, 2);
    rows << QStringLiteral("HH:MM:SS: ") + fields[2];
    const QString saving = DaylightSavingRow(WholeNumber(fields, 3));
    if (!saving.isEmpty())
        rows << saving;
    rows << QStringLiteral("Leap Secs at End of This Month: ") + Coded(fields[4], {{"0", "None"}, {"1", "+1"}, {"2", "-1"}});
    rows << QStringLiteral("Server Health: ")
                + Coded(fields[5], {{"0", "Accurate"}, {"1", "Error <= 5 secs"}, {"2", "Error > 5 secs"},
                                    {"4", "H/W or S/W Failure"}});
    rows << QStringLiteral("msAdv: ") + fields[6];
    reading.ServerTime = ClockValue(FullYear(year), month, day, hour, minute, second);
}

void ReadSmtp(const QStringList &fields, DaytimeReading &reading)
{
    QStringList &rows = reading.Rows;
    rows << QStringLiteral("Data Format: SMTP");
    const qint32 year = FullYear(WholeNumber(fields, 2));
    rows << QStringLiteral("Year: %1").arg(year);
    const qint32 month = ParseMonthName(fields[1]);
    rows << QStringLiteral("Month: %1 (%2)").arg(month).arg(fields[1]);
    const qint32 day = WholeNumber(fields, 0);
    rows << QStringLiteral("Day: %1").arg(day);
    const QStringList time = fields[3].split(QLatin1Char(':'));
    const qint32 hour = WholeNumber(time, 0), minute = WholeNumber(time, 1), second = WholeNumber(time, 2);
    rows << QStringLiteral("Hour: %1").arg(hour) << QStringLiteral("Minute: %1").arg(minute)
         << QStringLiteral("Second: %1").arg(second);
    reading.Zone = fields[4];
    rows << QStringLiteral("Time Zone: ") + reading.Zone;
    reading.ServerTime = ClockValue(year, month, day, hour, minute, second);
}

// Formats 3 and 4 share their month, day and time rows; only the place of the year and what
// follows the time differ.
void ReadWeekdayFormat(const QStringList &fields, DaytimeReading &reading)
{
    const bool local = reading.Format == DaytimeFormatCode::Local;
    QStringList &rows = reading.Rows;
    rows << QStringLiteral("Data Format: ")
                + (local ? QStringLiteral("Local") : QStringLiteral("Weekday, Month Day, Year Time-Zone"));
    rows << (local ? QStringLiteral("Day of Week: ") : QStringLiteral("Day of Week:")) + fields[0];
    const QString yearField = local ? fields[4] : fields[3];
    rows << QStringLiteral("Year: ") + yearField;
    const qint32 month = ParseMonthName(fields[1]);
    rows << QStringLiteral("Month: %1 (%2)").arg(fields[1]).arg(month);
    rows << QStringLiteral("Day: ") + fields[2];
    QString timeField = local ? fields[3] : fields[4];
    if (!local)
        timeField.replace(QLatin1Char('-'), QLatin1Char(':'));
    const QStringList parts = timeField.split(QLatin1Char(':'));
    rows << QStringLiteral("Hour: ") + Field(parts, 0) << QStringLiteral("Minute: ") + Field(parts, 1)
         << QStringLiteral("Second: ") + Field(parts, 2);
    if (!local) {
        reading.Zone = Field(parts, 3);
        rows << QStringLiteral("Time Zone: ") + reading.Zone;
    }
    reading.ServerTime = ClockValue(FullYear(CLng(yearField)), month, qint32(Val(fields[2])), WholeNumber(parts, 0),
                                    WholeNumber(parts, 1), WholeNumber(parts, 2));
}

} // namespace

QString CleanDaytimeText(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QStringLiteral("\r\n")).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    cleaned = cleaned.trimmed();
    while (cleaned.contains(QStringLiteral("  ")))
        cleaned.replace(QStringLiteral("  "), QStringLiteral(" "));
    return cleaned;
}

qint32 RecogniseDaytimeFormat(const QStringList &fields)
{
    if (fields.size() == 9) {
        if (fields[7].contains(QLatin1String("NIST"), Qt::CaseInsensitive))
            return DaytimeFormatCode::Nist;
        if (fields[7].contains(QLatin1String("ZORVA"), Qt::CaseInsensitive))
            return DaytimeFormatCode::ZorvaNist;
        return DaytimeFormatCode::Unknown;
    }
    if (fields.size() != 5)
        return DaytimeFormatCode::Unknown;
    if (ReadsAsNumber(fields[0]))
        return IsDayNumber(fields[0]) && fields[3].contains(QLatin1Char(':')) ? DaytimeFormatCode::Smtp
                                                                               : DaytimeFormatCode::Unknown;
    if (!IsDayNumber(fields[2]))
        return DaytimeFormatCode::Unknown;
    if (fields[4].contains(QLatin1Char('-')) && fields[4].contains(QLatin1Char(':')))
        return DaytimeFormatCode::WeekdayMonthDayYearZone;
    if (ReadsAsNumber(fields[4]) && fields[3].contains(QLatin1Char(':')))
        return DaytimeFormatCode::Local;
    return DaytimeFormatCode::Unknown;
}

qint32 ParseMonthName(const QString &text)
{
    if (IsNumeric(text))
        return CLng(text);
    static const char *const names[12][2] = {
        {"jan", "january"}, {"feb", "february"}, {"mar", "march"},     {"apr", "april"},
        {"may", "may"},     {"jun", "june"},     {"jul", "july"},      {"aug", "august"},
        {"sep", "september"}, {"oct", "october"}, {"nov", "november"}, {"dec", "december"},
    };
    const QString lower = text.toLower();
    for (int i = 0; i < 12; ++i)
        if (lower == QLatin1String(names[i][0]) || lower == QLatin1String(names[i][1]))
            return i + 1;
    return -1;
}

DaytimeReading ReadDaytimeAnswer(const QString &cleaned, const SYSTEMTIME &ours)
{
    DaytimeReading reading;
    const QStringList fields = cleaned.split(QLatin1Char(' '));
    reading.Format = RecogniseDaytimeFormat(fields);
    if (reading.Format == DaytimeFormatCode::Unknown) {
        reading.Rows << QStringLiteral("Data Format: Unknown")
                     << QStringLiteral("Server's Current Date/Time: ") + cleaned;
        reading.Complete = true;
        return reading;
    }
    try {
        switch (reading.Format) {
        case DaytimeFormatCode::Nist:
        case DaytimeFormatCode::ZorvaNist:
            ReadNist(fields, reading);
            break;
        case DaytimeFormatCode::Smtp:
            ReadSmtp(fields, reading);
            break;
        default:
            ReadWeekdayFormat(fields, reading);
            break;
        }
    } catch (const VbError &) {
        return reading; // a field that does not convert ends the reading there
    }
    // An unknown month or a day the month lacks gives no clock value to show or to set.
    if (!FromSystemTime(reading.ServerTime).isValid())
        return reading;
    reading.Rows << QStringLiteral("Our Current Date/Time: ") + FormatTimeMs(ours)
                 << QStringLiteral("Server's Current Date/Time: ") + FormatTimeMs(reading.ServerTime);
    reading.Complete = true;
    return reading;
}
