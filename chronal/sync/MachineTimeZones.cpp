#include "chronal/sync/MachineTimeZones.h"

#include "chronal/sync/TimeZone.h"

#include "platform/registry/RegistryStore.h"
#include "platform/systime/TimeZoneInformation.h"
#include "platform/systime/ZoneDatabase.h"
#include "platform/vb/Clock.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QMutex>
#include <QTimeZone>

#include <map>

namespace {

const QString MachineRoot = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString ZonesKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");

struct Node
{
    QString name;
    std::vector<std::pair<QString, RegValue>> values;
    std::map<QString, QString> children; // lower-case name -> stored name
};

using Tree = QHash<QString, Node>; // lower-case full key -> node

void AddKey(Tree &tree, const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('\\'));
    QString path;
    for (const QString &part : parts) {
        const QString parent = path;
        path = path.isEmpty() ? part : path + QLatin1Char('\\') + part;
        Node &node = tree[path.toLower()];
        node.name = part;
        if (!parent.isEmpty())
            tree[parent.toLower()].children[part.toLower()] = part;
    }
}

void SetValue(Tree &tree, const QString &key, const QString &name, const RegValue &value)
{
    AddKey(tree, key);
    tree[key.toLower()].values.emplace_back(name, value);
}

void PutSystemTime(QDataStream &out, const SYSTEMTIME &st)
{
    out << st.wYear << st.wMonth << st.wDayOfWeek << st.wDay << st.wHour << st.wMinute << st.wSecond
        << st.wMilliseconds;
}

QByteArray SystemTimeBytes(const SYSTEMTIME &st)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    PutSystemTime(out, st);
    return bytes;
}

QByteArray TziBytes(const TIME_ZONE_INFORMATION &tzi)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << tzi.Bias << tzi.StandardBias << tzi.DaylightBias;
    PutSystemTime(out, tzi.StandardDate);
    PutSystemTime(out, tzi.DaylightDate);
    return bytes;
}

void AddZone(Tree &tree, const QString &keyName, const TIME_ZONE_INFORMATION &tzi, const QString &description)
{
    const QString key = MachineRoot + QLatin1Char('\\') + ZonesKey + QLatin1Char('\\') + keyName;
    const QString std = tzi.StandardName.isEmpty() ? keyName : tzi.StandardName;
    SetValue(tree, key, QStringLiteral("Display"),
             RegValue::fromString(QStringLiteral("(") + TimeZone::DispBias(-(tzi.Bias + tzi.StandardBias), QStringLiteral("GMT"))
                                  + QStringLiteral(") ") + description));
    SetValue(tree, key, QStringLiteral("Dlt"), RegValue::fromString(tzi.DaylightName.isEmpty() ? std : tzi.DaylightName));
    SetValue(tree, key, QStringLiteral("Std"), RegValue::fromString(std));
    SetValue(tree, key, QStringLiteral("TZI"), RegValue::fromBinary(TziBytes(tzi)));
}

// One key per Windows zone of the system's database, each with the rule of the database zone
// that stands for it in `year`.
Tree DatabaseZones(int year)
{
    Tree t;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    std::map<QString, QString> windowsZones; // Windows zone -> the first database zone of it
    for (const QString &name : ZoneDatabaseNames()) {
        const QString windowsZone = WindowsZoneOf(name);
        if (!windowsZone.isEmpty())
            windowsZones.try_emplace(windowsZone, name);
    }
    for (const auto &[windowsZone, first] : windowsZones) {
        QString zone = ZoneOfWindowsZone(windowsZone);
        if (zone.isEmpty())
            zone = first;
        const std::optional<TIME_ZONE_INFORMATION> tzi = ZoneInformation(zone, year);
        if (!tzi)
            continue;
        QString description =
            QTimeZone(zone.toLatin1()).displayName(QTimeZone::GenericTime, QTimeZone::LongName, english);
        if (description.isEmpty())
            description = zone;
        AddZone(t, windowsZone, *tzi, description);
    }
    return t;
}

