#include "platform/systime/ZoneFile.h"

#include "platform/systime/PosixTimeZone.h"

#include <QDate>

#include <algorithm>
#include <limits>

namespace {

class Bytes
{
public:
    explicit Bytes(const QByteArray &data) : m_data(data) {}

    bool has(qint64 count) const { return count >= 0 && m_pos + count <= m_data.size(); }
    qsizetype pos() const { return m_pos; }
    void skip(qint64 count) { m_pos += qsizetype(count); }
    quint8 u8() { return quint8(m_data.at(m_pos++)); }
    qint64 be(int size)
    {
        quint64 v = 0;
        for (int i = 0; i < size; ++i)
            v = v << 8 | u8();
        if (size == 4)
            return qint32(quint32(v));
        return qint64(v);
    }
    QByteArray take(qint64 count)
    {
        const QByteArray part = m_data.mid(m_pos, qsizetype(count));
        m_pos += qsizetype(count);
        return part;
    }

private:
    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

struct Header
{
    char version = 0;
    qint64 isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;
};

std::optional<Header> ReadHeader(Bytes &in)
{
    if (!in.has(44) || in.take(4) != "TZif")
        return std::nullopt;
    Header h;
    h.version = char(in.u8());
    in.skip(15);
    for (qint64 *count : {&h.isutcnt, &h.isstdcnt, &h.leapcnt, &h.timecnt, &h.typecnt, &h.charcnt})
        *count = quint32(in.be(4));
    if (h.typecnt == 0 || h.charcnt == 0 || (h.isutcnt != 0 && h.isutcnt != h.typecnt)
        || (h.isstdcnt != 0 && h.isstdcnt != h.typecnt))
        return std::nullopt;
    return h;
}

qint64 BlockSize(const Header &h, int timeSize)
{
    return h.timecnt * timeSize + h.timecnt + h.typecnt * 6 + h.charcnt + h.leapcnt * (timeSize + 4) + h.isstdcnt
           + h.isutcnt;
}

std::optional<ZoneFile> ReadBlock(Bytes &in, const Header &h, int timeSize)
{
    if (!in.has(BlockSize(h, timeSize)))
        return std::nullopt;
    ZoneFile file;
    file.transitions.resize(qsizetype(h.timecnt));
    // zic's earliest time ("big bang") is -2^59; times beyond that range are no zone's, and the
    // clock readings worked out from them would overflow.
    constexpr qint64 kFarthest = qint64(1) << 59;
    for (ZoneFile::Transition &t : file.transitions) {
        t.at = in.be(timeSize);
        if (t.at < -kFarthest || t.at > kFarthest)
            return std::nullopt;
    }
    for (ZoneFile::Transition &t : file.transitions) {
        t.type = in.u8();
        if (t.type >= h.typecnt)
            return std::nullopt;
    }
    QList<int> nameIndex;
    for (qint64 i = 0; i < h.typecnt; ++i) {
        ZoneFile::LocalTimeType type;
        type.offset = qint32(in.be(4));
        if (type.offset <= -90000 || type.offset >= 93600)
            return std::nullopt; // more than 25 hours west or 26 east: no zone's, as the format says
        type.isDaylight = in.u8() != 0;
        nameIndex << in.u8();
        file.types << type;
    }
    const QByteArray names = in.take(h.charcnt);
    for (qsizetype i = 0; i < file.types.size(); ++i) {
        if (nameIndex.at(i) >= names.size())
            return std::nullopt;
        file.types[i].abbreviation = QString::fromLatin1(names.constData() + nameIndex.at(i));
    }
    in.skip(h.leapcnt * (timeSize + 4) + h.isstdcnt + h.isutcnt);
    return file;
}

// One change of the local clock: at a moment, from one offset (seconds east) to another.
struct Change
{
    qint64 at = 0;
    qint32 before = 0;
    qint32 after = 0;
    QString afterName;

    qint64 localBefore() const { return at + before; }
    bool operator==(const Change &o) const { return at == o.at && before == o.before && after == o.after; }
};

qint64 YearStart(int year)
{
    return QDate(1970, 1, 1).daysTo(QDate(year, 1, 1)) * 86400;
}

// The changes the footer's daylight rule makes in the years around `year`, after `from`.
QList<Change> FooterChanges(const PosixTimeZone &rule, int year, qint64 from)
{
    QList<Change> changes;
    if (!rule.hasDaylight)
        return changes;
    for (int y = year - 1; y <= year + 1; ++y) {
        const qint64 start = TransitionLocalTime(rule.daylightStart, y) + rule.standardOffset;
        const qint64 end = TransitionLocalTime(rule.daylightEnd, y) + rule.daylightOffset;
        for (const Change &c : {Change{start, -rule.standardOffset, -rule.daylightOffset, rule.daylightName},
                                Change{end, -rule.daylightOffset, -rule.standardOffset, rule.standardName}}) {
            if (c.at > from)
                changes << c;
        }
    }
    std::sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) { return a.at < b.at; });
    return changes;
}

