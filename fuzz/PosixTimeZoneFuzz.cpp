// Feeds arbitrary text to the POSIX time-zone rule reader, and arbitrary bytes to the reader of
// compiled zone files. Besides crashes it stops on a zone whose Windows form breaks its own
// ranges: months 1 to 12, relative weeks 1 to 5, real dates, times within a day, names of at
// most 31 characters.

#include "platform/systime/PosixTimeZone.h"
#include "platform/systime/ZoneFile.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what, const QString &rule)
{
    if (ok)
        return;
    fprintf(stderr, "%s: %s\n", what, rule.toUtf8().constData());
    abort();
}

void checkDate(const SYSTEMTIME &d, const QString &rule);

void checkZone(const TIME_ZONE_INFORMATION &tzi, const QString &rule)
{
    check(tzi.StandardName.size() <= 31 && tzi.DaylightName.size() <= 31, "name length", rule);
    checkDate(tzi.StandardDate, rule);
    checkDate(tzi.DaylightDate, rule);
}

void checkDate(const SYSTEMTIME &d, const QString &rule)
{
    if (d.wMonth == 0)
        return;
    check(d.wMonth <= 12, "month", rule);
    if (d.wYear == 0)
        check(d.wDay >= 1 && d.wDay <= 5 && d.wDayOfWeek <= 6, "relative day", rule);
    else
        check(QDate(d.wYear, d.wMonth, d.wDay).isValid(), "absolute day", rule);
    check(d.wHour <= 23 && d.wMinute <= 59 && d.wSecond <= 59, "time of day", rule);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    constexpr int years[] = {1601, 1970, 2024, 2025, 2100};
    if (const std::optional<ZoneFile> file = ParseZoneFile(bytes)) {
        for (int year : years)
            checkZone(ZoneFileInformation(*file, year), QStringLiteral("a zone file with the rule ") + file->footer);
    }

    const QString rule = QString::fromUtf8(bytes);
    if (const std::optional<PosixTimeZone> zone = ParsePosixTimeZone(rule)) {
        for (int year : years)
            checkZone(ToTimeZoneInformation(*zone, year), rule);
    }
    return 0;
}
