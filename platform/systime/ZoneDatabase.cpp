#include "platform/systime/ZoneDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <string>

namespace {

icu::UnicodeString ToIcu(const QString &text)
{
    return icu::UnicodeString::fromUTF8(text.toStdString());
}

QString FromIcu(const icu::UnicodeString &text)
{
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

bool IsZoneName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return std::none_of(parts.begin(), parts.end(), [](const QString &p) {
        return p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..");
    });
}

bool IsZoneFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "TZif";
}

} // namespace

QString ZoneDatabaseFolder()
{
    return QStringLiteral("/usr/share/zoneinfo");
}

QStringList ZoneDatabaseNames()
{
    const QDir folder(ZoneDatabaseFolder());
    QStringList names;
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = folder.relativeFilePath(it.next());
        const QString top = name.section(QLatin1Char('/'), 0, 0);
        if (top == QLatin1String("posix") || top == QLatin1String("right") || name == QLatin1String("localtime")
            || name == QLatin1String("posixrules"))
            continue;
        if (IsZoneFile(it.filePath()))
            names << name;
    }
    names.sort();
    return names;
}

std::optional<ZoneFile> ReadZoneFile(const QString &name)
{
    if (!IsZoneName(name))
        return std::nullopt;
    QFile file(ZoneDatabaseFolder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseZoneFile(file.readAll());
}

QString ZoneNameOfPath(const QString &path)
{
    const QFileInfo info(path);
    const QString prefix = ZoneDatabaseFolder() + QLatin1Char('/');
    // The link's own target names the zone ("America/Godthab", not the Nuuk it links to); a chain
    // of links is followed to its end.
    for (const QString &target : {info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath(),
                                  info.canonicalFilePath()}) {
        const QString name = target.mid(prefix.size());
        if (target.startsWith(prefix) && IsZoneName(name) && IsZoneFile(target))
            return name;
    }
    return QString();
}

QString WindowsZoneOf(const QString &name)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString windowsZone;
    icu::TimeZone::getWindowsID(ToIcu(name), windowsZone, status);
    return U_SUCCESS(status) ? FromIcu(windowsZone) : QString();
}

QString ZoneOfWindowsZone(const QString &windowsZone)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString zone;
    icu::TimeZone::getIDForWindowsID(ToIcu(windowsZone), nullptr, zone, status);
    if (U_FAILURE(status) || zone.isEmpty())
        return QString();
    // ICU names zones by their oldest names ("Asia/Calcutta"); a database without those links has
    // the zone under another of its names.
    const int32_t count = icu::TimeZone::countEquivalentIDs(zone);
    for (int32_t i = -1; i < count; ++i) {
        const QString name = FromIcu(i < 0 ? zone : icu::TimeZone::getEquivalentID(zone, i));
        if (IsZoneName(name) && IsZoneFile(ZoneDatabaseFolder() + QLatin1Char('/') + name))
            return name;
    }
    return QString();
}

void NameAsWindows(TIME_ZONE_INFORMATION &tzi, const QString &name)
{
    const QString windowsZone = WindowsZoneOf(name);
    if (windowsZone.isEmpty())
        return;
    tzi.StandardName = windowsZone.left(31);
    QString daylightName = windowsZone;
    daylightName.replace(QStringLiteral(" Standard Time"), QStringLiteral(" Daylight Time"));
    tzi.DaylightName = daylightName.left(31);
}

std::optional<TIME_ZONE_INFORMATION> ZoneInformation(const QString &name, int year)
{
    const std::optional<ZoneFile> file = ReadZoneFile(name);
    if (!file)
        return std::nullopt;
    TIME_ZONE_INFORMATION tzi = ZoneFileInformation(*file, year);
    NameAsWindows(tzi, name);
    return tzi;
}
