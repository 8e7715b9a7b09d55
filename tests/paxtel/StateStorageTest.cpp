#include "PaxtelTest.h"

#include "platform/registry/Settings.h"

#include <QDir>
#include <QFile>

using namespace Paxtel;

namespace {

QString stored(const QString &key)
{
    return GetSetting("Kxt", "Temp", key, "<absent>");
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

const QDateTime cNoon = QDateTime(QDate(2024, 3, 14), QTime(12, 0, 0));

} // namespace

using StateStorage = PaxtelTest;

TEST_F(StateStorage, ProbeIsWrittenToTheStoreAndStays)
{
    SMS2 sms;
    EXPECT_TRUE(SMS2TestAccess::IsRegistryWritable(sms));
    const QString probe = stored("Test");
    EXPECT_EQ(probe.size(), 6);
    EXPECT_TRUE(std::all_of(probe.begin(), probe.end(), [](QChar c) { return c.isLetterOrNumber(); }));
    SMS2 other;
    EXPECT_TRUE(SMS2TestAccess::IsRegistryWritable(other));
    EXPECT_EQ(stored("Test"), probe);
}

TEST_F(StateStorage, GetTempFolderFollowsTempElseTheLibraryFolder)
{
    SMS2 sms;
    EXPECT_EQ(SMS2TestAccess::GetTempFolder(sms), tempFolder() + "/");

    qputenv("TEMP", (tempFolder() + "/  ").toUtf8());
    EXPECT_EQ(SMS2TestAccess::GetTempFolder(sms), tempFolder() + "/");

    qunsetenv("TEMP");
    EXPECT_EQ(SMS2TestAccess::GetTempFolder(sms), programFolder() + "/");
    qputenv("TEMP", "   ");
    EXPECT_EQ(SMS2TestAccess::GetTempFolder(sms), programFolder() + "/");
}

TEST_F(StateStorage, EndpointListGoesToTheStoreWithoutReplyDelay)
{
    SMS2 sms;
    setEndpoints(sms, {"gw1.example", "gw2.example", "gw3.example"});
    SMS2TestAccess::state(sms).backupDate = "2024-03-14 09:15:00";
    SMS2TestAccess::SaveServerList(sms);

    EXPECT_EQ(stored("1Server"), "gw1.example");
    EXPECT_EQ(stored("2Server"), "gw2.example");
    EXPECT_EQ(stored("3Server"), "gw3.example");
    EXPECT_EQ(stored("BackupDate"), "2024-03-14 09:15:00");
    EXPECT_EQ(stored("ReplyDelay"), "<absent>");

    // A shorter list overwrites index by index and leaves the higher keys in place.
    SMS2 shorter;
    setEndpoints(shorter, {"other.example"});
    SMS2TestAccess::SaveServerList(shorter);
    EXPECT_EQ(stored("1Server"), "other.example");
    EXPECT_EQ(stored("3Server"), "gw3.example");
    EXPECT_EQ(stored("BackupDate"), "");

    EXPECT_FALSE(QFile::exists(tempFolder() + "/server.dat"));
}

TEST_F(StateStorage, UnwritableStoreUsesTheFallbackFiles)
{
    SMS2 sms;
    makeStoreUnwritable(sms);
    FakeClock clock{cNoon};
    clock.attach(sms);
    setEndpoints(sms, {"gw1.example", "gw2.example", "gw3.example"});
    SMS2TestAccess::state(sms).backupDate = "2024-03-14 09:15:00";

    SMS2TestAccess::SaveServerList(sms);
    EXPECT_EQ(fileBytes(tempFolder() + "/server.dat"), "gw1.example\r\ngw2.example\r\ngw3.example\r\n");
    EXPECT_EQ(fileBytes(tempFolder() + "/delay.dat"), "0\r\n");

    SMS2TestAccess::SaveLastCheckTime(sms, cNoon);
    EXPECT_EQ(fileBytes(tempFolder() + "/lastcheck.dat"), "2024-03-14 12:00:00\r\n");

    EXPECT_EQ(stored("1Server"), "<absent>");
    EXPECT_EQ(stored("LastCheckTime"), "<absent>");
    EXPECT_EQ(stored("BackupDate"), "<absent>");
}

TEST_F(StateStorage, FallbackWriteErrorsAreIgnored)
{
    SMS2 sms;
    makeStoreUnwritable(sms);
    qputenv("TEMP", (tempFolder() + "/missing/folder").toUtf8());
    setEndpoints(sms, {"gw1.example"});
    SMS2TestAccess::SaveServerList(sms);
    SMS2TestAccess::SaveLastCheckTime(sms, cNoon);
    EXPECT_FALSE(QDir(tempFolder() + "/missing").exists());
}

TEST_F(StateStorage, ReplyCheckGateWithTheStore)
{
    SMS2 sms;
    FakeClock clock{cNoon};
    clock.attach(sms);

    // A user who never checked may check at once; nothing is stored by the gate then.
    EXPECT_TRUE(SMS2TestAccess::IsReplyCheckAllowed(sms));
    EXPECT_EQ(stored("LastCheckTime"), "<absent>");

    SMS2TestAccess::SaveLastCheckTime(sms, cNoon);
    EXPECT_EQ(stored("LastCheckTime"), "2024-03-14 12:00:00");
    EXPECT_FALSE(SMS2TestAccess::IsReplyCheckAllowed(sms)); // 0 seconds are not more than 0
    clock.current = cNoon.addMSecs(999);
    EXPECT_FALSE(SMS2TestAccess::IsReplyCheckAllowed(sms));
    clock.current = cNoon.addSecs(1);
    EXPECT_TRUE(SMS2TestAccess::IsReplyCheckAllowed(sms));

    // A stored time that is no date is replaced by now and measured from now.
    SaveSetting("Kxt", "Temp", "LastCheckTime", "garbage");
    EXPECT_FALSE(SMS2TestAccess::IsReplyCheckAllowed(sms));
    EXPECT_EQ(stored("LastCheckTime"), "2024-03-14 12:00:01");
    clock.current = cNoon.addSecs(2);
    EXPECT_TRUE(SMS2TestAccess::IsReplyCheckAllowed(sms));
}

TEST_F(StateStorage, ReplyCheckGateWithTheFallbackFile)
{
    SMS2 sms;
    makeStoreUnwritable(sms);
    FakeClock clock{cNoon};
    clock.attach(sms);

    // Without lastcheck.dat every check is allowed and nothing is written.
    EXPECT_TRUE(SMS2TestAccess::IsReplyCheckAllowed(sms));
    EXPECT_TRUE(SMS2TestAccess::IsReplyCheckAllowed(sms));
    EXPECT_FALSE(QFile::exists(tempFolder() + "/lastcheck.dat"));

    SMS2TestAccess::SaveLastCheckTime(sms, cNoon);
    EXPECT_FALSE(SMS2TestAccess::IsReplyCheckAllowed(sms));
    clock.current = cNoon.addSecs(1);
    EXPECT_TRUE(SMS2TestAccess::IsReplyCheckAllowed(sms));

    // Only the first field of the first line counts.
    QFile f(tempFolder() + "/lastcheck.dat");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("2024-03-14 12:00:01,extra\r\n2020-01-01 00:00:00\r\n");
    f.close();
    EXPECT_FALSE(SMS2TestAccess::IsReplyCheckAllowed(sms));
}

TEST_F(StateStorage, FirstCheckReplyOfAUserIsNotRefusedByTheGate)
{
    SMS2 sms;
    FakeClock clock{cNoon};
    clock.attach(sms);
    EXPECT_EQ(sms.CheckReply(), cLoginError); // past the gate, stopped for the missing account
    EXPECT_FALSE(sms.ReplyFound);

    SMS2TestAccess::SaveLastCheckTime(sms, cNoon);
    EXPECT_EQ(sms.CheckReply(), cCheckReplyDenied);
    const QString status = sms.LastStatus();
    EXPECT_EQ(sms.CheckReplyEx(), cCheckReplyDenied);
    EXPECT_EQ(sms.LastStatus(), status);
}

TEST_F(StateStorage, ServerListIsStaleForThreeDays)
{
    SMS2 sms;
    FakeClock clock{QDateTime(QDate(2024, 3, 14), QTime(0, 0, 5))};
    clock.attach(sms);
    auto &d = SMS2TestAccess::state(sms);

    const struct { QString backup; bool stale; } cases[] = {
        {"2024-03-14 00:00:01", true},
        {"2024-03-13 23:59:59", true},  // yesterday, seconds ago
        {"2024-03-11 00:00:00", true},  // three days ago
        {"2024-03-10 23:59:59", false}, // four day boundaries
        {"2024-03-10 00:00:00", false},
        {"", false},
        {"not a date", false},
    };
    for (const auto &c : cases) {
        d.backupDate = c.backup;
        EXPECT_EQ(SMS2TestAccess::IsServerListStale(sms), c.stale) << c.backup.toStdString();
    }
}
