#include "platform/systime/TimeZoneInformation.h"

#include "platform/systime/PosixTimeZone.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QTimeZone>

namespace {

QString &RuleOverride()
{
    static QString rule;
    return rule;
}

QString &LocalTimeFile()
{
    static QString path;
    return path;
}

QString MachineRule()
{
    QFile file(LocalTimeFile().isEmpty() ? QStringLiteral("/etc/localtime") : LocalTimeFile());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return TzifFooterRule(file.readAll());
}

} // namespace

QString LocalZoneRule()
{
    return RuleOverride().isEmpty() ? MachineRule() : RuleOverride();
}

QString IanaZoneRule(const QByteArray &ianaId)
{
    if (ianaId.isEmpty() || ianaId.contains("..") || ianaId.startsWith('/'))
        return QString();
    QFile file(QStringLiteral("/usr/share/zoneinfo/") + QString::fromLatin1(ianaId));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return TzifFooterRule(file.readAll());
}

void setLocalZoneRule(const QString &posixRule)
{
    RuleOverride() = posixRule;
}

void setLocalTimeFile(const QString &path)
{
    LocalTimeFile() = path;
}

quint32 GetTimeZoneInformation(TIME_ZONE_INFORMATION &info)
{
    info = TIME_ZONE_INFORMATION();
    const bool machine = RuleOverride().isEmpty();
    const std::optional<PosixTimeZone> zone = ParsePosixTimeZone(machine ? MachineRule() : RuleOverride());
    if (!zone)
        return TIME_ZONE_ID_INVALID;
    info = ToTimeZoneInformation(*zone, QDate::currentDate().year());
    if (machine) {
        const QTimeZone system = QTimeZone::systemTimeZone();
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QString standard = system.displayName(QTimeZone::StandardTime, QTimeZone::LongName, english);
        if (system.isValid() && !standard.isEmpty())
            info.StandardName = standard.left(31);
        if (zone->hasDaylight) {
            const QString daylight = system.displayName(QTimeZone::DaylightTime, QTimeZone::LongName, english);
            if (system.isValid() && !daylight.isEmpty())
                info.DaylightName = daylight.left(31);
        }
    }
    if (!zone->hasDaylight)
        return TIME_ZONE_ID_UNKNOWN;
    if (machine)
        return QTimeZone::systemTimeZone().isDaylightTime(QDateTime::currentDateTimeUtc()) ? TIME_ZONE_ID_DAYLIGHT
                                                                                           : TIME_ZONE_ID_STANDARD;
    return TIME_ZONE_ID_STANDARD;
}

bool SetTimeZoneInformation(const TIME_ZONE_INFORMATION &)
{
    return false;
}
