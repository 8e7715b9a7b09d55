#include "chronal/sync/MachineTimeZones.h"
#include "chronal/sync/Registry.h"
#include "chronal/sync/TimeZone.h"

#include "platform/registry/RegistryStore.h"
#include "platform/systime/TimeZoneInformation.h"
#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"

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
        setLocalZoneRule(QString());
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
    setLocalZoneRule(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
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

    setLocalZoneRule(QStringLiteral("UTC0")); // the view follows a change of the PC's zone
    EXPECT_EQ(registry.ReadValue(QStringLiteral("TimeZoneKeyName"), QString(),
                                 QString::fromLatin1(TimeZoneInformationKey), HKEY_LOCAL_MACHINE)
                  .toString(),
              QStringLiteral("UTC"));
}

TEST_F(MachineTimeZonesTest, ZonesOfTheDatabaseAreListed)
{
    InstallMachineTimeZones(RegistryStore::instance());
    const QStringList zones = RegistryStore::instance().subKeys(Zones);
    if (!zones.contains(QStringLiteral("Eastern Standard Time")))
        GTEST_SKIP() << "no zone database";
    TimeZone eastern;
    eastern.LoadFromReg(QStringLiteral("Eastern Standard Time"));
    EXPECT_EQ(eastern.RawName(), QStringLiteral("Eastern"));
    EXPECT_EQ(eastern.StdBiasGMT(), -300);
    EXPECT_EQ(eastern.DstBiasGMT(), -240);
    EXPECT_EQ(eastern.DstBeg().Month(), 3);
    EXPECT_EQ(eastern.StdBeg().Month(), 11);
    EXPECT_FALSE(eastern.Desc().isEmpty());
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
    setLocalZoneRule(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    EXPECT_FALSE(TimeZone().DstEnabled());
}

} // namespace
