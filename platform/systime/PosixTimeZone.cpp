#include "platform/systime/PosixTimeZone.h"

#include <QDate>

#include <algorithm>

namespace {

class Reader
{
public:
    explicit Reader(const QString &text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    // A zone abbreviation: three or more letters, or "<...>" holding letters, digits, + and -.
    bool name(QString &out)
    {
        if (take(QLatin1Char('<'))) {
            const qsizetype end = m_text.indexOf(QLatin1Char('>'), m_pos);
            if (end < 0)
                return false;
            out = m_text.mid(m_pos, end - m_pos);
            m_pos = end + 1;
            return out.size() >= 3;
        }
        const qsizetype start = m_pos;
        while (!atEnd() && peek().isLetter())
            ++m_pos;
        out = m_text.mid(start, m_pos - start);
        return out.size() >= 3;
    }

    bool number(int &out, int maxDigits)
    {
        int digits = 0;
        out = 0;
        while (!atEnd() && peek().isDigit() && digits < maxDigits) {
            out = out * 10 + peek().digitValue();
            ++m_pos;
            ++digits;
        }
        return digits > 0;
    }

    // [+-]hh[:mm[:ss]] in seconds; hours up to 167 as the extended rules allow for times.
    bool time(int &seconds, bool allowSign = true)
    {
        int sign = 1;
        if (allowSign) {
            if (take(QLatin1Char('-')))
                sign = -1;
            else
                take(QLatin1Char('+'));
        }
        int h = 0, m = 0, s = 0;
        if (!number(h, 3))
            return false;
        if (take(QLatin1Char(':'))) {
            if (!number(m, 2))
                return false;
            if (take(QLatin1Char(':')) && !number(s, 2))
                return false;
        }
        if (h > 167 || m > 59 || s > 59)
            return false;
        seconds = sign * (h * 3600 + m * 60 + s);
        return true;
    }

    bool transition(PosixTimeZone::Transition &out)
    {
        if (take(QLatin1Char('M'))) {
            out.kind = PosixTimeZone::Transition::Month;
            if (!number(out.month, 2) || !take(QLatin1Char('.')) || !number(out.week, 1)
                || !take(QLatin1Char('.')) || !number(out.weekday, 1))
                return false;
            if (out.month < 1 || out.month > 12 || out.week < 1 || out.week > 5 || out.weekday > 6)
                return false;
        } else if (take(QLatin1Char('J'))) {
            out.kind = PosixTimeZone::Transition::JulianNoLeap;
            if (!number(out.day, 3) || out.day < 1 || out.day > 365)
                return false;
        } else {
            out.kind = PosixTimeZone::Transition::Julian;
            if (!number(out.day, 3) || out.day > 365)
                return false;
        }
        out.seconds = 7200;
        if (take(QLatin1Char('/')))
            return time(out.seconds);
        return true;
    }

private:
    QString m_text;
    qsizetype m_pos = 0;
};

constexpr qint64 SecondsPerDay = 86400;

qint64 FloorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

const QDate &Epoch()
{
    static const QDate epoch(1970, 1, 1);
    return epoch;
}

QDate LocalDate(qint64 localTime)
{
    return Epoch().addDays(FloorDiv(localTime, SecondsPerDay));
}

// The Windows form of a transition in `year`: a weekday rule of the month when the day lies in
// that year, else the absolute date.
SYSTEMTIME ToSystemTime(const PosixTimeZone::Transition &t, int year)
{
    const qint64 local = TransitionLocalTime(t, year);
    const QDate date = LocalDate(local);
    if (t.kind != PosixTimeZone::Transition::Month || date.year() != year)
        return AbsoluteSystemTime(local);
    SYSTEMTIME st = AbsoluteSystemTime(local);
    st.wYear = 0;
    const int weekday = st.wDayOfWeek;
    // This year's day is the n-th such weekday and, in the month's last week, also the last one;
    // of the two, the one that names the rule's day in more of the coming years.
    const int nth = (date.day() - 1) / 7 + 1;
    int best = nth;
    int bestScore = -1;
    for (const int week : {nth, 5}) {
        if (week == 5 && date.day() + 7 <= date.daysInMonth())
            continue;
        int score = 0;
        for (int y = year; y < year + 28; ++y) {
            if (WeekdayInMonth(y, date.month(), week, weekday) == LocalDate(TransitionLocalTime(t, y)))
                ++score;
        }
        if (score > bestScore) {
            best = week;
            bestScore = score;
        }
    }
    st.wDay = quint16(best);
    return st;
}

} // namespace

std::optional<PosixTimeZone> ParsePosixTimeZone(const QString &text)
{
    PosixTimeZone zone;
    Reader r(text.trimmed());
    if (!r.name(zone.standardName) || !r.time(zone.standardOffset))
        return std::nullopt;
    if (r.atEnd())
        return zone;
    if (!r.name(zone.daylightName))
        return std::nullopt;
    zone.hasDaylight = true;
    zone.daylightOffset = zone.standardOffset - 3600;
    if (r.peek() != QLatin1Char(',') && !r.atEnd() && !r.time(zone.daylightOffset))
        return std::nullopt;
    if (r.atEnd()) {
        zone.daylightStart = {PosixTimeZone::Transition::Month, 3, 2, 0, 0, 7200};
        zone.daylightEnd = {PosixTimeZone::Transition::Month, 11, 1, 0, 0, 7200};
        return zone;
    }
    if (!r.take(QLatin1Char(',')) || !r.transition(zone.daylightStart) || !r.take(QLatin1Char(','))
        || !r.transition(zone.daylightEnd) || !r.atEnd())
        return std::nullopt;
    return zone;
}

QDate WeekdayInMonth(int year, int month, int week, int weekday)
{
    QDate date(year, month, 1);
    date = date.addDays((weekday - date.dayOfWeek() % 7 + 7) % 7);
    if (week >= 5) {
        while (date.addDays(7).month() == month)
            date = date.addDays(7);
        return date;
    }
    return date.addDays(7 * (std::max(week, 1) - 1));
}

qint64 TransitionLocalTime(const PosixTimeZone::Transition &t, int year)
{
    QDate date(year, 1, 1);
    switch (t.kind) {
    case PosixTimeZone::Transition::Month:
        date = WeekdayInMonth(year, t.month, t.week, t.weekday);
        break;
    case PosixTimeZone::Transition::JulianNoLeap:
        date = date.addDays(t.day - 1 + (QDate::isLeapYear(year) && t.day >= 60 ? 1 : 0));
        break;
    case PosixTimeZone::Transition::Julian:
        date = date.addDays(t.day);
        break;
    }
    return Epoch().daysTo(date) * SecondsPerDay + t.seconds;
}

SYSTEMTIME AbsoluteSystemTime(qint64 localTime)
{
    const QDate date = LocalDate(localTime);
    const qint64 seconds = localTime - Epoch().daysTo(date) * SecondsPerDay;
    SYSTEMTIME st;
    st.wYear = quint16(date.year());
    st.wMonth = quint16(date.month());
    st.wDay = quint16(date.day());
    st.wDayOfWeek = quint16(date.dayOfWeek() % 7);
    st.wHour = quint16(seconds / 3600);
    st.wMinute = quint16(seconds / 60 % 60);
    st.wSecond = quint16(seconds % 60);
    return st;
}

TIME_ZONE_INFORMATION ToTimeZoneInformation(const PosixTimeZone &zone, int year)
{
    TIME_ZONE_INFORMATION tzi;
    tzi.Bias = zone.standardOffset / 60;
    tzi.StandardName = zone.standardName.left(31);
    if (!zone.hasDaylight)
        return tzi;
    // Windows gives the daylight date on the standard clock and the standard date on the daylight
    // clock, as the rule does; turning the zone round swaps the halves with their dates.
    const bool turned = zone.daylightOffset > zone.standardOffset;
    const qint32 standardOffset = turned ? zone.daylightOffset : zone.standardOffset;
    const qint32 daylightOffset = turned ? zone.standardOffset : zone.daylightOffset;
    tzi.Bias = standardOffset / 60;
    tzi.StandardName = (turned ? zone.daylightName : zone.standardName).left(31);
    tzi.DaylightName = (turned ? zone.standardName : zone.daylightName).left(31);
    tzi.DaylightBias = (daylightOffset - standardOffset) / 60;
    tzi.DaylightDate = ToSystemTime(turned ? zone.daylightEnd : zone.daylightStart, year);
    tzi.StandardDate = ToSystemTime(turned ? zone.daylightStart : zone.daylightEnd, year);
    return tzi;
}