QList<Change> TableChanges(const ZoneFile &file)
{
    QList<Change> changes;
    const ZoneFile::LocalTimeType *before = &file.types.first();
    for (const ZoneFile::Transition &t : file.transitions) {
        const ZoneFile::LocalTimeType &after = file.types.at(t.type);
        if (after.offset != before->offset)
            changes << Change{t.at, before->offset, after.offset, after.abbreviation};
        before = &after;
    }
    return changes;
}

QList<Change> InYear(const QList<Change> &changes, int year)
{
    QList<Change> inYear;
    for (const Change &c : changes) {
        if (c.localBefore() >= YearStart(year) && c.localBefore() < YearStart(year + 1))
            inYear << c;
    }
    return inYear;
}

TIME_ZONE_INFORMATION Standing(qint32 offset, const QString &name)
{
    TIME_ZONE_INFORMATION tzi;
    tzi.Bias = -offset / 60;
    tzi.StandardName = name.left(31);
    return tzi;
}

// The year's changes between two offsets as absolute dates: daylight time is the eastern offset.
std::optional<TIME_ZONE_INFORMATION> FromChanges(const QList<Change> &changes)
{
    qint32 low = changes.first().before, high = low;
    for (const Change &c : changes) {
        for (const qint32 offset : {c.before, c.after}) {
            if (offset != low && offset != high && low != high)
                return std::nullopt; // a third offset
            low = std::min(low, offset);
            high = std::max(high, offset);
        }
    }
    const auto into = [&changes](qint32 offset) {
        return std::find_if(changes.begin(), changes.end(), [offset](const Change &c) { return c.after == offset; });
    };
    const auto daylight = into(high);
    const auto standard = into(low);
    if (daylight == changes.end() || standard == changes.end())
        return std::nullopt; // a change that does not come back
    TIME_ZONE_INFORMATION tzi = Standing(low, standard->afterName);
    tzi.DaylightName = daylight->afterName.left(31);
    tzi.DaylightBias = -(high - low) / 60;
    tzi.DaylightDate = AbsoluteSystemTime(daylight->localBefore());
    tzi.StandardDate = AbsoluteSystemTime(standard->localBefore());
    return tzi;
}

} // namespace

std::optional<ZoneFile> ParseZoneFile(const QByteArray &tzif)
{
    Bytes in(tzif);
    const std::optional<Header> first = ReadHeader(in);
    if (!first)
        return std::nullopt;
    if (first->version == 0)
        return ReadBlock(in, *first, 4);
    if (!in.has(BlockSize(*first, 4)))
        return std::nullopt;
    in.skip(BlockSize(*first, 4));
    const std::optional<Header> second = ReadHeader(in);
    if (!second)
        return std::nullopt;
    std::optional<ZoneFile> file = ReadBlock(in, *second, 8);
    if (!file)
        return std::nullopt;
    const QByteArray rest = tzif.mid(in.pos());
    if (rest.startsWith('\n')) {
        const qsizetype end = rest.indexOf('\n', 1);
        if (end > 0)
            file->footer = QString::fromLatin1(rest.mid(1, end - 1));
    }
    return file;
}

TIME_ZONE_INFORMATION ZoneFileInformation(const ZoneFile &file, int year)
{
    const std::optional<PosixTimeZone> rule = ParsePosixTimeZone(file.footer);
    const qint64 tableEnd =
        file.transitions.isEmpty() ? std::numeric_limits<qint64>::min() : file.transitions.last().at;
    QList<Change> all = TableChanges(file);
    if (rule)
        all << FooterChanges(*rule, year, tableEnd);
    const QList<Change> changes = InYear(all, year);

    // The state at the end of the year: the footer's rule once the table has ended, else the
    // table's last change before the year is over.
    qint32 offset = file.types.first().offset;
    QString name = file.types.first().abbreviation;
    for (const Change &c : all) {
        if (c.localBefore() >= YearStart(year + 1))
            break;
        offset = c.after;
        name = c.afterName;
    }

    if (rule && changes == InYear(FooterChanges(*rule, year, std::numeric_limits<qint64>::min()), year)
        && (rule->hasDaylight || -rule->standardOffset == offset))
        return ToTimeZoneInformation(*rule, year);
    if (changes.isEmpty())
        return Standing(offset, name);
    if (const std::optional<TIME_ZONE_INFORMATION> tzi = FromChanges(changes))
        return *tzi;
    if (rule && tableEnd < YearStart(year + 1))
        return ToTimeZoneInformation(*rule, year);
    return Standing(offset, name);
}
