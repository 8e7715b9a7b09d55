#include "chronal/sync/TimeZone.h"

#include "platform/systime/ZoneDatabase.h"
#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/ZoneOverride.h"

#include <QDate>
#include <QFile>

#include <ctime>
#include <iostream>
#include <sstream>

namespace {

// A change of the local clock as the C library sees it: a moment (seconds since 1970 GMT) and the
// offsets east of GMT before and after.
struct Change
{
    qint64 at;
    long before, after;

    bool operator==(const Change &) const = default;
};

long OffsetAt(qint64 at)
{
    const time_t t = time_t(at);
    tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

qint64 YearStart(int year)
{
    return QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

// The changes of the TZ zone whose local time before the change lies in `year`: the zone file's
// table and its footer rule, as the C library reads them.
QList<Change> LibraryChanges(int year)
{
    constexpr qint64 Day = 86400;
    QList<Change> changes;
    for (qint64 day = YearStart(year) - 2 * Day; day < YearStart(year + 1) + 2 * Day; day += Day) {
        const long before = OffsetAt(day);
        if (OffsetAt(day + Day) == before)
            continue;
        qint64 low = day, high = day + Day; // the first second of the new offset lies in (low, high]
        while (high - low > 1) {
            const qint64 middle = low + (high - low) / 2;
            (OffsetAt(middle) == before ? low : high) = middle;
        }
        if (high + before >= YearStart(year) && high + before < YearStart(year + 1))
            changes << Change{high, before, OffsetAt(high)};
    }
    return changes;
}

// The GMT moment of a local date-time of the record on a clock `offset` seconds east of GMT.
qint64 Moment(VbDate local, long offset)
{
    return qRound64((local.serial() - 25569.0) * 86400.0) - offset;
}

// What the zone's record for `year` gets wrong against its file; "" when it agrees. A year the
// Windows form cannot hold (other than none or two changes there and back) is reported in `unheld`.
std::string Disagreement(const TimeZone &zone, const QList<Change> &changes, int year, QStringList &unheld,
                         const QString &name)
{
    std::ostringstream out;
    if (changes.isEmpty()) {
        const long offset = OffsetAt(YearStart(year) + 182 * 86400);
        if (zone.StdBiasGMT() * 60 != offset || zone.DstBeg().Month() != 0)
            out << "offset " << offset << " all year; record " << zone.StdBiasGMT() << " min, daylight month "
                << zone.DstBeg().Month();
        return out.str();
    }
    if (changes.size() != 2 || changes[0].after != changes[1].before || changes[1].after != changes[0].before) {
        unheld << QStringLiteral("%1 %2: %3 changes").arg(name).arg(year).arg(changes.size());
        return std::string();
    }
    const Change &toDaylight = changes[0].after > changes[0].before ? changes[0] : changes[1];
    const Change &toStandard = changes[0].after > changes[0].before ? changes[1] : changes[0];
    const long low = toDaylight.before, high = toDaylight.after;
    const qint64 daylightAt = Moment(zone.DstBeg().EffectiveDate(0), low);
    const qint64 standardAt = Moment(zone.StdBeg().EffectiveDate(0), high);
    if (zone.StdBiasGMT() * 60 != low || zone.DstBiasGMT() * 60 != high || !zone.DstEnabled()
        || daylightAt != toDaylight.at || standardAt != toStandard.at)
        out << "file: " << low << "/" << high << " at " << toDaylight.at << " and " << toStandard.at << "; record "
            << zone.StdBiasGMT() << "/" << zone.DstBiasGMT() << " min at " << daylightAt << " and " << standardAt;
    return out.str();
}

// The POSIX rule on the zone file's last line.
QByteArray Footer(const QString &name)
{
    QFile file(ZoneDatabaseFolder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data = file.readAll();
    data.chop(1);
    return data.mid(data.lastIndexOf('\n') + 1);
}

class ZoneDatabaseTest : public ProgramFolderTest
{
protected:
    FixedClock clock;
    ZoneOverride tz{nullptr};
};

TEST_F(ZoneDatabaseTest, EveryZoneAgreesWithItsFileThisYearAndNext)
{
    const QStringList names = ZoneDatabaseNames();
    if (!names.contains(QStringLiteral("America/New_York")))
        GTEST_SKIP() << "no zone database";
    const int thisYear = QDate::currentDate().year();
    QStringList unheld;
    for (const int year : {thisYear, thisYear + 1}) {
        clock.set(QDate(year, 7, 1), QTime(12, 0));
        for (const QString &name : names) {
            tz.set(name.toLatin1().constData());
            const TimeZone zone;
            const QList<Change> changes = LibraryChanges(year);
            EXPECT_EQ(Disagreement(zone, changes, year, unheld, name), std::string())
                << name.toStdString() << " " << year;
            // Where the footer's daylight rule gives the year's changes, the record keeps its weekday rules.
            const QByteArray footer = Footer(name);
            if (footer.contains(',')) {
                tz.set(footer.constData());
                const bool footerGivesTheYear = LibraryChanges(year) == changes;
                EXPECT_TRUE(!footerGivesTheYear || (zone.DstBeg().Year() == 0 && zone.StdBeg().Year() == 0))
                    << name.toStdString() << " " << year;
            }
        }
    }
    // Zones whose year has more changes than the Windows form holds, for the record.
    for (const QString &line : unheld)
        std::cout << "not held in one year: " << line.toStdString() << "\n";
}

} // namespace
