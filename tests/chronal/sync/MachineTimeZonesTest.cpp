#include "chronal/sync/MachineTimeZones.h"
#include "chronal/sync/Registry.h"
#include "chronal/sync/TimeZone.h"

#include "platform/registry/RegistryStore.h"
#include "platform/systime/TimeZoneInformation.h"
#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/ZoneOverride.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>

namespace {

const QString Zones = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");

class MachineTimeZonesTest : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        RegistryStore::instance().setMachineProvider({}, {}, {});
        ProgramFolderTest::TearDown();
    }

    // A machine hive holding exactly these values (full key -> name -> value).
    void machine(const QMap<QString, QMap<QString, RegValue>> &values)
    {
        RegistryStore::instance().setMachineProvider(
            [values](const QString &key, const QString &name) -> std::optional<RegValue> {
                for (auto k = values.begin(); k != values.end(); ++k)
                    if (k.key().compare(key, Qt::CaseInsensitive) == 0)
                        for (auto v = k->begin(); v != k->end(); ++v)
                            if (v.key().compare(name, Qt::CaseInsensitive) == 0)
                                return v.value();
                return std::nullopt;
            },
            [values](const QString &key) {
                QStringList children;
                const QString prefix = key + QLatin1Char('\\');
                for (auto k = values.begin(); k != values.end(); ++k)
                    if (k.key().startsWith(prefix, Qt::CaseInsensitive)) {
                        const QString child = k.key().mid(prefix.size()).section(QLatin1Char('\\'), 0, 0);
                        if (!children.contains(child))
                            children << child;
                    }
                return children;
            },
            [values](const QString &key) {
                for (auto k = values.begin(); k != values.end(); ++k)
                    if (k.key().compare(key, Qt::CaseInsensitive) == 0)
                        return k->keys();
                return QStringList();
            });
    }

    FixedClock clock{QDateTime(QDate(2026, 7, 1), QTime(12, 0))};
    ZoneOverride tz{nullptr};
};

QByteArray Tzi(qint32 bias, qint32 daylightBias, quint16 stdMonth, quint16 dstMonth)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << bias << qint32(0) << daylightBias;
    out << quint16(0) << stdMonth << quint16(0) << quint16(5) << quint16(3) << quint16(0) << quint16(0) << quint16(0);
    out << quint16(0) << dstMonth << quint16(0) << quint16(5) << quint16(2) << quint16(0) << quint16(0) << quint16(0);
    return bytes;
}

TEST_F(MachineTimeZonesTest, ThePcZoneReadsBackFromTheGeneratedKeys)
{
    tz.set("EST5EDT,M3.2.0,M11.1.0");
    InstallMachineTimeZones(RegistryStore::instance());
    Registry registry;
    EXPECT_EQ(registry.ReadValue(QStringLiteral("TimeZoneKeyName"), QString(),
                                 QString::fromLatin1(TimeZoneInformationKey), HKEY_LOCAL_MACHINE)
                  .toString(),
              QStringLiteral("EST"));
    EXPECT_EQ(registry.ReadValue(QStringLiteral("Display"), QString(), Zones.mid(19) + QStringLiteral("\\EST"),
                                 HKEY_LOCAL_MACHINE)
                  .toString(),
              QStringLiteral("(GMT-05:00) EST Time"));

    TimeZone zone;
    EXPECT_TRUE(zone.DstEnabled());
    TimeZone loaded;
    loaded.LoadFromReg(QStringLiteral("EST"));
    EXPECT_EQ(loaded.Desc(), QStringLiteral("EST Time"));
    EXPECT_EQ(loaded.StdBiasGMT(), -300);
    EXPECT_EQ(loaded.DstBiasGMT(), -240);
    EXPECT_TRUE(loaded.DstEnabled());
    EXPECT_TRUE(loaded.ReadOnly());
    EXPECT_FALSE(loaded.Dirty());
    EXPECT_TRUE(loaded.Equals(zone));

    tz.set("UTC0"); // the view follows a change of the PC's zone
    EXPECT_EQ(registry.ReadValue(QStringLiteral("TimeZoneKeyName"), QString(),
                                 QString::fromLatin1(TimeZoneInformationKey), HKEY_LOCAL_MACHINE)
                  .toString(),
              QStringLiteral("UTC"));
}

VbDate At(int y, int mo, int d, int h)
{
    return VbDate::fromDateTime(QDate(y, mo, d), QTime(h, 0));
}

