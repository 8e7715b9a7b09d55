#include "support/ProgramFolderTest.h"

#include "platform/net/HostLookup.h"
#include "platform/registry/Settings.h"
#include "quillmark/mail/MailEncoding.h"
#include "quillmark/mail/MailHosts.h"
#include "quillmark/mail/MailSettings.h"

#include <memory>

namespace {

class MailSettingsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        hosts = std::make_unique<HostTableOverride>(QHash<QString, QStringList>{
            {QStringLiteral("mail.example.com"), {QStringLiteral("127.0.0.1")}}});
        mail = std::make_unique<MailSettings>(MailSettings::Load());
    }
    void TearDown() override
    {
        mail.reset();
        hosts.reset();
        ProgramFolderTest::TearDown();
    }
    // The pending errors, as the next send reports them.
    QString pending()
    {
        mail->checkForSend();
        return mail->takeErrors();
    }
    QString setting(const char *key) { return GetSetting("Postwright", "Settings", key, "<none>"); }

    std::unique_ptr<HostTableOverride> hosts;
    std::unique_ptr<MailSettings> mail;
};

} // namespace

TEST_F(MailSettingsTest, Defaults)
{
    EXPECT_EQ(mail->ConnectRetry(), 4);
    EXPECT_EQ(mail->ConnectTimeout(), 40);
    EXPECT_EQ(mail->MessageTimeout(), 60);
    EXPECT_EQ(mail->SMTPPort(), 25);
    EXPECT_EQ(mail->SMTPHostValidation(), 3);
    EXPECT_EQ(mail->EmailAddressValidation(), 1);
    EXPECT_EQ(mail->MaxRecipients(), 100);
    EXPECT_EQ(mail->Priority(), 3);
    EXPECT_EQ(mail->Delimiter(), ";");
    EXPECT_FALSE(mail->PersistentSettings());
    EXPECT_FALSE(mail->AsHTML());
    EXPECT_EQ(mail->POP3Port(), 110);
    EXPECT_FALSE(mail->AllowPlainAuthentication());
}

TEST_F(MailSettingsTest, ListsAreCleanedAndJoined)
{
    mail->Recipient(QStringLiteral("a@example.com; b@example.com\t\r\n"));
    EXPECT_EQ(mail->Recipient(), "a@example.com;b@example.com");
    mail->Delimiter(QStringLiteral(",;"));
    EXPECT_EQ(mail->Delimiter(), ",");
    EXPECT_EQ(mail->Recipient(), "a@example.com,b@example.com");
    mail->Recipient(QString());
    EXPECT_EQ(mail->Recipient(), "");
}

