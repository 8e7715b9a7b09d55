#include "chronal/sync/SystemFormat.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/VbDate.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Groups the digits of a whole-number text by the settings' grouping and separator.
QString grouped(const QString &digits, const RegionalSettings &s)
{
    if (s.grouping <= 0 || s.thousandSeparator.isEmpty())
        return digits;
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % s.grouping == 0)
            out += s.thousandSeparator;
        out += digits[i];
    }
    return out;
}

// Renders a Windows date or time pattern ("M/d/yyyy", "h:mm:ss tt") with the settings' names and
// designators.
QString renderPattern(const QString &pattern, const QDate &date, const QTime &time, const RegionalSettings &s)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('\''), i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        auto number = [&](int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')); };
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        switch (c.unicode()) {
        case 'd':
            if (run >= 4)
                out += s.dayNames.value(date.dayOfWeek() % 7);
            else if (run == 3)
                out += s.abbreviatedDayNames.value(date.dayOfWeek() % 7);
            else
                out += number(date.day(), int(run));
            break;
        case 'M':
            if (run >= 4)
                out += s.monthNames.value(date.month() - 1);
            else if (run == 3)
                out += s.abbreviatedMonthNames.value(date.month() - 1);
            else
                out += number(date.month(), int(run));
            break;
        case 'y':
            out += run <= 2 ? number(date.year() % 100, int(run)) : number(date.year(), 4);
            break;
        case 'h':
            out += number(hour12, int(qMin<qsizetype>(run, 2)));
            break;
        case 'H':
            out += number(time.hour(), int(qMin<qsizetype>(run, 2)));
            break;
        case 'm':
            out += number(time.minute(), int(qMin<qsizetype>(run, 2)));
            break;
        case 's':
            out += number(time.second(), int(qMin<qsizetype>(run, 2)));
            break;
        case 't': {
            const QString designator = time.hour() < 12 ? s.amDesignator : s.pmDesignator;
            out += run == 1 ? designator.left(1) : designator;
            break;
        }
        default:
            out += QString(run, c);
            break;
        }
        i += run;
    }
    return out.trimmed();
}

} // namespace

QString FormatCount(qint64 value)
{
    const RegionalSettings s = RegionalSettings::user();
    const QString digits = grouped(QString::number(value < 0 ? -value : value), s);
    return value < 0 ? s.negativeSign + digits : digits;
}

QString FormatDecimals(double value, int decimals)
{
    const RegionalSettings s = RegionalSettings::user();
    const QString text = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString out = grouped(dot < 0 ? text : text.left(dot), s);
    if (dot >= 0)
        out += s.decimalSeparator + text.mid(dot + 1);
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? s.negativeSign + out : out;
}

QString NumberText(double value, int significantDigits)
{
    if (significantDigits == 15)
        return CStr(value);
    if (value == 0.0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', significantDigits);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}

std::optional<double> TextToNumber(const QString &text)
{
    if (!IsNumeric(text))
        return std::nullopt;
    return CDbl(text);
}

QString DecimalSeparator()
{
    return RegionalSettings::user().decimalSeparator;
}

QString GeneralDateText(const QDateTime &dateTime)
{
    const RegionalSettings s = RegionalSettings::user();
    QString text = renderPattern(s.shortDatePattern, dateTime.date(), QTime(0, 0), s);
    const QTime time = dateTime.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += QLatin1Char(' ') + renderPattern(s.timePattern, QDate(), time, s);
    return text;
}

QString LongTimeText(const QTime &time)
{
    const RegionalSettings s = RegionalSettings::user();
    return renderPattern(s.timePattern, QDate(), time, s);
}

double DateTimeToDays(const QDateTime &dateTime)
{
    return VbDate::fromDateTime(dateTime.toLocalTime()).serial();
}

QDateTime DaysToDateTime(double days)
{
    return VbDate(days).toDateTime();
}
