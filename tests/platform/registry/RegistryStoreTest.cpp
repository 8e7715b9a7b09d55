#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"
#include "platform/files/StoreLock.h"

#include "support/ProgramFolderTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace {

const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Oxtavel\\Gimbrel\\Sync");

class RegistryStoreTest : public ProgramFolderTest
{
};

TEST_F(RegistryStoreTest, StoresAndReadsEveryType)
{
    RegistryStore store;
    const QList<std::pair<QString, RegValue>> cases = {
        {"text", RegValue::fromString(QString::fromUtf8("Blue \u2019 skin"))},
        {"withNul", RegValue::fromString(QString::fromUtf8("Main\0", 5))},
        {"every width", RegValue::fromString(QString::fromUtf8("\u00e9 \u03a9 \u4e2d \U0001F600 \"q\" \\ \t\r\n\x01"))},
        {"expand", RegValue::fromExpandString("%TEMP%\\x")},
        {"dword", RegValue::fromDword(0xFFFFFFFFu)},
        {"qword", RegValue::fromQword(0xFEDCBA9876543210ull)},
        {"binary", RegValue::fromBinary(QByteArray("\x00\x01\xFF", 3))},
        {"multi", RegValue::fromMultiString({"a", "b c"})},
        {"", RegValue::fromString("default value")},
        {"odd", RegValue::fromRaw(5, QByteArray("\x01\x02\x03\x04", 4))},
    };
    for (const auto &[name, v] : cases)
        ASSERT_TRUE(store.setValue(kKey, name, v)) << name.toStdString();

    RegistryStore reader; // a second store reads the file afresh
    for (const auto &[name, v] : cases) {
        const auto got = reader.value(kKey, name);
        ASSERT_TRUE(got.has_value()) << name.toStdString();
        EXPECT_TRUE(*got == v) << name.toStdString();
    }
    EXPECT_EQ(reader.valueNames(kKey).size(), cases.size());
    EXPECT_FALSE(reader.value(kKey, "missing").has_value());
    EXPECT_FALSE(reader.value(kKey + "\\Nowhere", "text").has_value());
}

TEST(RegValueTest, RawBytesAsTheWin32CallsSeeThem)
{
    EXPECT_EQ(RegValue::fromDword(86400).rawBytes(), QByteArray("\x80\x51\x01\x00", 4));
    EXPECT_EQ(RegValue::fromString(QString::fromUtf8("it\u2019s")).rawBytes(), QByteArray("it\x92s"));
    EXPECT_EQ(RegValue::fromMultiString({"a", "bc"}).rawBytes(), QByteArray("a\0bc\0\0", 6));
    EXPECT_EQ(RegValue::fromRaw(7, QByteArray("a\0bc\0\0", 6)).strings, (QStringList{"a", "bc"}));
    EXPECT_EQ(RegValue::fromRaw(4, QByteArray("\xFF\xFF\xFF\xFF", 4)).dword, 0xFFFFFFFFu);
    EXPECT_EQ(RegValue::fromRaw(1, QByteArray("Main\0", 5)).text, QString::fromUtf8("Main\0", 5));
}

TEST_F(RegistryStoreTest, KeysIgnoreCaseAndKeepTheFirstSpelling)
{
    RegistryStore store;
    ASSERT_TRUE(store.setValue("HKCU\\Software\\Tovani\\Skin", "Name", RegValue::fromString("Blue")));
    ASSERT_TRUE(store.setValue("hkey_current_user\\SOFTWARE\\tovani\\SKIN\\", "NAME", RegValue::fromString("Red")));
    EXPECT_EQ(store.value("HKEY_CURRENT_USER\\software\\TOVANI\\skin", "name")->text, QStringLiteral("Red"));
    EXPECT_EQ(store.subKeys("HKCU\\software"), QStringList{"Tovani"});
    EXPECT_EQ(store.subKeys("HKCU\\Software\\Tovani"), QStringList{"Skin"});
    EXPECT_EQ(store.valueNames("HKCU\\Software\\Tovani\\Skin"), QStringList{"Name"});
    EXPECT_TRUE(store.keyExists("HKCU\\\\Software\\TOVANI"));
    EXPECT_FALSE(store.keyExists("HKCU\\Software\\Other"));
    EXPECT_FALSE(store.keyExists("HKEY_NOWHERE\\Software"));
    EXPECT_EQ(RegistryStore::canonicalKey("hklm\\A\\\\B\\"), QStringLiteral("HKEY_LOCAL_MACHINE\\A\\B"));
}