TEST_F(MailSettingsTest, AddressChecks)
{
    struct Case { const char *address; bool valid; } cases[] = {
        {"fred@example.com", true}, {"fred@localhost", false}, {"fred.example.com", false},
        {"a@b@example.com", false}, {"@example.com", true},     {"fred@example.om", true},
        {"fred@example.", true},    {"fred@10.1.2.3", true},    {"fred@240.1.2.3", false}, {"fred@10.1.2", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidEmailAddress(c.address), c.valid) << c.address;
}

TEST_F(MailSettingsTest, PropertyErrorsCollectAndClear)
{
    mail->from(QStringLiteral("bad"));
    mail->Recipient(QStringLiteral("ok@example.com;bad"));
    mail->CcRecipient(QStringLiteral("bad"));
    mail->BccRecipient(QStringLiteral("bad"));
    mail->from(QStringLiteral("also bad"));
    // The second assignment of `from` removes its error and adds it again, at the end.
    EXPECT_EQ(pending(), "Missing or Invalid Recipient E-mail Address\r\nInvalid Cc: Recipient E-mail Address\r\n"
                         "Invalid Bcc: Recipient E-mail Address\r\nMissing or Invalid Sender E-mail Address\r\n");

    mail->EmailAddressValidation(0);
    mail->from(QStringLiteral("x"));
    mail->Recipient(QStringLiteral("y"));
    mail->SMTPPort(0);
    mail->SMTPPort(70000);
    EXPECT_EQ(mail->SMTPPort(), 25);
    EXPECT_EQ(pending(), "Invalid Remote Port\r\n");
    mail->SMTPPort(70000);
    mail->SMTPPort(587);
    EXPECT_EQ(mail->SMTPPort(), 587);
    mail->SMTPHost(QStringLiteral("nowhere.example.com"));
    mail->ConnectTimeout(1);
    mail->ConnectRetry(1);
    EXPECT_EQ(pending(), "Invalid or Missing SMTP Host Name\r\n") << "the port error was removed";
}

TEST_F(MailSettingsTest, RangesAndAbsoluteValues)
{
    for (int v : {0, 21})
        mail->ConnectRetry(v);
    EXPECT_EQ(mail->ConnectRetry(), 4);
    mail->ConnectRetry(20);
    EXPECT_EQ(mail->ConnectRetry(), 20);
    for (int v : {0, 121})
        mail->ConnectTimeout(v);
    EXPECT_EQ(mail->ConnectTimeout(), 40);
    mail->MaxRecipients(-5);
    EXPECT_EQ(mail->MaxRecipients(), 5);
    mail->MessageTimeout(-30);
    EXPECT_EQ(mail->MessageTimeout(), 30);
}

TEST_F(MailSettingsTest, ContentBase)
{
    mail->ContentBase(QStringLiteral("www.example.com\\images"));
    EXPECT_EQ(mail->ContentBase(), "http://www.example.com/images/");
    mail->ContentBase(QStringLiteral("HTTP://www.example.com/"));
    EXPECT_EQ(mail->ContentBase(), "HTTP://www.example.com/");
    mail->ContentBase(QString());
    EXPECT_EQ(mail->ContentBase(), "");
}

TEST_F(MailSettingsTest, HostChecksByLevel)
{
    mail->SMTPHost(QString());
    EXPECT_EQ(mail->SMTPHost(), "");
    mail->SMTPHost(QStringLiteral(" mail.example.com "));
    EXPECT_EQ(mail->SMTPHost(), "mail.example.com");
    mail->SMTPHost(QStringLiteral("unknown.example.com"));
    EXPECT_EQ(mail->SMTPHost(), "mail.example.com") << "the previous host is kept";
    mail->POP3Host(QStringLiteral("unknown.example.com"));

    mail->SMTPHostValidation(1);
    mail->SMTPHost(QStringLiteral("nowhere.example.com"));
    EXPECT_EQ(mail->SMTPHost(), "nowhere.example.com") << "level 1 tests only the name's form";
    mail->SMTPHost(QStringLiteral("singlelabel"));
    EXPECT_EQ(mail->SMTPHost(), "nowhere.example.com");

    mail->SMTPHostValidation(0);
    mail->SMTPHost(QStringLiteral("singlelabel"));
    EXPECT_EQ(mail->SMTPHost(), "singlelabel");

    mail->from(QStringLiteral("a@example.com"));
    mail->Recipient(QStringLiteral("b@example.com"));
    mail->SMTPHostValidation(3); // tests "singlelabel" again, which does not resolve
    EXPECT_EQ(pending(), "Invalid or Missing POP3 Host Name\r\nInvalid or Missing SMTP Host Name\r\n");
}

TEST_F(MailSettingsTest, AttachmentsStopAtTheFirstMissingFile)
{
    writeProgramFile(QStringLiteral("one.txt"), "12345");
    writeProgramFile(QStringLiteral("three.txt"), "123");
    const QString paths = inProgramFolder("one.txt") + ";" + inProgramFolder("missing.txt") + ";"
                          + inProgramFolder("three.txt");
    mail->Attachment(paths);
    EXPECT_EQ(mail->Attachment(), paths);
    mail->from(QStringLiteral("a@example.com"));
    mail->Recipient(QStringLiteral("b@example.com"));
    EXPECT_EQ(pending(), "The file you tried to attach does not exist\r\n");
    mail->Attachment(inProgramFolder("one.txt"));
    mail->SMTPHostValidation(0);
    mail->SMTPHost(QStringLiteral("127.0.0.1"));
    mail->SMTPPort(1);
    mail->ConnectTimeout(1);
    mail->ConnectRetry(1);
    EXPECT_NE(pending(), "The file you tried to attach does not exist\r\n");
}

TEST_F(MailSettingsTest, SettingsPersistOnlyWhileSwitchedOn)
{
    mail->SMTPPort(587);
    EXPECT_EQ(setting("RemotePort"), "<none>");
    mail->PersistentSettings(true);
    mail->SMTPPort(2525);
    mail->UseAuthentication(true);
    mail->from(QStringLiteral(" me@example.com "));
    mail->MaxRecipients(-7);
    mail->POP3Port(995);
    mail->Password(QStringLiteral("secret"));
    EXPECT_EQ(setting("RemotePort"), "2525");
    EXPECT_EQ(setting("UseAuthentication"), "-1");
    EXPECT_EQ(setting("From"), "me@example.com");
    EXPECT_EQ(setting("MaxRecipients"), "7");
    EXPECT_EQ(setting("Pop3Port"), "995");
    EXPECT_EQ(setting("PersistentSettings"), "-1");
    EXPECT_EQ(setting("Password"), "<none>") << "the password is never stored";

    SaveSetting("Postwright", "Settings", "ConnectTimeout", " 500");
    SaveSetting("Postwright", "Settings", "UsePopAuthentication", "True");
    SaveSetting("Postwright", "Settings", "MaxRecipients", "0");
    MailSettings loaded = MailSettings::Load();
    EXPECT_TRUE(loaded.PersistentSettings());
    EXPECT_EQ(loaded.SMTPPort(), 2525);
    EXPECT_EQ(loaded.POP3Port(), 995);
    EXPECT_TRUE(loaded.UseAuthentication());
    EXPECT_TRUE(loaded.UsePopAuthentication());
    EXPECT_EQ(loaded.from(), "me@example.com");
    EXPECT_EQ(loaded.ConnectTimeout(), 500) << "read values skip the ranges of the assignments";
    EXPECT_EQ(loaded.MaxRecipients(), 100);
    EXPECT_EQ(loaded.Password(), "");

    loaded.PersistentSettings(false);
    loaded.SMTPPort(26);
    EXPECT_EQ(setting("RemotePort"), "2525");
    const MailSettings off = MailSettings::Load();
    EXPECT_FALSE(off.PersistentSettings()) << "switching persistence off lasts";
    EXPECT_EQ(off.SMTPPort(), 25);
}

TEST_F(MailSettingsTest, HostServices)
{
    QString name = QStringLiteral(" mail.example.com ");
    EXPECT_EQ(MailHosts::GetIPAddress(name), "127.0.0.1");
    EXPECT_EQ(name, "mail.example.com");
    QString unknown = QStringLiteral("unknown.example.com");
    EXPECT_EQ(MailHosts::GetIPAddress(unknown), "");
    EXPECT_EQ(DecodeBase64("UGFzc3dvcmQ6"), "Password:");

    QString host = QStringLiteral("127.0.0.1"), rtt, size;
    bool match = false;
    if (MailHosts::Ping(host, rtt, size, match)) {
        EXPECT_EQ(host, "127.0.0.1");
        EXPECT_EQ(size, "32 bytes");
        EXPECT_TRUE(match);
    }
    QString nowhere = QStringLiteral("unknown.example.com");
    EXPECT_FALSE(MailHosts::Ping(nowhere, rtt, size, match));
}
