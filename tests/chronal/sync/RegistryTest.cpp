#include "chronal/sync/Registry.h"

#include "tests/support/ProgramFolderTest.h"
#include "platform/forms/Form.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "tests/support/FixedClock.h"

#include <QGuiApplication>
#include "platform/locale/RegionalSettings.h"
#include <QScreen>
#include <gtest/gtest.h>

namespace {

const QString kSync = QStringLiteral("HKEY_CURRENT_USER\\Software\\Oxtavel\\Gimbrel\\Sync");

class RegistryTest : public ProgramFolderTest
{
protected:
    LocaleOverride m_locale{QStringLiteral("en_US")};
    RegistryStore store;
    Registry reg{store};
};

// A plain window for the form memory.
class TestForm : public Form
{
public:
    explicit TestForm(const QString &name) { setObjectName(name); }
};

} // namespace

TEST_F(RegistryTest, WriteValueStoresTheTypeTheKindChooses)
{
    struct Case { const char *name; QVariant data; RegType type; QByteArray bytes; };
    const Case cases[] = {
        {"Short", QVariant::fromValue(qint16(7)), RegType::Dword, QByteArray("\x07\0\0\0", 4)},
        {"Long", QVariant(qint32(-2)), RegType::Dword, QByteArray("\xFE\xFF\xFF\xFF", 4)},
        {"True", QVariant(true), RegType::Dword, QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"False", QVariant(false), RegType::Dword, QByteArray("\0\0\0\0", 4)},
        {"Byte", QVariant::fromValue(quint8(200)), RegType::Dword, QByteArray("\xC8\0\0\0", 4)},
        {"Single", QVariant(1.5f), RegType::Sz, QByteArray("1.5")},
        {"Double", QVariant(3.25), RegType::Sz, QByteArray("3.25")},
        {"Text", QVariant(QStringLiteral("Main")), RegType::Sz, QByteArray("Main")},
        {"Empty text", QVariant(QString()), RegType::Sz, QByteArray()},
        {"Bytes", QVariant(QByteArray("\x01\x00\x02", 3)), RegType::Binary, QByteArray("\x01\x00\x02", 3)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reg.WriteValue(QString::fromLatin1(c.name), c.data), 0);
        const auto v = store.value(kSync, QString::fromLatin1(c.name));
        ASSERT_TRUE(v.has_value()) << c.name;
        EXPECT_EQ(v->type, c.type) << c.name;
        EXPECT_EQ(v->rawBytes(), c.bytes) << c.name;
    }

    const QVariant notWritten[] = {QVariant(), QVariant::fromValue(nullptr), QVariant(QDateTime::currentDateTime()),
                                   QVariant::fromValue(VbDate(39222.5)), QVariant(QStringList{QStringLiteral("a")})};
    for (const QVariant &data : notWritten) {
        EXPECT_EQ(reg.WriteValue(QStringLiteral("Skipped"), data), 0);
        EXPECT_FALSE(store.value(kSync, QStringLiteral("Skipped")).has_value()) << data.typeName();
    }
}

