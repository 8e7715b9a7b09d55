#include "chronal/sync/SystemFormat.h"

#include <cmath>

namespace {

const QDate kDayZero(1899, 12, 30);

// The locale's short date with the year always in four digits, as Windows writes it.
QString shortDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// The locale's long time without the zone name Qt adds to it.
QString longTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

} // namespace

QLocale SystemLocale()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

QString FormatCount(qint64 value)
{
    return SystemLocale().toString(value);
}

QString FormatDecimals(double value, int decimals)
{
    return SystemLocale().toString(value, 'f', decimals);
}

QString NumberText(double value, int significantDigits)
{
    QLocale locale = SystemLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'g', significantDigits);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

std::optional<double> TextToNumber(const QString &text)
{
    bool ok = false;
    const double value = SystemLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString GeneralDateText(const QDateTime &dateTime)
{
    const QLocale locale = SystemLocale();
    QString text = locale.toString(dateTime.date(), shortDateFormat(locale));
    const QTime time = dateTime.time();
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += QLatin1Char(' ') + locale.toString(time, longTimeFormat(locale));
    return text;
}

QString LongTimeText(const QTime &time)
{
    const QLocale locale = SystemLocale();
    return locale.toString(time, longTimeFormat(locale));
}

double DateTimeToDays(const QDateTime &dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    const double days = double(kDayZero.daysTo(local.date()));
    const double fraction = local.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day zero the fraction still counts forward from midnight, as VB dates do.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DaysToDateTime(double days)
{
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    qint64 msecs = qint64(std::llround(fraction * 86400000.0));
    QDate date = kDayZero.addDays(qint64(whole));
    if (msecs >= 86400000) {
        msecs -= 86400000;
        date = date.addDays(days >= 0 ? 1 : -1);
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}