TEST_F(RegistryStoreTest, SubKeysAreSortedAndDeleteKeyTakesTheWholeTree)
{
    RegistryStore store;
    ASSERT_TRUE(store.createKey(kKey + "\\Server\\Deep\\Deeper"));
    ASSERT_TRUE(store.setValue(kKey + "\\Server\\Deep", "x", RegValue::fromDword(1)));
    ASSERT_TRUE(store.createKey(kKey + "\\auto"));
    ASSERT_TRUE(store.createKey(kKey + "\\Client"));
    EXPECT_EQ(store.subKeys(kKey), (QStringList{"auto", "Client", "Server"}));

    EXPECT_TRUE(store.deleteKey(kKey + "\\SERVER"));
    EXPECT_FALSE(store.keyExists(kKey + "\\Server\\Deep"));
    EXPECT_EQ(store.subKeys(kKey), (QStringList{"auto", "Client"}));
    EXPECT_FALSE(store.deleteKey(kKey + "\\Server"));
    EXPECT_FALSE(store.deleteKey("HKEY_CURRENT_USER"));
    EXPECT_TRUE(store.keyExists("HKEY_CURRENT_USER"));

    ASSERT_TRUE(store.setValue(kKey, "v", RegValue::fromString("1")));
    EXPECT_TRUE(store.deleteValue(kKey, "V"));
    EXPECT_FALSE(store.deleteValue(kKey, "V"));
    EXPECT_TRUE(store.keyExists(kKey));
}

TEST_F(RegistryStoreTest, LastWriteTimeFollowsWritesBelowTheKey)
{
    RegistryStore store;
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    ASSERT_TRUE(store.createKey(kKey + "\\Auto"));
    const QDateTime first = store.lastWriteTime("HKCU\\Software");
    EXPECT_GE(first, before);
    EXPECT_EQ(first.timeSpec(), Qt::UTC);
    QThread::msleep(5);
    ASSERT_TRUE(store.setValue(kKey + "\\Auto", "On", RegValue::fromDword(1)));
    EXPECT_GT(store.lastWriteTime("HKCU\\Software"), first);
    EXPECT_EQ(store.lastWriteTime(kKey + "\\Auto"), RegistryStore().lastWriteTime(kKey + "\\Auto"));
    EXPECT_FALSE(store.lastWriteTime(kKey + "\\Missing").isValid());
}

TEST_F(RegistryStoreTest, StoresSideBySideSeeEachOthersWrites)
{
    RegistryStore a;
    RegistryStore b;
    ASSERT_TRUE(a.setValue(kKey, "FromA", RegValue::fromString("1")));
    EXPECT_EQ(b.value(kKey, "FromA")->text, QStringLiteral("1")); // b caches the file now
    ASSERT_TRUE(b.setValue(kKey, "FromB", RegValue::fromString("2")));
    // a's cache is stale; neither its read nor its next write may lose b's value.
    EXPECT_EQ(a.value(kKey, "FromB")->text, QStringLiteral("2"));
    ASSERT_TRUE(b.setValue(kKey, "FromA", RegValue::fromString("changed")));
    ASSERT_TRUE(a.setValue(kKey, "Third", RegValue::fromString("3")));
    EXPECT_EQ(b.valueNames(kKey), (QStringList{"FromA", "FromB", "Third"}));
    EXPECT_EQ(a.value(kKey, "FromA")->text, QStringLiteral("changed"));
}

TEST_F(RegistryStoreTest, FollowsTheStorePathOfTheEnvironment)
{
    const QString path = RegistryStore::storePath();
    RegistryStore store;
    ASSERT_TRUE(store.setValue(kKey, "x", RegValue::fromString("1")));
    EXPECT_TRUE(QFile::exists(path));
    // Nothing stays beside the store: no temporary file, and no lock file once the write is done.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), (QStringList{"registry.json"}));

    qunsetenv("QUILLMARK_REGISTRY");
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryStore::storePath(), xdg + "/quillmark/registry.json");
    EXPECT_FALSE(store.value(kKey, "x").has_value());
    ASSERT_TRUE(store.setValue(kKey, "y", RegValue::fromString("2")));
    EXPECT_TRUE(QFile::exists(xdg + "/quillmark/registry.json"));
}

