#include "platform/systime/TimeZoneInformation.h"

#include "platform/systime/PosixTimeZone.h"
#include "platform/systime/ZoneDatabase.h"
#include "platform/vb/Clock.h"

#include <QDateTime>
#include <QFile>

namespace {

const QString MachineLocalTime = QStringLiteral("/etc/localtime");

QString &LocalTimeFile()
{
    static QString path;
    return path;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The PC's zone: a zone file with the database name it has (if any), or a POSIX rule.
struct LocalZone
{
    std::optional<ZoneFile> file;
    QString name;
    std::optional<PosixTimeZone> rule;
};

LocalZone FromFile(const QString &path, QString name)
{
    const QByteArray data = ReadAll(path);
    if (name.isEmpty())
        name = ZoneNameOfPath(path);
    if (name.isEmpty() && path == MachineLocalTime) {
        // A copied /etc/localtime: /etc/timezone names it when that zone's file is the same.
        const QString named = QString::fromLatin1(ReadAll(QStringLiteral("/etc/timezone"))).trimmed();
        if (!named.isEmpty() && ReadZoneFile(named) && ReadAll(ZoneDatabaseFolder() + QLatin1Char('/') + named) == data)
            name = named;
    }
    return LocalZone{ParseZoneFile(data), name, std::nullopt};
}

LocalZone ReadLocalZone()
{
    if (!qEnvironmentVariableIsSet("TZ"))
        return FromFile(LocalTimeFile().isEmpty() ? MachineLocalTime : LocalTimeFile(), QString());
    QString tz = qEnvironmentVariable("TZ");
    if (tz.startsWith(QLatin1Char(':')))
        tz.remove(0, 1);
    if (tz.isEmpty())
        return LocalZone{std::nullopt, QString(), ParsePosixTimeZone(QStringLiteral("UTC0"))};
    if (tz.startsWith(QLatin1Char('/')))
        return FromFile(tz, QString());
    if (ReadZoneFile(tz))
        return FromFile(ZoneDatabaseFolder() + QLatin1Char('/') + tz, tz);
    return LocalZone{std::nullopt, QString(), ParsePosixTimeZone(tz)};
}

// The moment (seconds since 1970 GMT) a Windows date of `year` names on a clock `bias` minutes
// west of GMT.
qint64 WindowsMoment(const SYSTEMTIME &st, int year, qint32 bias)
{
    const QDate date = st.wYear != 0 ? QDate(st.wYear, st.wMonth, st.wDay)
                                     : WeekdayInMonth(year, st.wMonth, st.wDay, st.wDayOfWeek);
    return QDate(1970, 1, 1).daysTo(date) * 86400 + st.wHour * 3600 + st.wMinute * 60 + st.wSecond
           + qint64(bias) * 60;
}

} // namespace

void setLocalTimeFile(const QString &path)
{
    LocalTimeFile() = path;
}

bool DaylightTimeAt(const TIME_ZONE_INFORMATION &tzi, qint64 at, int year)
{
    if (tzi.DaylightDate.wMonth == 0 || tzi.StandardDate.wMonth == 0)
        return false;
    const qint64 daylightStart = WindowsMoment(tzi.DaylightDate, year, tzi.Bias);
    const qint64 standardStart = WindowsMoment(tzi.StandardDate, year, tzi.Bias + tzi.DaylightBias);
    if (daylightStart < standardStart)
        return daylightStart <= at && at < standardStart;
    return at >= daylightStart || at < standardStart;
}

quint32 GetTimeZoneInformation(TIME_ZONE_INFORMATION &info)
{
    info = TIME_ZONE_INFORMATION();
    const QDateTime now = Clock::current().now();
    const int year = now.date().year();
    const LocalZone zone = ReadLocalZone();
    if (zone.file) {
        info = ZoneFileInformation(*zone.file, year);
        if (!zone.name.isEmpty())
            NameAsWindows(info, zone.name);
    } else if (zone.rule) {
        info = ToTimeZoneInformation(*zone.rule, year);
    } else {
        return TIME_ZONE_ID_INVALID;
    }
    if (info.DaylightDate.wMonth == 0 || info.StandardDate.wMonth == 0)
        return TIME_ZONE_ID_UNKNOWN;
    return DaylightTimeAt(info, now.toSecsSinceEpoch(), year) ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

bool SetTimeZoneInformation(const TIME_ZONE_INFORMATION &)
{
    return false;
}