TEST_F(RegistryTest, ReadValueConvertsByTheDefaultsKind)
{
    reg.WriteValue(QStringLiteral("Ratio"), QStringLiteral("3.5"));
    const QVariant asDouble = reg.ReadValue(QStringLiteral("Ratio"), 0.0);
    EXPECT_EQ(asDouble.typeId(), QMetaType::Double);
    EXPECT_EQ(asDouble.toDouble(), 3.5);
    const QVariant asSingle = reg.ReadValue(QStringLiteral("Ratio"), 0.0f);
    EXPECT_EQ(asSingle.typeId(), QMetaType::Float);
    EXPECT_EQ(asSingle.toFloat(), 3.5f);
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Ratio"), QString()), QVariant(QStringLiteral("3.5")));
    const QVariant withLong = reg.ReadValue(QStringLiteral("Ratio"), 0);
    EXPECT_EQ(withLong.typeId(), QMetaType::QString);
    EXPECT_EQ(withLong.toString(), QStringLiteral("3.5"));

    reg.WriteValue(QStringLiteral("Word"), QStringLiteral("abc"));
    try {
        reg.ReadValue(QStringLiteral("Word"), 0.0);
        FAIL() << "a text read as a number";
    } catch (const VbError &e) {
        EXPECT_EQ(e.number(), 13);
    }

    // A missing value gives the default, kind included.
    const QVariant secs = reg.ReadValue(QStringLiteral("Secs"), 86400, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto"));
    EXPECT_EQ(secs.typeId(), QMetaType::Int);
    EXPECT_EQ(secs.toInt(), 86400);

    reg.WriteValue(QStringLiteral("Enabled"), true);
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Enabled"), false), QVariant(qint32(-1)));
    reg.WriteValue(QStringLiteral("Padded"), QStringLiteral("ab  "));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Padded"), QString()), QVariant(QStringLiteral("ab")));
    // An empty text has no data bytes: the default comes back.
    reg.WriteValue(QStringLiteral("HostName"), QString());
    EXPECT_EQ(reg.ReadValue(QStringLiteral("HostName"), QStringLiteral("none")), QVariant(QStringLiteral("none")));

    store.setValue(kSync, QStringLiteral("Nul"), RegValue::fromString(QStringLiteral("Main") + QChar(0) + QStringLiteral("x")));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Nul"), QString()), QVariant(QStringLiteral("Main")));
    store.setValue(kSync, QStringLiteral("Multi"), RegValue::fromMultiString({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Multi"), QString()).toString(),
              QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0) + QChar(0));
    store.setValue(kSync, QStringLiteral("Big"), RegValue::fromQword(5));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Big"), 1), QVariant(1));
}

TEST_F(RegistryTest, GetValuesListsDataAndSizes)
{
    const QString sub = QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Values");
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\") + sub;
    store.setValue(key, QStringLiteral("Ab") + QChar(0) + QStringLiteral("cd"), RegValue::fromDword(quint32(-1)));
    store.setValue(key, QStringLiteral("Form"), RegValue::fromString(QStringLiteral("Main") + QChar(0)));
    store.setValue(key, QStringLiteral("Bin"), RegValue::fromBinary(QByteArray("\x01\x02", 2)));
    store.setValue(key, QStringLiteral("Path"), RegValue::fromExpandString(QStringLiteral("%TEMP%")));
    store.setValue(key, QStringLiteral("Big"), RegValue::fromQword(0x0102));

    const REG_VAL_ARRAY va = reg.GetValues(sub);
    ASSERT_EQ(va.Count(), 5);
    EXPECT_EQ(va.Value(0).Name, QStringLiteral("Ab"));
    EXPECT_EQ(va.Value(0).DataType, REG_DWORD);
    EXPECT_EQ(va.Value(0).Data, QVariant(-1.0));
    EXPECT_EQ(va.Value(0).Size, 4);
    EXPECT_EQ(va.Value(1).Data, QVariant(QStringLiteral("Main")));
    EXPECT_EQ(va.Value(1).Size, 6);
    EXPECT_EQ(va.Value(2).Data, QVariant(QByteArray("\x01\x02", 2)));
    EXPECT_EQ(va.Value(2).Size, 2);
    EXPECT_EQ(va.Value(3).Data, QVariant(QStringLiteral("%TEMP%") + QChar(0)));
    EXPECT_EQ(va.Value(3).Size, 12);
    EXPECT_EQ(va.Value(4).Data, QVariant(QByteArray("\x02\x01\0\0\0\0\0\0\0\0", 10))); // padded to longest + 2
    EXPECT_EQ(va.Value(4).Size, 8);
    for (int i = 0; i < va.Count(); ++i)
        EXPECT_TRUE(va.Value(i).Tag.isEmpty());

    EXPECT_EQ(reg.GetValues(QStringLiteral("Software\\Missing")).Count(), 0);
    const REG_KEY_ARRAY none = reg.GetSubKeys(sub);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.UpperBound(), -1);
    EXPECT_EQ(none.LowerBound(), 0);
    EXPECT_THROW(none.Key(0), VbError);
}

TEST_F(RegistryTest, KeysAreFoundInAnotherLetterCase)
{
    reg.WriteValue(QStringLiteral("Secs"), 3600, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto"));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("SECS"), 0, QStringLiteral("SOFTWARE\\oxtavel\\GIMBREL\\sync\\AUTO")), QVariant(3600));
    const REG_KEY_ARRAY ka = reg.GetSubKeys(QStringLiteral("software\\OXTAVEL\\gimbrel\\SYNC"));
    ASSERT_EQ(ka.Count(), 1);
    EXPECT_EQ(ka.Key(0).Name, QStringLiteral("Auto"));
    EXPECT_LE(qAbs(ka.Key(0).LastWriteTime.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_EQ(ka.Key(0).LastWriteTime.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("secs"), QStringLiteral("software\\oxtavel\\gimbrel\\sync\\auto")), 0);
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("secs"), QStringLiteral("software\\oxtavel\\gimbrel\\sync\\auto")), 2);
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("secs"), QStringLiteral("Software\\No such key")), 0);
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTreeAndRefusesTheRoot)
{
    const QString base = QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync");
    reg.WriteValue(QStringLiteral("a"), 1, base + QStringLiteral("\\Zones\\Europe\\West"));
    reg.WriteValue(QStringLiteral("b"), 2, base + QStringLiteral("\\Zones\\Europe\\East\\Deep"));
    reg.WriteValue(QStringLiteral("c"), 3, base + QStringLiteral("\\Zones"));
    reg.WriteValue(QStringLiteral("kept"), 4, base + QStringLiteral("\\Auto"));

    EXPECT_EQ(reg.DeleteKey(QString()), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(reg.DeleteKey(QStringLiteral("\\")), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(store.keyExists(kSync + QStringLiteral("\\Zones\\Europe\\East\\Deep")));

    EXPECT_EQ(reg.DeleteKey(base + QStringLiteral("\\ZONES")), 0);
    EXPECT_FALSE(store.keyExists(kSync + QStringLiteral("\\Zones")));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("kept"), 0, base + QStringLiteral("\\Auto")), QVariant(4));
    EXPECT_EQ(reg.DeleteKey(base + QStringLiteral("\\Zones")), ERROR_FILE_NOT_FOUND);

    reg.AddKey(base + QStringLiteral("\\New\\Child"));
    EXPECT_TRUE(store.keyExists(kSync + QStringLiteral("\\New\\Child")));
    EXPECT_EQ(reg.AddKey(QString()), 0);
}

