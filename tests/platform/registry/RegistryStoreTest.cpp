#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"

#include "support/ProgramFolderTest.h"

#include <QDir>
#include <QFile>
#include <QThread>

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
    EXPECT_FALSE(QFile::exists(path + ".lock"));

    qunsetenv("QUILLMARK_REGISTRY");
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    EXPECT_EQ(RegistryStore::storePath(), xdg + "/quillmark/registry.json");
    EXPECT_FALSE(store.value(kKey, "x").has_value());
    ASSERT_TRUE(store.setValue(kKey, "y", RegValue::fromString("2")));
    EXPECT_TRUE(QFile::exists(xdg + "/quillmark/registry.json"));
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

TEST_F(RegistryStoreTest, MachineHiveIsReadOnlyAndComesFromItsProvider)
{
    RegistryStore store;
    const QString zones = QStringLiteral("HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");
    EXPECT_FALSE(store.value(zones, "x").has_value());
    EXPECT_FALSE(store.setValue(zones, "x", RegValue::fromDword(1)));
    EXPECT_FALSE(store.createKey(zones));
    EXPECT_FALSE(store.deleteKey(zones));
    EXPECT_FALSE(store.deleteValue(zones, "x"));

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
    EXPECT_EQ(store.value(zones + "\\W. Europe Standard Time", "Std")->text, QStringLiteral("W. Europe Standard Time"));
    EXPECT_EQ(asked.value(0), QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
                                             "\\Time Zones\\W. Europe Standard Time"));
    EXPECT_EQ(store.subKeys(zones), (QStringList{"AUS Eastern Standard Time", "W. Europe Standard Time"}));
    EXPECT_TRUE(store.keyExists(zones + "\\w. europe standard time"));
    EXPECT_EQ(store.valueNames(zones + "\\W. Europe Standard Time"), (QStringList{"Std", "TZI"}));
    EXPECT_FALSE(store.setValue(zones + "\\W. Europe Standard Time", "Std", RegValue::fromString("x")));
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
