#include "RulesTest.h"

#include "quillmark/rules/ClsBusLogic.h"

#include "platform/forms/Desktop.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/media/WaveOut.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"

#include <gtest/gtest.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using MapLinksTest = RulesTest;

QString MapOf(const QString &address, const QString &suburb = QStringLiteral("North Side"))
{
    return ClsBusLogic().GetMapURL(address, suburb, QStringLiteral("1234"), QStringLiteral("XY"));
}

// The street value of the street map's query.
QString StreetOf(const QString &address)
{
    const QString url = MapOf(address);
    const qsizetype from = url.indexOf(QStringLiteral("&street=")) + 8;
    return url.mid(from, url.indexOf(QStringLiteral("&streetType=")) - from);
}

TEST_F(MapLinksTest, UsLocaleGivesTheStreetMapWithoutStreetTypeWords)
{
    LocaleOverride us(QStringLiteral("en_US"));
    EXPECT_EQ(MapOf(QStringLiteral("12 Long Street")),
              QStringLiteral("https://www.whereis.com/whereis/mapping/renderMapAddress.do"
                             "?name=&streetNumber=&street=12+LONG+&streetType=&suburb=North+Side&state=XY&x=1&y=1"));
    const std::pair<const char *, const char *> streets[] = {
        {"3 Oak Road", "3+OAK+"}, {"PO Box 7", "+7"}, {"1 Hill St", "1+HILL"}, {"5 Bird Ave", "5+BI+"},
        {"9 Grand Avenue", "9+GRAND+NUE"}, {"2 Moon Cresent", "2+MOON+ENT"}};
    for (const auto &[address, street] : streets)
        EXPECT_EQ(StreetOf(QString::fromLatin1(address)), QString::fromLatin1(street)) << address;
}

TEST_F(MapLinksTest, UkLocaleGivesTheAddressMapAndOtherLocalesNone)
{
    {
        LocaleOverride gb(QStringLiteral("en_GB"));
        EXPECT_EQ(MapOf(QStringLiteral("12 Long Street")),
                  QStringLiteral("https://maps.yahoo.com/maps/map.adp?addtohistory=&country=&address=12%20Long%20Street"
                                 "&city=North%20Side&state=XY&zipcode=1234&historyid="));
    }
    LocaleOverride de(QStringLiteral("de_DE"));
    EXPECT_EQ(MapOf(QStringLiteral("12 Long Street")), QString());
}

TEST_F(MapLinksTest, ValuesCannotAddQueryKeysAndTheHostIsASetting)
{
    LocaleOverride us(QStringLiteral("en_US"));
    SaveSetting(QStringLiteral("Tovani"), QStringLiteral("Map"), QStringLiteral("StreetMapHost"),
                QStringLiteral("https://maps.example.org/"));
    const QString url = MapOf(QStringLiteral("1 A&B #2"), QStringLiteral("x=1&y+z"));
    EXPECT_EQ(url, QStringLiteral("https://maps.example.org/whereis/mapping/renderMapAddress.do"
                                  "?name=&streetNumber=&street=1+A%26B+%232&streetType=&suburb=x%3D1%26y%2Bz"
                                  "&state=XY&x=1&y=1"));
}

TEST_F(MapLinksTest, MapOpensTheAddressThroughTheDesktop)
{
    QStringList opened;
    const ShellLauncher previous = SetShellLauncher([&](const ShellLaunch &l) {
        EXPECT_EQ(l.kind, ShellLaunch::Document);
        opened.append(l.target);
        return false; // not reported
    });
    QString address = QStringLiteral("https://maps.example.org/?q=1");
    ClsBusLogic().Map(address);
    SetShellLauncher(previous);
    EXPECT_EQ(opened, QStringList{address});
}

TEST_F(MapLinksTest, TextHelpers)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.TextToHtml(QStringLiteral("a b  c")).toString(), QStringLiteral("a%20b%20%20c"));
    EXPECT_EQ(logic.SpaceTo20(QStringLiteral("aXbxX"), QStringLiteral("X"), QStringLiteral("-")), QStringLiteral("a-bx-"));
    EXPECT_EQ(logic.SpaceToPlus(QStringLiteral("a b"), QStringLiteral(" "), QStringLiteral("+")), QString());
}

TEST_F(MapLinksTest, SmallFontsAndSoundChecks)
{
    ClsBusLogic logic;
    Desktop::setLogicalDpiXForTests(96);
    EXPECT_TRUE(logic.SmallFonts());
    Desktop::setLogicalDpiXForTests(120);
    EXPECT_FALSE(logic.SmallFonts());
    Desktop::setLogicalDpiXForTests(0);

    setWaveOutDeviceCountForTests(1);
    EXPECT_TRUE(logic.CanPlayWavs());
    setWaveOutDeviceCountForTests(0);
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("Your system cannot play Sound Files in the .wav format. Please consult a "
                                     "computer shop about getting a sound a card & speakers."),
                      vbOK);
        EXPECT_FALSE(logic.CanPlayWavs());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().at(0).title, QStringLiteral("SoundCard Check"));
        EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    }
    setWaveOutDeviceCountForTests(-1);
}

} // namespace