TEST_F(RegistryTest, TwoStoresSeeEachOthersWrites)
{
    RegistryStore other;
    Registry second(other);
    reg.WriteValue(QStringLiteral("HostName"), QStringLiteral("pool.ntp.org"), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto"));
    EXPECT_EQ(second.ReadValue(QStringLiteral("HostName"), QString(), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto")),
              QVariant(QStringLiteral("pool.ntp.org")));
    second.WriteValue(QStringLiteral("HostName"), QStringLiteral("time.example.org"), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto"));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("HostName"), QString(), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto")),
              QVariant(QStringLiteral("time.example.org")));

    // The main program's per-user setting is read through the same store.
    ASSERT_TRUE(SaveSetting(QStringLiteral("Tovani"), QStringLiteral("SkinColor"), QStringLiteral("0"), QStringLiteral("Blue")));
    Registry shared;
    EXPECT_EQ(shared.ReadValue(QStringLiteral("0"), QString(),
                               QStringLiteral("Software\\VB and VBA Program Settings\\tovani\\SkinColor")),
              QVariant(QStringLiteral("Blue")));
}

TEST_F(RegistryTest, LocalMachineKeepsWritesOverTheMachinesOwnKeys)
{
    const QString zones = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones");
    store.setMachineProvider(
        [&](const QString &key, const QString &name) -> std::optional<RegValue> {
            if (key.endsWith(QStringLiteral("\\Time Zones\\AUS Eastern Standard Time"), Qt::CaseInsensitive)
                && name.compare(QStringLiteral("Std"), Qt::CaseInsensitive) == 0)
                return RegValue::fromString(QStringLiteral("AUS Eastern Standard Time"));
            return std::nullopt;
        },
        [&](const QString &key) {
            // Each level of the path lists the next one.
            const QStringList path = (QStringLiteral("HKEY_LOCAL_MACHINE\\") + zones
                                      + QStringLiteral("\\AUS Eastern Standard Time")).split(QLatin1Char('\\'));
            const QStringList parts = key.split(QLatin1Char('\\'));
            if (parts.size() >= path.size())
                return QStringList();
            for (qsizetype i = 0; i < parts.size(); ++i)
                if (parts[i].compare(path[i], Qt::CaseInsensitive) != 0)
                    return QStringList();
            return QStringList{path[parts.size()]};
        },
        [&](const QString &key) {
            return key.endsWith(QStringLiteral("Standard Time"), Qt::CaseInsensitive) ? QStringList{QStringLiteral("Std")}
                                                                                     : QStringList();
        });
    const QString zone = zones + QStringLiteral("\\AUS Eastern Standard Time");
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Std"), QString(), zone, HKEY_LOCAL_MACHINE),
              QVariant(QStringLiteral("AUS Eastern Standard Time")));
    EXPECT_EQ(reg.GetSubKeys(zones, HKEY_LOCAL_MACHINE).Count(), 1);
    EXPECT_EQ(reg.GetValues(zone, HKEY_LOCAL_MACHINE).Value(0).Size, 26);

    EXPECT_EQ(reg.WriteValue(QStringLiteral("Dlt"), QStringLiteral("x"), zone, HKEY_LOCAL_MACHINE), 0);
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Dlt"), QStringLiteral("none"), zone, HKEY_LOCAL_MACHINE), QVariant(QStringLiteral("x")));
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("Std"), zone, HKEY_LOCAL_MACHINE), ERROR_ACCESS_DENIED);
    EXPECT_EQ(reg.DeleteValue(QStringLiteral("Dlt"), zone, HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Dlt"), QStringLiteral("none"), zone, HKEY_LOCAL_MACHINE), QVariant(QStringLiteral("none")));
    EXPECT_EQ(reg.DeleteKey(zone, HKEY_LOCAL_MACHINE), ERROR_SUCCESS); // the written key goes
    EXPECT_EQ(reg.DeleteKey(zone, HKEY_LOCAL_MACHINE), ERROR_ACCESS_DENIED); // the machine's stays
    EXPECT_EQ(reg.ReadValue(QStringLiteral("x"), 7, QStringLiteral("Software"), HKEY_USERS), QVariant(7));
}

TEST_F(RegistryTest, MigrateMovesSettingsAndKeepsOtherApplications)
{
    const QString oldApp = Registry::OlderPublisherKey();
    const QString publisher = oldApp.left(oldApp.indexOf(QLatin1Char('\\'), QStringLiteral("Software\\").size()));
    reg.WriteValue(QStringLiteral("Secs"), 600, oldApp + QStringLiteral("\\Auto"));
    reg.WriteValue(QStringLiteral("HostName"), QStringLiteral("pool.ntp.org"), oldApp + QStringLiteral("\\Auto"));
    reg.WriteValue(QStringLiteral("Pattern"), QByteArray("\x00\x01\x02", 3), oldApp);
    reg.WriteValue(QStringLiteral("Other"), 1, publisher + QStringLiteral("\\Another App"));

    QString oldKey = QStringLiteral("  ");
    QString newKey;
    reg.Migrate(oldKey, newKey);
    EXPECT_EQ(oldKey, oldApp);
    EXPECT_EQ(newKey, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync"));

    EXPECT_EQ(reg.ReadValue(QStringLiteral("Secs"), 0, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto")), QVariant(600));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("HostName"), QString(), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Auto")),
              QVariant(QStringLiteral("pool.ntp.org")));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Pattern"), QByteArray()), QVariant(QByteArray("\x00\x01\x02", 3)));
    EXPECT_FALSE(store.keyExists(QStringLiteral("HKEY_CURRENT_USER\\") + oldApp));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Other"), 0, publisher + QStringLiteral("\\Another App")), QVariant(1));

    // A key moved onto itself stays as it is.
    QString same = QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\");
    QString target = QStringLiteral("software\\oxtavel\\gimbrel\\sync");
    reg.Migrate(same, target);
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Pattern"), QByteArray()), QVariant(QByteArray("\x00\x01\x02", 3)));
}

TEST_F(RegistryTest, SortsAreStableAndIgnoreCase)
{
    REG_KEY_ARRAY ka;
    ka.KeyAdd(QStringLiteral("first"), QStringLiteral("b"));
    ka.KeyAdd(QStringLiteral("second"), QStringLiteral("A"));
    ka.KeyAdd(QStringLiteral("third"), QStringLiteral("a"));
    Registry::SortKeysByTag(ka);
    EXPECT_EQ(ka.Key(0).Name, QStringLiteral("second"));
    EXPECT_EQ(ka.Key(1).Name, QStringLiteral("third"));
    EXPECT_EQ(ka.Key(2).Name, QStringLiteral("first"));
    Registry::SortKeysByName(ka);
    EXPECT_EQ(ka.Key(0).Name, QStringLiteral("first"));

    REG_VAL_ARRAY va;
    va.ValueAdd(QStringLiteral("Zeta"), REG_SZ, QStringLiteral("z"), 2);
    Registry::SortDatumByName(va);
    EXPECT_EQ(va.Count(), 1);
    va.ValueAdd(QStringLiteral("alpha"), REG_SZ, QStringLiteral("a"), 2, QStringLiteral("2"));
    va.Value(0).Tag = QStringLiteral("1");
    Registry::SortDatumByName(va);
    EXPECT_EQ(va.Value(0).Name, QStringLiteral("alpha"));
    Registry::SortDatumByTag(va);
    EXPECT_EQ(va.Value(0).Name, QStringLiteral("Zeta"));
}

TEST_F(RegistryTest, FormMemory)
{
    TestForm main(QStringLiteral("frmMain"));
    TestForm other(QStringLiteral("FrmMain"));
    EXPECT_EQ(reg.GetFormSubKey(&main, QStringLiteral("Sync")), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main"));
    EXPECT_EQ(reg.GetFormSubKey(&other, QStringLiteral("Sync")), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\FrmMain"));
    EXPECT_EQ(reg.GetAppSubKey(QStringLiteral("Sync")), QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync"));

    const QString mainKey = kSync + QStringLiteral("\\Main");
    main.setWindowState(Qt::WindowMaximized);
    reg.SaveFormSize(&main, QStringLiteral("Sync"));
    reg.SaveFormPos(&main, QStringLiteral("Sync"));
    EXPECT_EQ(store.valueNames(mainKey), QStringList{QStringLiteral("State")});
    EXPECT_EQ(store.value(mainKey, QStringLiteral("State"))->dword, 2u);

    main.setWindowState(Qt::WindowNoState);
    main.setWidth(3000);
    main.setHeight(2000);
    reg.SaveFormSize(&main, QStringLiteral("Sync"));
    EXPECT_EQ(store.value(mainKey, QStringLiteral("Width"))->dword, 3000u);

    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenHeight = screen->geometry().height() * 15;
    reg.WriteValue(QStringLiteral("Top"), -500, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main"));
    reg.WriteValue(QStringLiteral("Left"), 150, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main"));
    reg.GetFormPos(&main, QStringLiteral("Sync"));
    EXPECT_EQ(main.Top(), (screenHeight - main.Height()) / 2);
    EXPECT_EQ(main.Left(), 150);
    reg.WriteValue(QStringLiteral("Top"), screenHeight - 1000, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main"));
    reg.GetFormPos(&main, QStringLiteral("Sync"));
    EXPECT_EQ(main.Top(), screenHeight - 1000);

    reg.WriteValue(QStringLiteral("Width"), 4500, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main"));
    reg.WriteValue(QStringLiteral("State"), 1, QStringLiteral("Software\\Oxtavel\\Gimbrel\\Sync\\Main"));
    const bool minimised = reg.GetFormSize(&main, QStringLiteral("Sync"));
    EXPECT_EQ(main.Width(), 4500);
    EXPECT_EQ(main.Height(), 2000);
    EXPECT_EQ(minimised, !(Form::Forms().value(0) == &main));

    reg.SaveFormValue(&main, QStringLiteral("Zoom"), 1.25f, QStringLiteral("Sync"));
    EXPECT_EQ(reg.GetFormValue(&main, QStringLiteral("Zoom"), 1.0f, QStringLiteral("Sync")), QVariant(1.25f));
}

TEST_F(RegistryTest, HomeRecordsTheInstallationAndLastRun)
{
    EXPECT_EQ(reg.GetLastRun(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(reg.GetAppPath(), QString());
    const QDateTime before(QDate(2026, 3, 14), QTime(15, 9, 26));
    FixedClock clock(before);
    reg.Home();
    EXPECT_EQ(reg.GetAppPath(), programFolder() + QLatin1Char('/'));
    EXPECT_TRUE(reg.GetHome().startsWith(programFolder() + QLatin1Char('/')));
    EXPECT_EQ(reg.GetLastRun(), before);
    EXPECT_EQ(store.value(kSync, QStringLiteral("LastRun"))->type, RegType::Sz);
}

TEST_F(RegistryTest, NumbersFollowTheRegionalDecimalSeparator)
{
    LocaleOverride de(QStringLiteral("de_DE"));
    reg.WriteValue(QStringLiteral("Zoom"), 1.25);
    EXPECT_EQ(store.value(kSync, QStringLiteral("Zoom"))->text, QStringLiteral("1,25"));
    EXPECT_EQ(reg.ReadValue(QStringLiteral("Zoom"), 0.0), QVariant(1.25));
    reg.WriteValue(QStringLiteral("Scale"), 0.1f);
    EXPECT_EQ(store.value(kSync, QStringLiteral("Scale"))->text, QStringLiteral("0,1"));
}