// The store holds user names: only its user may read it. The first write makes it and its folder
// so, and a store left readable by all is made so on its next write.
TEST_F(RegistryStoreTest, OnlyItsUserMayReadTheStoreOrListItsFolder)
{
    const auto modeOf = [](const QString &path) {
        struct stat st
        {
        };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    qunsetenv("QUILLMARK_REGISTRY");
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + "/quillmark";
    const QString path = folder + "/registry.json";
    ASSERT_FALSE(QFileInfo::exists(folder));
    RegistryStore store;
    ASSERT_TRUE(store.setValue(kKey, "User", RegValue::fromString("alice")));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(folder), 0700);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(store.setValue(kKey, "User", RegValue::fromString("bob")));
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(RegistryStore().value(kKey, "User")->text, QStringLiteral("bob"));
}

TEST_F(RegistryStoreTest, AnUnreadableFileIsKeptAsideNotOverwritten)
{
    const QString path = RegistryStore::storePath();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{ not json");
    }
    RegistryStore store;
    EXPECT_FALSE(store.value(kKey, "x").has_value());
    ASSERT_TRUE(store.setValue(kKey, "x", RegValue::fromString("1")));
    EXPECT_EQ(store.value(kKey, "x")->text, QStringLiteral("1"));
    const QStringList kept = QDir(QFileInfo(path).absolutePath()).entryList({"registry.json.unreadable-*"});
    ASSERT_EQ(kept.size(), 1);
}

// Values whose type or data break the store's rules are refused one by one; the rest of the file,
// the next value of the same key and the keys after it, still reads.
TEST_F(RegistryStoreTest, StoredValuesOutOfRangeAreRefusedAndTheRestReads)
{
    struct Case
    {
        const char *name;
        const char *json; // type and data of the value
    };
    const Case refused[] = {
        {"negative type", R"("type": -1, "data": "x")"},
        {"type beyond 32 bits", R"("type": 4294967296, "data": "x")"},
        {"fractional type", R"("type": 1.5, "data": "x")"},
        {"type as text", R"("type": "1", "data": "x")"},
        {"negative dword", R"("type": 4, "data": -1)"},
        {"dword beyond 32 bits", R"("type": 4, "data": 4294967296)"},
        {"dword beyond 64 bits", R"("type": 4, "data": 1e300)"},
        {"fractional dword", R"("type": 4, "data": 0.5)"},
        {"qword beyond 64 bits", R"("type": 11, "data": "18446744073709551616")"},
        {"qword with a sign", R"("type": 11, "data": "-1")"},
        {"qword as number", R"("type": 11, "data": 5)"},
        {"text as number", R"("type": 1, "data": 5)"},
        {"multi-string with a number", R"("type": 7, "data": ["a", 1])"},
        {"binary that is not base 64", R"("type": 3, "data": "@@@")"},
    };
    QByteArray values = R"({"name": 5, "type": 1, "data": "a name that is no text"},)";
    for (const Case &c : refused) {
        values += QByteArray(R"({"name": ")") + c.name + R"(", )" + c.json + "},\n";
        values += QByteArray(R"({"name": "after )") + c.name + R"(", "type": 1, "data": "kept"},)" + "\n";
    }
    values += R"({"name": "largest dword", "type": 4, "data": 4294967295},)"
              R"({"name": "largest qword", "type": 11, "data": "18446744073709551615"})";
    const QByteArray file = R"({"format": "quillmark-registry-1", "HKEY_CURRENT_USER": {"name": "HKEY_CURRENT_USER",
        "keys": [{"name": "Software", "values": [)" + values + R"(]}, {"name": "Later", "values": [
        {"name": "v", "type": 1, "data": "still read"}]}]}})";
    {
        QFile f(RegistryStore::storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file);
    }

    RegistryStore store;
    for (const Case &c : refused) {
        EXPECT_FALSE(store.value("HKCU\\Software", c.name).has_value()) << c.name;
        EXPECT_EQ(store.value("HKCU\\Software", QStringLiteral("after ") + c.name).value_or(RegValue()).text, "kept")
            << c.name;
    }
    EXPECT_EQ(store.value("HKCU\\Software", "largest dword").value_or(RegValue()).dword, 0xFFFFFFFFu);
    EXPECT_EQ(store.value("HKCU\\Software", "largest qword").value_or(RegValue()).qword, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(store.value("HKCU\\Later", "v").value_or(RegValue()).text, "still read");
    // The next write keeps what was read and drops what was refused.
    ASSERT_TRUE(store.setValue("HKCU\\Later", "w", RegValue::fromDword(7)));
    EXPECT_EQ(RegistryStore().valueNames("HKCU\\Software").size(), qsizetype(std::size(refused)) + 2);
}

