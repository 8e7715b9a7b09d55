#include "chronal/sync/TimeZone.h"

#include "chronal/sync/Global.h"
#include "chronal/sync/Registry.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/registry/RegistryStore.h"
#include "platform/systime/SystemTimeZone.h"
#include "platform/systime/TimeZoneInformation.h"
#include "platform/vb/Vb.h"
#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/ZoneOverride.h"

#include <QTreeWidget>

namespace {

// The PC's zone comes from a POSIX rule the test sets as TZ.
class TimeZoneTest : public ProgramFolderTest
{
protected:
    void pcZone(const QString &rule) { tz.set(rule.toLatin1().constData()); }

    ZoneOverride tz{nullptr};

    FixedClock clock{QDateTime(QDate(2026, 7, 1), QTime(12, 0))};
    LocaleOverride us{QStringLiteral("en_US")};
};

VbDate At(int y, int mo, int d, int h, int mi = 0, int s = 0)
{
    return VbDate::fromDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

constexpr double OneSecond = 1.0 / 86400.0;

TEST_F(TimeZoneTest, NorthernZoneFromThePosixRule)
{
    pcZone(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    const TimeZone zone;
    EXPECT_EQ(zone.StdBiasGMT(), -300);
    EXPECT_EQ(zone.DstBiasGMT(), -240);
    EXPECT_TRUE(zone.DstEnabled());
    EXPECT_TRUE(zone.DstAvailable());
    EXPECT_EQ(zone.DstBeg().EffectiveDate(0), At(2026, 3, 8, 2));
    EXPECT_EQ(zone.StdBeg().EffectiveDate(0), At(2026, 11, 1, 2));
    EXPECT_FALSE(zone.Dirty());
    EXPECT_EQ(zone.SntpServer(), TimeZone::DefaultSntpServer());

    EXPECT_FALSE(zone.DstActive(At(2026, 3, 8, 2)));
    EXPECT_TRUE(zone.DstActive(At(2026, 3, 8, 2) + OneSecond));
    EXPECT_TRUE(zone.DstActive(At(2026, 11, 1, 2) - OneSecond));
    EXPECT_FALSE(zone.DstActive(At(2026, 11, 1, 2)));
    EXPECT_TRUE(zone.StdActive(At(2026, 1, 15, 12)));
    EXPECT_EQ(zone.BiasGMT(At(2026, 1, 15, 12)), -300);
    EXPECT_EQ(zone.BiasGMT(), -240); // 1 July
}

TEST_F(TimeZoneTest, SouthernZoneCountsBothTransitionsAsDaylightTime)
{
    pcZone(QStringLiteral("AEST-10AEDT,M10.1.0,M4.1.0/3"));
    const TimeZone zone;
    EXPECT_EQ(zone.StdBiasGMT(), 600);
    EXPECT_EQ(zone.DstBiasGMT(), 660);
    EXPECT_EQ(zone.DstBeg().EffectiveDate(0), At(2026, 10, 4, 2));
    EXPECT_EQ(zone.StdBeg().EffectiveDate(0), At(2026, 4, 5, 3));
    EXPECT_TRUE(zone.DstActive(At(2026, 10, 4, 2)));
    EXPECT_TRUE(zone.DstActive(At(2026, 4, 5, 3)));
    EXPECT_FALSE(zone.DstActive(At(2026, 4, 5, 3) + OneSecond));
    EXPECT_FALSE(zone.DstActive(At(2026, 10, 4, 2) - OneSecond));
    EXPECT_TRUE(zone.DstActive(At(2026, 1, 1, 0)));
    EXPECT_FALSE(zone.DstActive()); // 1 July
}

TEST_F(TimeZoneTest, ZoneWithoutDaylightTime)
{
    pcZone(QStringLiteral("UTC0"));
    const TimeZone zone;
    EXPECT_EQ(zone.StdBiasGMT(), 0);
    EXPECT_EQ(zone.DstBiasGMT(), 0);
    EXPECT_FALSE(zone.DstActive(At(2026, 7, 1, 0)));
    EXPECT_TRUE(zone.StdActive());
    EXPECT_FALSE(zone.DstAvailable());
    EXPECT_FALSE(zone.DstEnabled());
    EXPECT_EQ(zone.Name(), QStringLiteral("UTC Time"));
    EXPECT_EQ(zone.Display(0), QStringLiteral("Time Zone Name: UTC Time\r\n"
                                              "Description: UTC\r\n"
                                              "Standard Time Bias/Offset: GMT+00:00 (Current Local Time+00:00)\r\n"
                                              "Daylight Saving Time Enabled: Yes\r\n"
                                              "Daylight Time Bias/Offset: GMT+00:00 (Current Local Time+00:00)\r\n"
                                              "    Daylight Saving Time in Effect: No\r\n"));
}

TEST_F(TimeZoneTest, DisplayDescribesTheZoneAndItsTransitions)
{
    pcZone(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    TimeZone zone;
    zone.setDesc(QStringLiteral("Eastern & Central"));
    const QString expected = QStringLiteral(
        "Time Zone Name: EST Time\r\n"
        "Description: Eastern && Central\r\n"
        "Standard Time Bias/Offset: GMT-05:00 (Current Local Time-01:00)\r\n"
        "Daylight Saving Time Enabled: Yes\r\n"
        "Daylight Time Bias/Offset: GMT-04:00 (Current Local Time+00:00)\r\n"
        "    Daylight Saving Time in Effect: Yes\r\n"
        "    Daylight Saving Time Began: Second Sunday of March at 2:00:00 AM\r\n"
        "    Daylight Saving Time Ends: First Sunday of November at 2:00:00 AM\r\n");
    EXPECT_EQ(zone.Display(1), expected);

    clock.set(QDate(2026, 2, 1), QTime(12, 0));
    EXPECT_TRUE(zone.Display(0).endsWith(QStringLiteral(
        "    Daylight Saving Time Begins: Second Sunday of March at 2:00:00 AM\r\n"
        "    Daylight Saving Time Ends: First Sunday of November at 2:00:00 AM\r\n")));
    clock.set(QDate(2026, 12, 1), QTime(12, 0));
    EXPECT_TRUE(zone.Display(0).endsWith(QStringLiteral(
        "    Daylight Saving Time Began: Second Sunday of March at 2:00:00 AM\r\n"
        "    Daylight Saving Time Ended: First Sunday of November at 2:00:00 AM\r\n")));

    pcZone(QStringLiteral("AEST-10AEDT,M10.1.0,M4.1.0/3"));
    clock.set(QDate(2026, 7, 1), QTime(12, 0));
    const TimeZone south;
    EXPECT_TRUE(south.Display(0).endsWith(QStringLiteral(
        "    Standard Time Began: First Sunday of April at 3:00:00 AM\r\n"
        "    Standard Time Ends: First Sunday of October at 2:00:00 AM\r\n")));
}

TEST_F(TimeZoneTest, BiasTextsAndOneLineDescriptions)
{
    EXPECT_EQ(TimeZone::DispBias(-300, QStringLiteral("GMT")), QStringLiteral("GMT-05:00"));
    EXPECT_EQ(TimeZone::DispBias(-210, QString()), QStringLiteral("-03:30"));
    EXPECT_EQ(TimeZone::DispBias(0, QStringLiteral("GMT")), QStringLiteral("GMT+00:00"));
    EXPECT_EQ(TimeZone::DispBias(345, QString()), QStringLiteral("+05:45"));

    pcZone(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    TimeZone zone;
    zone.setName(QStringLiteral("Eastern Standard Time"));
    zone.setDesc(QStringLiteral("US & Canada"));
    EXPECT_EQ(zone.RawName(), QStringLiteral("Eastern"));
    EXPECT_EQ(zone.DstName(), QStringLiteral("Eastern Daylight Time"));
    EXPECT_EQ(zone.DispZoneShort(1), QStringLiteral("GMT-05:00/GMT-04:00 Eastern Time"));
    EXPECT_EQ(zone.DispZoneShort(0), QStringLiteral("US & Canada (GMT-05:00/GMT-04:00)"));
    EXPECT_EQ(zone.DispZoneLong(0), QStringLiteral("US & Canada - Eastern Time (GMT-05:00 / GMT-04:00)"));
    EXPECT_EQ(zone.DispZoneLong(1), QStringLiteral("GMT-05:00 / GMT-04:00 Eastern Time - US & Canada"));
    zone.setReadOnly(true);
    zone.setDeleted(true);
    EXPECT_FALSE(zone.Deleted());
    EXPECT_TRUE(zone.Hidden());
    EXPECT_TRUE(zone.DispZoneShort(2).endsWith(QStringLiteral(" (DISABLED)")));
    EXPECT_TRUE(zone.DispZoneLong(2).endsWith(QStringLiteral(") (DISABLED)")));
}

TEST_F(TimeZoneTest, NameNormalisationRemovesTheZoneWords)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Eastern Standard Time"), QStringLiteral("Eastern")},
        {QStringLiteral("  GMT Daylight Time  "), QStringLiteral("GMT")},
        {QStringLiteral("W. Europe  Standard   Time"), QStringLiteral("W. Europe")},
        {QStringLiteral("time"), QStringLiteral("time")},
    };
    for (const auto &[text, raw] : cases) {
        TimeZone zone;
        zone.setName(text);
        EXPECT_EQ(zone.RawName(), raw) << text.toStdString();
        EXPECT_TRUE(zone.Dirty());
    }
}

TEST_F(TimeZoneTest, LocalClockAndOffsetsFromTheLocalZone)
{
    pcZone(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    TimeZone zone;
    zone.setStdBiasLocal(120);
    EXPECT_EQ(zone.StdBiasLocal(), 120);
    EXPECT_EQ(zone.StdBiasGMT(), -120);
    EXPECT_EQ(zone.BiasLocal(), 0); // in July both use the unchanged daylight offset
    const VbDate gmt = At(2026, 7, 1, 2, 30);
    EXPECT_EQ(zone.DateTimeLocal(gmt), gmt - 240.0 / 1440.0);
    EXPECT_EQ(zone.DateLocal(gmt), VbDate::fromDate(QDate(2026, 6, 30)));
    EXPECT_EQ(zone.DateLocal(VbDate()), zone.DateTimeLocal(VbDate()).dateOnly());
    const VbDate time = zone.TimeLocal(VbDate(1.0 / 24.0)); // 1:00 GMT is 21:00 the day before
    EXPECT_NEAR(time.serial(), 1.0 / 24.0 - 4.0 / 24.0, 1e-9);
}

TEST_F(TimeZoneTest, SerializeReadsBackEveryField)
{
    pcZone(QStringLiteral("AEST-10AEDT,M10.1.0,M4.1.0/3"));
    TimeZone zone;
    zone.setName(QStringLiteral("AUS Eastern Standard Time"));
    zone.setDesc(QStringLiteral("Canberra, Melbourne, Sydney"));
    zone.setMapId(QStringLiteral("12,13"));
    zone.setIndex(255);
    zone.setHidden(true);
    zone.setOrigActive(true);
    zone.setSntpServer(QStringLiteral("au.pool.ntp.org"));
    pcZone(QStringLiteral("UTC0"));
    TimeZone copy;
    copy.setSerialize(0, zone.Serialize(0));
    EXPECT_EQ(copy.Serialize(0), zone.Serialize(0));
    EXPECT_EQ(copy.DstBeg().EffectiveDate(0), zone.DstBeg().EffectiveDate(0));
    EXPECT_EQ(copy.Clone()->Serialize(2), zone.Serialize(2));

    TimeZone fromCommas;
    EXPECT_THROW(fromCommas.setSerialize(1, zone.Serialize(1)), VbError); // the comma in Desc shifts fields

    const auto error = [](const QString &text) {
        TimeZone z;
        try {
            z.setSerialize(0, text);
        } catch (const VbError &e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(error(QString()), ErrEmptySerialJob);
    EXPECT_EQ(error(QStringLiteral("0\tA")), ErrTooFewFields);
    EXPECT_EQ(error(QStringLiteral("1") + QString(28, QLatin1Char('\t'))), ErrBadLayoutVersion);
}

TEST_F(TimeZoneTest, CommitWritesTheZoneThatLoadFromRegReadsBack)
{
    pcZone(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    TimeZone zone; // its rules: DST from the second Sunday of March, standard time from the first of November
    zone.setName(QStringLiteral("Nowhere Standard Time"));
    zone.setDesc(QStringLiteral("Nowhere Land"));
    zone.setStdBiasGMT(-210);
    zone.setDstBiasGMT(-150);
    zone.setMapId(QStringLiteral("7,8"));
    zone.setIndex(42);
    zone.Commit();
    EXPECT_FALSE(zone.Dirty());
    EXPECT_EQ(zone.PrevName(), QStringLiteral("Nowhere"));

    const QString zones = TimeZone().TimeZoneRegKey();
    Registry reg;
    const QString key = zones + QStringLiteral("\\Nowhere Standard Time");
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Display"), QString(), key, HKEY_LOCAL_MACHINE).toString(),
              QStringLiteral("(GMT-03:30) Nowhere Land"));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Dlt"), QString(), key, HKEY_LOCAL_MACHINE).toString(),
              QStringLiteral("Nowhere Daylight Time"));
    TimeZone back;
    back.LoadFromReg(QStringLiteral("Nowhere Standard Time"));
    EXPECT_EQ(back.StdBiasGMT(), -210);
    EXPECT_EQ(back.DstBiasGMT(), -150);
    EXPECT_EQ(back.DstBeg().EffectiveDate(2026), zone.DstBeg().EffectiveDate(2026));
    EXPECT_EQ(back.StdBeg().EffectiveDate(2026), zone.StdBeg().EffectiveDate(2026));
    EXPECT_EQ(back.DstBeg().EffectiveDate(2026), At(2026, 3, 8, 2));
    EXPECT_EQ(back.Desc(), QStringLiteral("Nowhere Land"));
    EXPECT_EQ(back.MapId(), QStringLiteral("7,8"));
    EXPECT_EQ(back.Index(), 42);
    EXPECT_TRUE(back.DstEnabled());
    EXPECT_TRUE(back.ReadOnly());

    back.setDesc(QStringLiteral("changed")); // a zone read from the store is read-only
    back.Commit();
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Display"), QString(), key, HKEY_LOCAL_MACHINE).toString(),
              QStringLiteral("(GMT-03:30) Nowhere Land"));

    // A new name moves the key; a deleted zone leaves none.
    zone.setName(QStringLiteral("Elsewhere"));
    zone.Commit();
    EXPECT_EQ(RegistryStore::instance().subKeys(QStringLiteral("HKEY_LOCAL_MACHINE\\") + zones),
              QStringList({QStringLiteral("Elsewhere Standard Time")}));
    zone.setDeleted(true);
    zone.Commit();
    EXPECT_TRUE(RegistryStore::instance().subKeys(QStringLiteral("HKEY_LOCAL_MACHINE\\") + zones).isEmpty());
}

// Stands in for the system's time-zone service: records what it is asked, answers as told.
class RecordingZoneService : public ZoneService
{
public:
    RecordingZoneService() { m_previous = ZoneService::install(this); }
    ~RecordingZoneService() override { ZoneService::install(m_previous); }
    bool setZone(const QString &name, QString &reason) override
    {
        asked << name;
        reason = refusal;
        return refusal.isEmpty();
    }
    QStringList asked;
    QString refusal;

private:
    ZoneService *m_previous = nullptr;
};

TEST_F(TimeZoneTest, ActivateAsksTheServiceForTheMappedZoneAndLogsWhyNot)
{
    pcZone(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    QTreeWidget log;
    log.setColumnCount(4);
    SetMainActivityLog(&log);
    RecordingZoneService service;
    const auto lastLine = [&] { return log.topLevelItem(log.topLevelItemCount() - 1)->text(3); };
    const QString info = QString::fromLatin1(TimeZoneInformationKey);
    Registry reg;

    TimeZone zone;
    zone.setName(QStringLiteral("W. Europe Standard Time"));
    zone.setDstEnabled(false);
    EXPECT_TRUE(zone.Activate());
    EXPECT_EQ(service.asked, QStringList({QStringLiteral("Europe/Berlin")}));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("DisableAutoDaylightTimeSet"), 0, info, HKEY_LOCAL_MACHINE), QVariant(-1));
    EXPECT_FALSE(TimeZone().DstEnabled()); // the PC's zone now reads the flag
    zone.setDstEnabled(true);
    EXPECT_TRUE(zone.Activate());
    EXPECT_EQ(reg.ReadValue(QStringLiteral("DisableAutoDaylightTimeSet"), 0, info, HKEY_LOCAL_MACHINE), QVariant(0));
    EXPECT_EQ(log.topLevelItemCount(), 0);

    service.refusal = QStringLiteral("Permission denied");
    EXPECT_FALSE(zone.Activate());
    EXPECT_EQ(lastLine(), QStringLiteral("Our Time Zone Was Not Set: Permission denied"));

    service.asked.clear();
    zone.setName(QStringLiteral("Nowhere"));
    EXPECT_FALSE(zone.Activate());
    EXPECT_TRUE(service.asked.isEmpty());
    EXPECT_EQ(lastLine(),
              QStringLiteral("Our Time Zone Was Not Set: the system's zone database has no zone for Nowhere Standard Time"));
    SetMainActivityLog(nullptr);
}

TEST_F(TimeZoneTest, ActiveComparesWithThePcZone)
{
    pcZone(QStringLiteral("EST5EDT,M3.2.0,M11.1.0"));
    TimeZone zone;
    EXPECT_TRUE(zone.Active());
    zone.setDstBiasGMT(-180);
    EXPECT_FALSE(zone.Active());
}

} // namespace
