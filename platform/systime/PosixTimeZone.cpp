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

SYSTEMTIME ToSystemTime(const PosixTimeZone::Transition &t, int year)
{
    SYSTEMTIME st;
    const int seconds = std::clamp(t.seconds, 0, 86399);
    st.wHour = quint16(seconds / 3600);
    st.wMinute = quint16(seconds / 60 % 60);
    st.wSecond = quint16(seconds % 60);
    if (t.kind == PosixTimeZone::Transition::Month) {
        st.wMonth = quint16(t.month);
        st.wDay = quint16(t.week);
        st.wDayOfWeek = quint16(t.weekday);
        return st;
    }
    QDate date(year, 1, 1);
    if (t.kind == PosixTimeZone::Transition::JulianNoLeap) {
        date = date.addDays(t.day - 1);
        if (QDate::isLeapYear(year) && t.day >= 60)
            date = date.addDays(1);
    } else {
        date = date.addDays(t.day);
    }
    st.wYear = quint16(date.year());
    st.wMonth = quint16(date.month());
    st.wDay = quint16(date.day());
    st.wDayOfWeek = quint16(date.dayOfWeek() % 7);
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

QString TzifFooterRule(const QByteArray &tzif)
{
    if (!tzif.startsWith("TZif") || tzif.size() < 5 || tzif.at(4) < '2')
        return QString();
    QByteArray data = tzif;
    if (!data.endsWith('\n'))
        return QString();
    data.chop(1);
    const qsizetype start = data.lastIndexOf('\n');
    if (start < 0)
        return QString();
    return QString::fromLatin1(data.mid(start + 1));
}

TIME_ZONE_INFORMATION ToTimeZoneInformation(const PosixTimeZone &zone, int year)
{
    TIME_ZONE_INFORMATION tzi;
    tzi.Bias = zone.standardOffset / 60;
    tzi.StandardName = zone.standardName.left(31);
    if (!zone.hasDaylight)
        return tzi;
    tzi.DaylightName = zone.daylightName.left(31);
    tzi.DaylightBias = (zone.daylightOffset - zone.standardOffset) / 60;
    tzi.DaylightDate = ToSystemTime(zone.daylightStart, year);
    tzi.StandardDate = ToSystemTime(zone.daylightEnd, year);
    return tzi;
}