// Several programs writing at once: every write returns true and is in the store afterwards.
TEST_F(RegistryStoreTest, WritersSideBySideLoseNoWrite)
{
    constexpr int kWriters = 8;
    constexpr int kCount = 200;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QStringLiteral(QM_REGISTRY_WRITER), {QStringLiteral("Writer%1").arg(w), QString::number(kCount)});
        ASSERT_TRUE(p->waitForStarted());
        writers.push_back(std::move(p));
    }
    for (auto &p : writers) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }

    QFile file(RegistryStore::storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonParseError error{};
    QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    RegistryStore reader;
    int missing = 0;
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kCount; ++i)
            if (GetSetting(QStringLiteral("Writer%1").arg(w), QStringLiteral("Section%1").arg(i % 7),
                           QStringLiteral("Key%1").arg(i))
                != QStringLiteral("Writer%1 value %2").arg(w).arg(i))
                ++missing;
    EXPECT_EQ(missing, 0);
}

TEST_F(RegistryStoreTest, AWriteWhoseTurnDoesNotComeReturnsFalse)
{
    RegistryStore store;
    ASSERT_TRUE(store.setValue(kKey, "before", RegValue::fromString("1")));
    StoreLock holder;
    ASSERT_TRUE(holder.acquire(RegistryStore::storePath() + ".lock", 1000));
    store.setLockWaitMs(100);
    EXPECT_FALSE(store.setValue(kKey, "during", RegValue::fromString("2")));
    holder.release();
    EXPECT_TRUE(store.setValue(kKey, "after", RegValue::fromString("3")));
    EXPECT_EQ(RegistryStore().valueNames(kKey), (QStringList{"before", "after"}));
}

// Writers get their turns in the order they asked for them.
TEST_F(RegistryStoreTest, TurnsComeFirstComeFirstServed)
{
    const QString lockPath = RegistryStore::storePath() + ".lock";
    auto ticketsDrawn = [&] {
        QFile f(lockPath);
        uchar bytes[8] = {};
        return f.open(QIODevice::ReadOnly) && f.read(reinterpret_cast<char *>(bytes), 8) == 8
                   ? qFromLittleEndian<quint64>(bytes) : 0;
    };
    auto waitFor = [](const std::function<bool()> &done) {
        for (QDeadlineTimer giveUp(60000); !done(); QThread::msleep(1))
            if (giveUp.hasExpired())
                return false;
        return true;
    };
    StoreLock first;
    ASSERT_TRUE(first.acquire(lockPath, 1000));
    std::atomic<int> order{0}, secondGot{0}, thirdGot{0};
    std::atomic<bool> secondDone{false};
    std::thread second([&] {
        StoreLock l;
        if (l.acquire(lockPath, 60000))
            secondGot = ++order;
        waitFor([&] { return secondDone.load(); });
    });
    ASSERT_TRUE(waitFor([&] { return ticketsDrawn() == 2; }));
    std::thread third([&] {
        StoreLock l;
        if (l.acquire(lockPath, 60000))
            thirdGot = ++order;
    });
    ASSERT_TRUE(waitFor([&] { return ticketsDrawn() == 3; }));
    first.release();
    ASSERT_TRUE(waitFor([&] { return secondGot.load() != 0; }));
    EXPECT_EQ(thirdGot.load(), 0) << "the third waits while the second holds the lock";
    secondDone = true;
    second.join();
    third.join();
    EXPECT_EQ(secondGot.load(), 1);
    EXPECT_EQ(thirdGot.load(), 2);
}