TEST_F(MachineTimeZonesTest, EveryWindowsZoneOfTheDatabaseIsListedWithItsRule)
{
    InstallMachineTimeZones(RegistryStore::instance());
    const QStringList zones = RegistryStore::instance().subKeys(Zones);
    if (!zones.contains(QStringLiteral("Eastern Standard Time")))
        GTEST_SKIP() << "no zone database";
    struct Case {
        const char *key;
        qint32 standard, daylight;
        VbDate daylightBegins, standardBegins; // 0: no daylight time
    };
    const Case cases[] = {
        {"Eastern Standard Time", -300, -240, At(2026, 3, 8, 2), At(2026, 11, 1, 2)},
        {"India Standard Time", 330, 330, VbDate(), VbDate()},
        {"Nepal Standard Time", 345, 345, VbDate(), VbDate()},
        {"Greenland Standard Time", -120, -60, At(2026, 3, 28, 23), At(2026, 10, 25, 0)},
        {"UTC", 0, 0, VbDate(), VbDate()},
        {"Dateline Standard Time", -720, -720, VbDate(), VbDate()},
        {"Israel Standard Time", 120, 180, At(2026, 3, 27, 2), At(2026, 10, 25, 2)},
        {"Egypt Standard Time", 120, 180, At(2026, 4, 24, 0), At(2026, 10, 30, 0)},
        {"Morocco Standard Time", 0, 60, At(2026, 3, 22, 2), At(2026, 2, 15, 3)},
        {"GMT Standard Time", 0, 60, At(2026, 3, 29, 1), At(2026, 10, 25, 2)},
    };
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        ASSERT_TRUE(zones.contains(key)) << c.key;
        TimeZone zone;
        zone.LoadFromReg(key);
        EXPECT_FALSE(zone.Desc().isEmpty()) << c.key;
        EXPECT_EQ(zone.StdBiasGMT(), c.standard) << c.key;
        EXPECT_EQ(zone.DstBiasGMT(), c.daylight) << c.key;
        const bool daylight = c.daylightBegins.serial() != 0;
        EXPECT_EQ(zone.DstEnabled(), daylight) << c.key;
        if (daylight) {
            EXPECT_EQ(zone.DstBeg().EffectiveDate(0), c.daylightBegins) << c.key;
            EXPECT_EQ(zone.StdBeg().EffectiveDate(0), c.standardBegins) << c.key;
        }
    }
}

TEST_F(MachineTimeZonesTest, ThePcZoneNamedByTzIsItsWindowsZone)
{
    tz.set("America/Detroit");
    InstallMachineTimeZones(RegistryStore::instance());
    if (!RegistryStore::instance().subKeys(Zones).contains(QStringLiteral("Eastern Standard Time")))
        GTEST_SKIP() << "no zone database";
    Registry registry;
    EXPECT_EQ(registry.ReadValue(QStringLiteral("TimeZoneKeyName"), QString(),
                                 QString::fromLatin1(TimeZoneInformationKey), HKEY_LOCAL_MACHINE)
                  .toString(),
              QStringLiteral("Eastern Standard Time"));
    const TimeZone pc;
    EXPECT_EQ(pc.Desc(), QStringLiteral("Eastern Standard Time"));
    EXPECT_EQ(pc.StdBiasGMT(), -300);
    EXPECT_EQ(pc.DstBiasGMT(), -240);
    TimeZone listed;
    listed.LoadFromReg(QStringLiteral("Eastern Standard Time"));
    EXPECT_TRUE(listed.Active());
}

TEST_F(MachineTimeZonesTest, LoadFromRegTakesDisplayIndexMapIdAndTzi)
{
    machine({{Zones + QStringLiteral("\\W. Europe Standard Time"),
              {{QStringLiteral("Display"), RegValue::fromString(QStringLiteral("(GMT+01:00) Amsterdam"))},
               {QStringLiteral("Index"), RegValue::fromDword(110)},
               {QStringLiteral("MapID"), RegValue::fromString(QStringLiteral("-1,1"))},
               {QStringLiteral("TZI"), RegValue::fromBinary(Tzi(-60, -60, 10, 3))}}},
             {Zones + QStringLiteral("\\GMT Standard Time"),
              {{QStringLiteral("Display"), RegValue::fromString(QStringLiteral("No bracket"))},
               {QStringLiteral("TZI"), RegValue::fromBinary(Tzi(60, -60, 10, 3))}}},
             {QStringLiteral("HKEY_LOCAL_MACHINE\\") + QString::fromLatin1(TimeZoneInformationKey),
              {{QStringLiteral("DisableAutoDaylightTimeSet"), RegValue::fromDword(1)}}}});
    TimeZone zone;
    zone.LoadFromReg(QStringLiteral("W. Europe Standard Time"));
    EXPECT_EQ(zone.Name(), QStringLiteral("W. Europe Time"));
    EXPECT_EQ(zone.Desc(), QStringLiteral("Amsterdam"));
    EXPECT_EQ(zone.Index(), 110);
    EXPECT_EQ(zone.MapId(), QStringLiteral("-1,1"));
    EXPECT_EQ(zone.StdBiasGMT(), 60);
    EXPECT_EQ(zone.DstBiasGMT(), 120);
    EXPECT_TRUE(zone.DstEnabled());
    EXPECT_EQ(zone.DstBeg().EffectiveDate(0), VbDate::fromDateTime(QDate(2026, 3, 29), QTime(2, 0)));

    TimeZone gmtLike;
    gmtLike.LoadFromReg(QStringLiteral("GMT Standard Time"));
    EXPECT_EQ(gmtLike.Desc(), QStringLiteral("o bracket"));
    EXPECT_EQ(gmtLike.DstBiasGMT(), 0);
    EXPECT_FALSE(gmtLike.DstEnabled());

    TimeZone missing;
    missing.LoadFromReg(QStringLiteral("Nowhere Standard Time"));
    EXPECT_EQ(missing.Desc(), QStringLiteral("Nowhere Time"));
    EXPECT_EQ(missing.StdBiasGMT(), 0);
    EXPECT_FALSE(missing.DstEnabled());

    EXPECT_FALSE(TimeZone().DstEnabled()); // automatic daylight time switched off
    tz.set("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_FALSE(TimeZone().DstEnabled());
}

} // namespace
