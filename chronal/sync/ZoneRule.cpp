#include "chronal/sync/ZoneRule.h"

#include "platform/vb/Vb.h"

#include <QLocale>
#include <QStringList>

namespace {

qint32 Checked16(qint32 value)
{
    if (value < -32768 || value > 32767)
        throw VbError(vbErrOverflow);
    return value;
}

double TimeFraction(qint32 hour, qint32 minute, qint32 second)
{
    return (double(Checked16(hour)) * 3600.0 + double(Checked16(minute)) * 60.0 + double(Checked16(second)))
           / 86400.0;
}

// Adds a time of day to a date as VB's date arithmetic does: the fraction counts forward from the
// date's midnight, also before 30 December 1899.
VbDate AddTime(VbDate date, double fraction)
{
    if (date.serial() < 0)
        return VbDate(date.serial() - fraction);
    return VbDate(date.serial() + fraction);
}

double ToNumber(const QString &text)
{
    bool ok = false;
    const double invariant = QLocale::c().toDouble(text.trimmed(), &ok);
    if (ok)
        return invariant;
    return CDbl(text); // the user's locale; VbError 13 when it is not a number
}

} // namespace

QString ZoneRule::Separator(qint32 SerialFormat)
{
    switch (SerialFormat) {
    case 1: return QStringLiteral(",");
    case 2: return QStringLiteral(";");
    case 3: return QString();
    default: return QStringLiteral("\t");
    }
}

VbDate ZoneRule::Begin(qint16 Year, qint16 Month, qint16 Day, qint16 DayOfWeek, qint16 Hour, qint16 Minute,
                       qint16 Second)
{
    m_year = Year;
    m_month = Month;
    m_day = Day;
    m_week = Day;
    m_dayOfWeek = DayOfWeek;
    m_hour = Hour;
    m_minute = Minute;
    m_second = Second;
    return EffectiveDate(0);
}

std::unique_ptr<ZoneRule> ZoneRule::Clone() const
{
    auto rule = std::make_unique<ZoneRule>();
    rule->setSerialize(0, Serialize(0));
    return rule;
}

void ZoneRule::setEffectiveDate(qint32, VbDate NewValue)
{
    m_remembered = NewValue.serial();
    m_year = NewValue.year();
    m_month = NewValue.month();
    m_day = NewValue.day();
    m_hour = NewValue.hour();
    m_minute = NewValue.minute();
    m_second = NewValue.second();
}

VbDate ZoneRule::EffectiveDate(qint32 EffectiveYear) const
{
    const double time = TimeFraction(m_hour, m_minute, m_second);
    if (m_year != 0) {
        const int year = EffectiveYear != 0 ? Checked16(m_year) : ::Year(Now());
        const VbDate date = AddTime(DateSerial(year, Checked16(m_month), Checked16(m_day)), time);
        m_remembered = date.serial();
        return date;
    }
    const int year = EffectiveYear != 0 ? EffectiveYear : ::Year(Now());
    VbDate date = DateSerial(Checked16(year), Checked16(m_month), 1);
    const int month = ::Month(date);
    // A weekday outside 0 to 6 never matches: the search gives up after a week at the 1st.
    const VbDate first = date;
    int steps = 0;
    while (Weekday(date, vbSunday) - 1 != m_dayOfWeek && steps < 7) {
        date += 1;
        ++steps;
    }
    if (steps == 7)
        date = first;
    if (m_week >= 5) {
        while (::Month(date + 7) == month)
            date += 7;
    } else {
        for (qint32 i = 1; i < m_week; ++i)
            date += 7;
    }
    return AddTime(date, time);
}

QString ZoneRule::Display() const
{
    if (m_year != 0)
        return CStr(EffectiveDate(0));
    if (m_month == 0)
        return QString();
    static const char *const weeks[] = {"First", "Second", "Third", "Fourth", "Last"};
    if (m_week < 1 || m_week > 5)
        return QString();
    if (m_dayOfWeek < 0 || m_dayOfWeek > 6 || m_month < 1 || m_month > 12)
        return QString();
    const auto in16 = [](qint32 v) { return v >= -32768 && v <= 32767; };
    if (!in16(m_hour) || !in16(m_minute) || !in16(m_second))
        return QString();
    try {
        return QString::fromLatin1(weeks[m_week - 1]) + QStringLiteral(" ")
               + WeekdayName(m_dayOfWeek + 1, false, vbSunday) + QStringLiteral(" of ") + MonthName(m_month)
               + QStringLiteral(" at ") + Format(TimeSerial(m_hour, m_minute, m_second), QStringLiteral("Long Time"));
    } catch (const VbError &) {
        return QString();
    }
}

QString ZoneRule::Serialize(qint32 SerialFormat) const
{
    QStringList fields;
    fields << QStringLiteral("0") << QString::number(m_remembered, 'g', 17) << QString::number(m_year)
           << QString::number(m_month) << QString::number(m_day) << QString::number(m_week)
           << QString::number(m_dayOfWeek) << QString::number(m_hour) << QString::number(m_minute)
           << QString::number(m_second);
    for (int i = 0; i < 5; ++i)
        fields << QString();
    return fields.join(Separator(SerialFormat));
}

void ZoneRule::setSerialize(qint32 SerialFormat, const QString &SerialJob)
{
    if (SerialJob.isEmpty())
        throw VbError(ErrEmptySerialJob);
    const QString separator = Separator(SerialFormat);
    const QStringList fields = separator.isEmpty() ? QStringList{SerialJob} : SerialJob.split(separator);
    if (fields.size() < 15)
        throw VbError(ErrTooFewFields);
    if (fields.at(0) != QLatin1String("0"))
        throw VbError(ErrBadLayoutVersion);
    m_remembered = ToNumber(fields.at(1));
    qint32 *const targets[] = {&m_year, &m_month, &m_day, &m_week, &m_dayOfWeek, &m_hour, &m_minute, &m_second};
    for (int i = 0; i < 8; ++i)
        *targets[i] = CLng(fields.at(2 + i));
}