TEST_F(RegistryStoreTest, MachineHiveComesFromItsProviderWithTheProgramsWritesKeptOverIt)
{
    RegistryStore store;
    const QString zones = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");
    const QString europe = zones + "\\W. Europe Standard Time";
    EXPECT_FALSE(store.value(zones, "x").has_value());
    EXPECT_FALSE(store.keyExists(europe));

    QStringList asked;
    store.setMachineProvider(
        [&](const QString &key, const QString &name) -> std::optional<RegValue> {
            asked << key;
            if (name == QLatin1String("Std"))
                return RegValue::fromString("W. Europe Standard Time");
            return std::nullopt;
        },
        [](const QString &key) {
            return key.endsWith("Time Zones") ? QStringList{"W. Europe Standard Time", "AUS Eastern Standard Time"}
                                              : QStringList{};
        },
        [](const QString &) { return QStringList{"Std", "TZI"}; });
    EXPECT_EQ(store.value(europe, "Std")->text, QStringLiteral("W. Europe Standard Time"));
    EXPECT_EQ(asked.value(0), QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
                                             "\\Time Zones\\W. Europe Standard Time"));
    EXPECT_TRUE(store.keyExists(zones + "\\w. europe standard time"));

    // A program's writes are read before the provider's values and listed with them once.
    ASSERT_TRUE(store.setValue(europe, "Std", RegValue::fromString("mine")));
    ASSERT_TRUE(store.setValue(europe, "MapID", RegValue::fromString("7,8")));
    ASSERT_TRUE(store.setValue(zones + "\\Nowhere Standard Time", "Std", RegValue::fromString("Nowhere")));
    EXPECT_EQ(store.value(europe, "std")->text, QStringLiteral("mine"));
    EXPECT_EQ(store.valueNames(europe), (QStringList{"Std", "TZI", "MapID"}));
    EXPECT_EQ(store.subKeys(zones),
              (QStringList{"AUS Eastern Standard Time", "Nowhere Standard Time", "W. Europe Standard Time"}));
    EXPECT_EQ(RegistryStore().value(zones + "\\Nowhere Standard Time", "Std")->text, QStringLiteral("Nowhere"))
        << "kept in the store's file";

    // Only what a program wrote can be deleted; the provider's keys and values stay.
    EXPECT_FALSE(store.deleteValue(europe, "TZI"));
    EXPECT_FALSE(store.deleteKey(zones + "\\AUS Eastern Standard Time"));
    EXPECT_TRUE(store.deleteKey(europe));
    EXPECT_EQ(store.value(europe, "Std")->text, QStringLiteral("W. Europe Standard Time"));
    EXPECT_FALSE(store.value(europe, "MapID").has_value());
    EXPECT_TRUE(store.keyExists(europe));
    EXPECT_TRUE(store.deleteKey(zones + "\\Nowhere Standard Time"));
    EXPECT_FALSE(store.keyExists(zones + "\\Nowhere Standard Time"));
}

TEST_F(RegistryStoreTest, VbSettingsLiveUnderTheVbKey)
{
    EXPECT_EQ(GetSetting("Tovani", "0", "Agree", "0"), QStringLiteral("0"));
    EXPECT_EQ(GetSetting("Tovani", "0", "Agree"), QString());
    ASSERT_TRUE(SaveSetting("Tovani", "0", "Agree", "1"));
    ASSERT_TRUE(SaveSetting("Tovani", "Skin", "Name", "Blue"));
    EXPECT_EQ(GetSetting("TOVANI", "0", "agree", "0"), QStringLiteral("1"));
    const auto raw = RegistryStore::instance().value(
        "HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Tovani\\0", "Agree");
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->type, RegType::Sz);

    EXPECT_TRUE(DeleteSetting("Tovani", "0", "Agree"));
    EXPECT_EQ(GetSetting("Tovani", "0", "Agree", "none"), QStringLiteral("none"));
    EXPECT_TRUE(RegistryStore::instance().keyExists(SettingsKey("Tovani", "0")));
    EXPECT_TRUE(DeleteSetting("Tovani", "0"));
    EXPECT_FALSE(RegistryStore::instance().keyExists(SettingsKey("Tovani", "0")));
    EXPECT_EQ(GetSetting("Tovani", "Skin", "Name"), QStringLiteral("Blue"));
    EXPECT_TRUE(DeleteSetting("Tovani"));
    EXPECT_FALSE(RegistryStore::instance().keyExists(SettingsKey("Tovani")));
    EXPECT_FALSE(DeleteSetting("Tovani"));
}

} // namespace