// The database's keys for the program clock's year, built once a year.
Tree DatabaseZonesOfTheYear(int year)
{
    static QMutex mutex;
    static int builtFor = 0;
    static Tree tree;
    QMutexLocker lock(&mutex);
    if (builtFor != year) {
        tree = DatabaseZones(year);
        builtFor = year;
    }
    return tree;
}

Tree BuildTree(const TIME_ZONE_INFORMATION &tzi, bool valid, int year)
{
    Tree tree = DatabaseZonesOfTheYear(year);
    const QString info = MachineRoot + QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\TimeZoneInformation");
    AddKey(tree, info);
    if (!valid)
        return tree;
    const QString keyName = tzi.StandardName.isEmpty() ? QStringLiteral("Local Standard Time") : tzi.StandardName;
    if (!tree.contains((MachineRoot + QLatin1Char('\\') + ZonesKey + QLatin1Char('\\') + keyName).toLower())) {
        AddZone(tree, keyName, tzi, TimeZone::RawNameOf(keyName) + QStringLiteral(" Time"));
    }
    SetValue(tree, info, QStringLiteral("Bias"), RegValue::fromDword(quint32(tzi.Bias)));
    SetValue(tree, info, QStringLiteral("StandardName"), RegValue::fromString(tzi.StandardName));
    SetValue(tree, info, QStringLiteral("StandardBias"), RegValue::fromDword(quint32(tzi.StandardBias)));
    SetValue(tree, info, QStringLiteral("StandardStart"), RegValue::fromBinary(SystemTimeBytes(tzi.StandardDate)));
    SetValue(tree, info, QStringLiteral("DaylightName"), RegValue::fromString(tzi.DaylightName));
    SetValue(tree, info, QStringLiteral("DaylightBias"), RegValue::fromDword(quint32(tzi.DaylightBias)));
    SetValue(tree, info, QStringLiteral("DaylightStart"), RegValue::fromBinary(SystemTimeBytes(tzi.DaylightDate)));
    SetValue(tree, info, QStringLiteral("TimeZoneKeyName"), RegValue::fromString(keyName));
    return tree;
}

// The tree for the PC's zone of the moment and the program clock's year.
std::shared_ptr<const Tree> CurrentTree()
{
    static QMutex mutex;
    static TIME_ZONE_INFORMATION builtZone;
    static bool builtValid = false;
    static int builtYear = 0;
    static std::shared_ptr<const Tree> tree;
    TIME_ZONE_INFORMATION tzi;
    const bool valid = GetTimeZoneInformation(tzi) != TIME_ZONE_ID_INVALID;
    const int year = Clock::current().now().date().year();
    {
        QMutexLocker lock(&mutex);
        if (tree && tzi == builtZone && valid == builtValid && year == builtYear)
            return tree;
    }
    // Built outside the lock: nothing here may wait on it.
    auto built = std::make_shared<const Tree>(BuildTree(tzi, valid, year));
    QMutexLocker lock(&mutex);
    tree = built;
    builtZone = tzi;
    builtValid = valid;
    builtYear = year;
    return tree;
}

} // namespace

void InstallMachineTimeZones(RegistryStore &store)
{
    store.setMachineProvider(
        [](const QString &key, const QString &name) -> std::optional<RegValue> {
            const auto tree = CurrentTree();
            const auto node = tree->constFind(key.toLower());
            if (node == tree->constEnd())
                return std::nullopt;
            for (const auto &[valueName, value] : node->values) {
                if (valueName.compare(name, Qt::CaseInsensitive) == 0)
                    return value;
            }
            return std::nullopt;
        },
        [](const QString &key) {
            const auto tree = CurrentTree();
            QStringList names;
            const auto node = tree->constFind(key.toLower());
            if (node != tree->constEnd()) {
                for (const auto &[lower, name] : node->children)
                    names << name;
            }
            return names;
        },
        [](const QString &key) {
            const auto tree = CurrentTree();
            QStringList names;
            const auto node = tree->constFind(key.toLower());
            if (node != tree->constEnd()) {
                for (const auto &[name, value] : node->values)
                    names << name;
            }
            return names;
        });
}
