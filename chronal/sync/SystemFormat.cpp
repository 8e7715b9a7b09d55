#include "chronal/sync/SystemFormat.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbDate.h"


QString FormatCount(qint64 value)
{
    return FormatNumber(double(value), 0, vbTrue, vbFalse, vbTrue);
}

QString FormatDecimals(double value, int decimals)
{
    return FormatNumber(value, decimals, vbTrue, vbFalse, vbTrue);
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
    return Format(VbDate::fromDateTime(dateTime), QStringLiteral("General Date"));
}

QString LongTimeText(const QTime &time)
{
    return Format(VbDate::fromTime(time), QStringLiteral("Long Time"));
}

QDateTime DaysToDateTime(double days)
{
    return VbDate(days).toDateTime();
}
