#include "marketing/SmsGatewayFixture.h"

#include "quillmark/marketing/SmsSettingsFile.h"

namespace {

class SmsSettingsFileTest : public SmsGatewayTest
{
};

} // namespace

TEST_F(SmsSettingsFileTest, NineLinesRoundTripWithTheProxyPasswordEncrypted)
{
    const SmsSettings s{"acct name", true, false, true, true, "proxy.local", "8080", "proxy user", "proxy pw"};
    SmsSettingsFile::Write(s);
    const QStringList lines = smsTxtLines();
    ASSERT_EQ(lines.size(), 10); // nine lines, each ended by CR LF
    EXPECT_EQ(lines.mid(0, 8), QStringList({"acct name", "1", "0", "1", "1", "proxy.local", "8080", "proxy user"}));
    EXPECT_FALSE(lines.at(8).contains("proxy pw"));
    EXPECT_EQ(OpenSecret(lines.at(8)).text, "proxy pw");
    EXPECT_EQ(lines.at(9), "");

    const auto back = SmsSettingsFile::Read();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->UserName, s.UserName);
    EXPECT_EQ(QList<bool>({back->ServerPC, back->NTLMChallenge, back->SSL, back->Proxy}),
              QList<bool>({true, false, true, true}));
    EXPECT_EQ(QStringList({back->ProxyName, back->ProxyPort, back->ProxyUserName, back->ProxyPassword}),
              QStringList({"proxy.local", "8080", "proxy user", "proxy pw"}));
}

TEST_F(SmsSettingsFileTest, UnusableFilesReadAsNoSettings)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"the empty file a first opening makes", "\r\n"},
        {"eight lines", "u\r\n1\r\n1\r\n1\r\n1\r\nh\r\np\r\nn"},
        {"a flag that is no number", "u\r\n1\r\nyes\r\n1\r\n1\r\nh\r\np\r\nn\r\npw\r\n"},
    };
    EXPECT_FALSE(SmsSettingsFile::Read().has_value()) << "missing file";
    for (const Case &c : cases) {
        writeProgramFile("sms.txt", c.bytes);
        EXPECT_FALSE(SmsSettingsFile::Read().has_value()) << c.what;
    }
    // Flags are numbers: zero is false, any other number true.
    writeProgramFile("sms.txt", "u\r\n-1\r\n0\r\n2.5\r\n00\r\n\r\n\r\n\r\n\r\n");
    const auto s = SmsSettingsFile::Read();
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(QList<bool>({s->ServerPC, s->NTLMChallenge, s->SSL, s->Proxy}), QList<bool>({true, false, true, false}));
}

TEST_F(SmsSettingsFileTest, PasswordsWrittenInClearAreReadOnceThenStoredEncrypted)
{
    EXPECT_EQ(SmsSettingsFile::AccountPassword(), "0"); // none stored
    EXPECT_EQ(storedPassword(), "<absent>");

    SaveSetting("Tovani", "sms", "0", "old secret");
    EXPECT_EQ(SmsSettingsFile::AccountPassword(), "old secret");
    EXPECT_NE(storedPassword(), "old secret");
    EXPECT_EQ(OpenSecret(storedPassword()).form, OpenedSecret::Protected);
    EXPECT_EQ(SmsSettingsFile::AccountPassword(), "old secret");

    writeSmsTxt({"u", "1", "0", "1", "1", "h", "8080", "pu", "proxy secret"});
    ASSERT_EQ(SmsSettingsFile::Read().value().ProxyPassword, "proxy secret");
    const QStringList lines = smsTxtLines();
    EXPECT_EQ(lines.mid(0, 8), QStringList({"u", "1", "0", "1", "1", "h", "8080", "pu"}));
    EXPECT_EQ(OpenSecret(lines.at(8)).form, OpenedSecret::Protected);
    EXPECT_EQ(SmsSettingsFile::Read().value().ProxyPassword, "proxy secret");
}
