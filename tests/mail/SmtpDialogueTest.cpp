#include "SendMailFixture.h"

#include "support/FakeDnsServer.h"
#include "platform/net/EventWait.h"
#include "platform/registry/Settings.h"
#include "quillmark/mail/modMXQuery.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

namespace {

class SmtpDialogueTest : public SendMailFixture
{
protected:
    // One send, which must fail with `expected` alone within a second and leave the socket closed.
    void sendFailsAtOnce(const QString &expected)
    {
        failures.clear();
        successes = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        mail->Send();
        EXPECT_LT(elapsed.elapsed(), 1000);
        EXPECT_EQ(failures.join("|").toStdString(), expected.toStdString());
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(mail->sckMail()->state(), Winsock::sckClosed);
    }
};

} // namespace

TEST_F(SmtpDialogueTest, PlainSendCommandSequence)
{
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(smtp.commandLines(), (QStringList{"EHLO example.com", "MAIL FROM: <sender@example.com>",
                                                "RCPT TO: <to@example.com>", "DATA", ".", "QUIT"}));
    EXPECT_EQ(statuses, (QStringList{"Connecting to SMTP Server (mail.fake.test)...", "Initializing Communications...",
                                     "Sending Sender Information...", "Sending Recipient Information...",
                                     "Sending Message...", "Transmission Complete...", "Closing Connection..."}));
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), 100);
    EXPECT_EQ(mail->sckMail()->state(), Winsock::sckClosed);
}

TEST_F(SmtpDialogueTest, AuthLoginAnswersInBase64)
{
    mail->AllowPlainAuthentication(true);
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("s3cret"));
    mail->CcRecipient(QStringLiteral("cc@example.com"));
    mail->BccRecipient(QStringLiteral("bcc@example.com"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(smtp.commandLines(),
              (QStringList{"EHLO example.com", "AUTH LOGIN", "ZnJlZA==", "czNjcmV0", "MAIL FROM: <sender@example.com>",
                           "RCPT TO: <to@example.com>", "RCPT TO: <cc@example.com>", "RCPT TO: <bcc@example.com>",
                           "DATA", ".", "QUIT"}));
    EXPECT_EQ(smtp.authUsername(), "fred");
    EXPECT_EQ(smtp.authPassword(), "s3cret");
    EXPECT_TRUE(statuses.contains("Sending Login Authentication..."));
    EXPECT_TRUE(statuses.contains("Host Login OK!"));
    EXPECT_FALSE(message().contains("bcc@example.com")) << "Bcc addresses appear in no header";
}

TEST_F(SmtpDialogueTest, PopBeforeSmtp)
{
    FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
    ASSERT_TRUE(pop.listen());
    mail->POP3Port(pop.port());
    mail->AllowPlainAuthentication(true);
    mail->UsePopAuthentication(true);
    mail->POP3Host(QStringLiteral("localhost"));
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(pop.commandLines(), (QStringList{"CAPA", "USER fred", "PASS pw", "QUIT"}));
    EXPECT_EQ(smtp.commandLines().first(), "EHLO example.com");
    const qsizetype pop3 = statuses.indexOf("POP3 Authentication Successful...");
    EXPECT_EQ(statuses.indexOf("Connecting to POP3 Server (localhost)..."), 0);
    EXPECT_GT(statuses.indexOf("Connecting to SMTP Server (mail.fake.test)..."), pop3);
    EXPECT_GT(pop3, 0);
}

TEST_F(SmtpDialogueTest, PopFailuresStopBeforeSmtp)
{
    struct Case { bool silentPass; QString expected; } cases[] = {
        {false, "-ERR invalid password\r\n\r\n"},
        {true, "Timeout occurred: The POP3 Host did not respond to the request\r\n"},
    };
    for (const Case &c : cases) {
        FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
        ASSERT_TRUE(pop.listen());
        if (c.silentPass)
            pop.setSilent("PASS");
        else
            pop.setReply("PASS", "-ERR invalid password\r\n");
        mail->POP3Port(pop.port());
        mail->AllowPlainAuthentication(true);
        mail->ConnectTimeout(10);
        mail->UsePopAuthentication(true);
        mail->POP3Host(QStringLiteral("localhost"));
        failures.clear();
        successes = 0;
        mail->Send();
        EXPECT_EQ(failures, QStringList{c.expected});
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(statuses.contains("POP3 Authentication Successful..."));
        EXPECT_EQ(smtp.connections(), 0);
    }
}

TEST_F(SmtpDialogueTest, RefusedCommandsFailTheSend)
{
    struct Case { const char *verb; QByteArray reply; bool auth; } cases[] = {
        {"EHLO", "421 4.3.2 Service shutting down\r\n", true},
        {"MAIL", "550 5.7.1 Sender rejected\r\n", false},
        {"RCPT", "450 4.2.0 Mailbox busy\r\n", false},
        {"END", "554 5.6.0 Message refused\r\n", false},
        {"PASSWORD", "535 5.7.8 Authentication credentials invalid\r\n", true},
        {"GREETING", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verb);
        FakeSmtpServer server;
        ASSERT_TRUE(server.listen());
        if (c.reply.isEmpty())
            server.setSilent(c.verb);
        else
            server.setReply(c.verb, c.reply);
        mail->ConnectTimeout(10);
        mail->MessageTimeout(10);
        mail->SMTPPort(server.port());
        mail->UseAuthentication(c.auth);
        mail->AllowPlainAuthentication(true);
        mail->Username(QStringLiteral("fred"));
        mail->Password(QStringLiteral("pw"));
        failures.clear();
        successes = 0;
        mail->Send();
        const QString expected = c.reply.isEmpty()
                                     ? QStringLiteral("Timeout occurred: The SMTP Host did not respond to the request\r\n")
                                     : QString::fromLatin1(c.reply) + QStringLiteral("\r\n");
        EXPECT_EQ(failures, QStringList{expected});
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(server.commandLines().contains("HELO example.com")) << "only a refused EHLO is followed by HELO";
        EXPECT_EQ(mail->sckMail()->state(), Winsock::sckClosed);
    }
}

TEST_F(SmtpDialogueTest, UnansweredCommandTimesOut)
{
    smtp.setSilent("RCPT");
    mail->MessageTimeout(10);
    mail->Send();
    EXPECT_EQ(failures, QStringList{"Timeout occurred: The SMTP Host did not respond to the request\r\n"});
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(smtp.commandLines().contains("DATA"));
}

TEST_F(SmtpDialogueTest, RefusedConnectionFails)
{
    const quint16 port = smtp.port();
    smtp.close();
    mail->SMTPPort(port);
    mail->ConnectRetry(2);
    EXPECT_FALSE(mail->Connect());
    EXPECT_EQ(failures, QStringList{"Timeout occurred: The SMTP Host did not respond to the request\r\n"});
}

TEST_F(SmtpDialogueTest, LoginNotAnsweredFails)
{
    smtp.setSilent("AUTH");
    mail->AllowPlainAuthentication(true);
    mail->UseAuthentication(true);
    mail->Send();
    EXPECT_TRUE(statuses.contains("Host Login Failed!"));
    EXPECT_EQ(failures, QStringList{"Host Login Failed!\r\n"});
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(smtp.commandLines().contains("MAIL FROM: <sender@example.com>"));
}

TEST_F(SmtpDialogueTest, LoginNotOfferedContinues)
{
    mail->AllowPlainAuthentication(true);
    mail->UseAuthentication(true);
    // No AUTH at all, and AUTH without the LOGIN mechanism.
    for (const QByteArray &ehlo :
         {QByteArray("250-mail.fake.test\r\n250 8BITMIME\r\n"), QByteArray("250-mail.fake.test\r\n250 AUTH PLAIN\r\n")}) {
        SCOPED_TRACE(ehlo.constData());
        smtp.setEhloReply(ehlo);
        statuses.clear();
        successes = 0;
        smtp.clearCommands();
        mail->Send();
        EXPECT_TRUE(statuses.contains("Login Not Supported by Host, Continuing..."));
        EXPECT_EQ(successes, 1);
        EXPECT_FALSE(smtp.commandLines().contains("AUTH LOGIN"));
    }
}

TEST_F(SmtpDialogueTest, Reply251AndSplitRepliesAreAccepted)
{
    smtp.setReply("RCPT", "251 2.1.5 User not local; will forward\r\n");
    smtp.setSplitReplies(true);
    SmtpSession::SetSecondLengthMs(200); // each reply comes 30 ms late: give the login its time
    mail->AllowPlainAuthentication(true);
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(statuses.contains("Host Login OK!"));
}

TEST_F(SmtpDialogueTest, KeptOpenConnectionCarriesTwoSends)
{
    ASSERT_TRUE(mail->Connect());
    mail->Send();
    mail->Recipient(QStringLiteral("second@example.com"));
    mail->Send();
    mail->Disconnect();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(smtp.connections(), 1);
    EXPECT_EQ(smtp.commandLines(),
              (QStringList{"EHLO example.com", "MAIL FROM: <sender@example.com>", "RCPT TO: <to@example.com>", "DATA",
                           ".", "MAIL FROM: <sender@example.com>", "RCPT TO: <second@example.com>", "DATA", ".",
                           "QUIT"}));
    EXPECT_EQ(smtp.messages().size(), 2);
}

TEST_F(SmtpDialogueTest, KeptOpenConnectionReconnectsAfterFailure)
{
    ASSERT_TRUE(mail->Connect());
    smtp.setReply("RCPT", "550 no such user\r\n");
    mail->Send();
    EXPECT_EQ(failures.size(), 1);
    smtp.removeReply("RCPT");
    mail->Send();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(smtp.connections(), 2);
    mail->Disconnect();
}

TEST_F(SmtpDialogueTest, StartTlsBeforeAuth)
{
    TrustTestCertificate trust;
    smtp.setOfferStartTls(true);
    mail->SMTPHost(QStringLiteral("localhost"));
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    const QStringList lines = smtp.commandLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"EHLO example.com", "STARTTLS", "EHLO example.com", "AUTH LOGIN"}));
    EXPECT_FALSE(smtp.commands().at(1).encrypted);
    for (qsizetype i = 2; i < smtp.commands().size(); ++i)
        EXPECT_TRUE(smtp.commands().at(i).encrypted) << lines.at(i).toStdString();
    EXPECT_EQ(smtp.authPassword(), "pw");
}

TEST_F(SmtpDialogueTest, StartTlsWithUntrustedCertificateFails)
{
    smtp.setOfferStartTls(true);
    mail->SMTPHost(QStringLiteral("localhost"));
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->Send();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith("Secure connection failed: ")) << failures.first().toStdString();
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(smtp.commandLines().contains("AUTH LOGIN"));
    EXPECT_TRUE(smtp.authPassword().isEmpty());
}

TEST_F(SmtpDialogueTest, ExactlyMaxRecipientsAddressesAreSent)
{
    mail->MaxRecipients(3); // counted over the three lists together
    mail->CcRecipient(QStringLiteral("cc@example.com"));
    mail->BccRecipient(QStringLiteral("bcc@example.com"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(smtp.commandLines().filter(QStringLiteral("RCPT TO:")).size(), 3);
}

TEST_F(SmtpDialogueTest, PendingErrorsAreReportedBeforeAnyConnection)
{
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("r%1@example.com").arg(i));
    mail->MaxRecipients(9);
    mail->Recipient(ten.join(';'));
    mail->SMTPPort(0);
    mail->Send();
    EXPECT_EQ(failures, QStringList{"Invalid Remote Port\r\nToo many recipients\r\n"});
    EXPECT_EQ(smtp.connections(), 0);

    failures.clear();
    mail->Send(); // the list was emptied by the report
    EXPECT_EQ(failures, QStringList{"Too many recipients\r\n"});

    failures.clear();
    mail->Recipient(QString());
    mail->from(QString());
    mail->AsHTML(true);
    mail->EncodeType(1);
    mail->Send();
    EXPECT_EQ(failures, QStringList{"Missing or Invalid Sender E-mail Address\r\nSending HTML requires MIME encoding\r\n"
                                    "No Recipient E-mail Address Specified\r\n"});
    EXPECT_EQ(smtp.connections(), 0);
}

TEST_F(SmtpDialogueTest, NoHostUsesTheMailExchangerOfTheLocalDomain)
{
    FakeDnsServer dns;
    ASSERT_TRUE(dns.listen());
    dns.setMx(QStringLiteral("office.example.com"), {{10, "mail.fake.test"}});
    writeProgramFile(QStringLiteral("resolv.conf"), "nameserver 127.0.0.1\ndomain office.example.com\n");
    modMXQuery::ResetDnsSettings();
    modMXQuery::SetResolvConfPath(inProgramFolder(QStringLiteral("resolv.conf")));
    modMXQuery::SetDnsServerPort(dns.port());
    modMXQuery::SetReceiveTimeoutMs(500);

    clsSendMail other;
    QStringList otherStatuses;
    int otherSuccesses = 0;
    QObject::connect(&other, &clsSendMail::Status, [&](const QString &s) { otherStatuses.append(s); });
    QObject::connect(&other, &clsSendMail::SendSuccesful, [&] { ++otherSuccesses; });
    other.ConnectTimeout(50);
    other.MessageTimeout(50);
    other.SMTPPort(smtp.port());
    other.from(QStringLiteral("sender@example.com"));
    other.Recipient(QStringLiteral("to@example.com"));
    other.Send();
    EXPECT_EQ(otherSuccesses, 1);
    EXPECT_EQ(otherStatuses.first(), "Performing MX Query");
    EXPECT_EQ(other.SMTPHost(), "mail.fake.test");

    // Without an exchanger the send fails.
    dns.setMx(QStringLiteral("office.example.com"), {});
    clsSendMail third;
    QStringList thirdFailures;
    QObject::connect(&third, &clsSendMail::SendFailed, [&](const QString &e) { thirdFailures.append(e); });
    third.from(QStringLiteral("sender@example.com"));
    third.Recipient(QStringLiteral("to@example.com"));
    third.Send();
    EXPECT_EQ(thirdFailures, QStringList{"Invalid or Missing SMTP Host Name\r\n"});

    modMXQuery::ResetDnsSettings();
    modMXQuery::SetResolvConfPath(QStringLiteral("/etc/resolv.conf"));
    modMXQuery::SetDnsServerPort(53);
    modMXQuery::SetReceiveTimeoutMs(5000);
}

TEST_F(SmtpDialogueTest, StrictServerTakesMailWithAndWithoutLoginOverTls)
{
    TrustTestCertificate trust;
    for (bool login : {false, true}) {
        SCOPED_TRACE(login ? "with login" : "without login");
        FakeSmtpServer strict;
        strict.setStrict(true);
        ASSERT_TRUE(strict.listen());
        mail->SMTPHost(QStringLiteral("localhost"));
        mail->SMTPPort(strict.port());
        mail->UseAuthentication(login);
        mail->Username(QStringLiteral("fred"));
        mail->Password(QStringLiteral("s3cret"));
        failures.clear();
        successes = 0;
        mail->Send();
        EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
        EXPECT_EQ(successes, 1);
        ASSERT_EQ(strict.messages().size(), 1);
        const QStringList lines = strict.commandLines();
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines.mid(0, 3), (QStringList{"EHLO example.com", "STARTTLS", "EHLO example.com"}));
        for (qsizetype i = 2; i < strict.commands().size(); ++i)
            EXPECT_TRUE(strict.commands().at(i).encrypted) << lines.at(i).toStdString();
        EXPECT_EQ(lines.contains("AUTH LOGIN"), login);
        EXPECT_EQ(strict.authUsername(), login ? "fred" : "");
        EXPECT_EQ(strict.authPassword(), login ? "s3cret" : "");
    }
}

TEST_F(SmtpDialogueTest, NoPasswordCrossesAConnectionThatIsNotEncrypted)
{
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("s3cret"));
    mail->Send();
    EXPECT_EQ(failures, QStringList{"The password was not sent: the connection to the SMTP server is not encrypted and "
                                    "plain-text authentication is not allowed\r\n"});
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(smtp.commandLines(), (QStringList{"EHLO example.com", "QUIT"}));
    EXPECT_FALSE(smtp.received().contains(QByteArray("s3cret").toBase64()));
    EXPECT_FALSE(smtp.received().contains(QByteArray("fred").toBase64()));

    // The administrator's setting allows it.
    SaveSetting("Postwright", "Settings", "AllowPlainAuthentication", "-1");
    clsSendMail allowed;
    EXPECT_TRUE(allowed.AllowPlainAuthentication());
}

TEST_F(SmtpDialogueTest, LoginPromptsAreAnsweredInTheirOrderWhateverTheirWording)
{
    struct Case { QByteArray userPrompt; QByteArray passwordPrompt; } cases[] = {
        {"Username:", "Password:"},
        {"User Name", "Password"},
        {QByteArray("username\0", 9), QByteArray("password\0", 9)},
        {"USER NAME:", "PASS WORD:"},
        {"Password:", "Username:"},
        {"Realm:", ""},
    };
    mail->AllowPlainAuthentication(true);
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.userPrompt.toStdString());
        FakeSmtpServer server;
        ASSERT_TRUE(server.listen());
        server.setReply("AUTH", "334 " + c.userPrompt.toBase64() + "\r\n");
        server.setReply("USERNAME", "334 " + c.passwordPrompt.toBase64() + "\r\n");
        mail->SMTPPort(server.port());
        successes = 0;
        mail->Send();
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(server.authUsername(), "fred");
        EXPECT_EQ(server.authPassword(), "pw");
    }
}

TEST_F(SmtpDialogueTest, PromptsOutOfTurnGetNeitherNameNorPassword)
{
    TrustTestCertificate trust;
    const QByteArray prompts = "334 VXNlcm5hbWU6\r\n334 UGFzc3dvcmQ6\r\n";
    const QByteArray password = "334 UGFzc3dvcmQ6\r\n";
    const QStringList login = {"EHLO example.com", "AUTH LOGIN", "ZnJlZA==", "czNjcmV0"};
    const QString mailFrom = "MAIL FROM: <sender@example.com>";
    const QString nothingSent = "The SMTP server asked for the password out of turn; nothing was sent.\r\n";
    const QString notSent = "The SMTP server asked for the password out of turn; the message was not sent.\r\n";
    struct Case
    {
        const char *name;
        const char *verb;
        QByteArray reply;
        bool startTls;
        bool plainAllowed;
        bool login;
        QStringList lines;
        QString expected;
    };
    const QList<Case> cases = {
        {"as the EHLO answer", "EHLO", prompts, false, false, true, {"EHLO example.com", "QUIT"}, nothingSent},
        {"as the EHLO answer, plain login allowed",
         "EHLO",
         prompts,
         false,
         true,
         true,
         {"EHLO example.com", "QUIT"},
         nothingSent},
        {"in place of the STARTTLS answer",
         "STARTTLS",
         prompts,
         true,
         true,
         true,
         {"EHLO example.com", "STARTTLS", "QUIT"},
         nothingSent},
        {"after MAIL FROM, no login",
         "MAIL",
         password,
         false,
         true,
         false,
         {"EHLO example.com", mailFrom, "QUIT"},
         nothingSent},
        {"a third prompt after the password", "PASSWORD", password, false, true, true, login + QStringList{"QUIT"},
         notSent},
        {"after MAIL FROM, past the login", "MAIL", password, false, true, true, login + QStringList{mailFrom, "QUIT"},
         notSent},
        {"in place of the answer to the message",
         "END",
         password,
         false,
         true,
         false,
         {"EHLO example.com", mailFrom, "RCPT TO: <to@example.com>", "DATA", ".", "QUIT"},
         notSent},
    };
    mail->SMTPHost(QStringLiteral("localhost"));
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("s3cret"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        ASSERT_TRUE(server.listen());
        server.setOfferStartTls(c.startTls);
        server.setReply(c.verb, c.reply);
        mail->SMTPPort(server.port());
        mail->AllowPlainAuthentication(c.plainAllowed);
        mail->UseAuthentication(c.login);
        failures.clear();
        successes = 0;
        mail->Send();
        EXPECT_EQ(failures, QStringList{c.expected});
        EXPECT_EQ(successes, 0);
        EXPECT_TRUE(WaitUntil([&] { return server.commandLines().endsWith("QUIT"); }, QDeadlineTimer(2000)));
        EXPECT_EQ(server.commandLines(), c.lines);
        const bool afterOurLogin = c.lines.contains("AUTH LOGIN");
        EXPECT_EQ(server.received().count(QByteArray("fred").toBase64()), afterOurLogin ? 1 : 0);
        EXPECT_EQ(server.received().count(QByteArray("s3cret").toBase64()), afterOurLogin ? 1 : 0);
    }
}

TEST_F(SmtpDialogueTest, ARefusedEhloIsFollowedByHelo)
{
    for (const QByteArray &refusal : {QByteArray("500 5.5.1 Command unrecognized\r\n"),
                                      QByteArray("502 5.5.2 Not implemented\r\n")}) {
        SCOPED_TRACE(refusal.toStdString());
        FakeSmtpServer old;
        ASSERT_TRUE(old.listen());
        old.setReply("EHLO", refusal);
        mail->SMTPPort(old.port());
        mail->UseAuthentication(true);
        failures.clear();
        successes = 0;
        statuses.clear();
        mail->Send();
        EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(old.commandLines().mid(0, 3),
                  (QStringList{"EHLO example.com", "HELO example.com", "MAIL FROM: <sender@example.com>"}));
        EXPECT_TRUE(statuses.contains("Login Not Supported by Host, Continuing..."));
    }

    // A server that refuses both fails the send with its answer to HELO.
    FakeSmtpServer neither;
    ASSERT_TRUE(neither.listen());
    neither.setReply("EHLO", "502 5.5.2 Not implemented\r\n");
    neither.setReply("HELO", "550 5.7.1 Go away\r\n");
    mail->SMTPPort(neither.port());
    failures.clear();
    mail->Send();
    EXPECT_EQ(failures, QStringList{"550 5.7.1 Go away\r\n\r\n"});
}

TEST_F(SmtpDialogueTest, Pop3LoginTravelsOnlyOverTls)
{
    TrustTestCertificate trust;
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->UsePopAuthentication(true);
    mail->POP3Host(QStringLiteral("localhost"));

    // Upgraded where the server offers STLS.
    {
        FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
        pop.setOfferStls(true);
        ASSERT_TRUE(pop.listen());
        mail->POP3Port(pop.port());
        mail->Send();
        EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
        EXPECT_EQ(pop.commandLines(), (QStringList{"CAPA", "STLS", "USER fred", "PASS pw", "QUIT"}));
        for (const FakeSmtpServer::Command &c : pop.commands())
            EXPECT_EQ(c.encrypted, c.line.startsWith("USER") || c.line.startsWith("PASS") || c.line == "QUIT")
                << c.line.toStdString();
    }
    // TLS from the first byte on the POP3-over-TLS port.
    {
        FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
        pop.setImplicitTls(true);
        ASSERT_TRUE(pop.listen());
        SmtpSession::SetPop3TlsPort(pop.port());
        mail->POP3Port(pop.port());
        mail->Send();
        EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
        EXPECT_EQ(pop.commandLines(), (QStringList{"USER fred", "PASS pw", "QUIT"}));
        for (const FakeSmtpServer::Command &c : pop.commands())
            EXPECT_TRUE(c.encrypted) << c.line.toStdString();
    }
    // Neither: no user name or password is sent.
    {
        FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
        ASSERT_TRUE(pop.listen());
        mail->POP3Port(pop.port());
        mail->Send();
        EXPECT_EQ(failures, QStringList{"The password was not sent: the connection to the POP3 server is not encrypted "
                                        "and plain-text authentication is not allowed\r\n"});
        EXPECT_EQ(pop.commandLines(), (QStringList{"CAPA", "QUIT"}));
        EXPECT_FALSE(pop.received().contains("pw"));
    }
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(smtp.connections(), 2);
}

TEST_F(SmtpDialogueTest, LineBreaksAndNulsNeverReachACommand)
{
    FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
    ASSERT_TRUE(pop.listen());
    struct Case { QString user; QString password; QString recipient; QString from; QString expected; bool pop3; };
    const QString account = QStringLiteral("Invalid character (line break or NUL) in the POP3 user name or password\r\n");
    const QString address = QStringLiteral("Invalid character (line break or NUL) in an e-mail address\r\n");
    const QList<Case> cases = {
        {"bob\r\nDELE 1", "pw", "to@example.com", "sender@example.com", account, true},
        {"bob", "pw\nDELE 1", "to@example.com", "sender@example.com", account, true},
        {"bob", QStringLiteral("pw") + QChar(0) + "x", "to@example.com", "sender@example.com", account, true},
        {"bob", "pw", QStringLiteral("to") + QChar(0) + "@example.com", "sender@example.com", address, false},
        {"bob", "pw", "to@example.com", QStringLiteral("sender") + QChar(0) + "@example.com", address, false},
    };
    mail->AllowPlainAuthentication(true);
    mail->POP3Host(QStringLiteral("localhost"));
    mail->POP3Port(pop.port());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        mail->UsePopAuthentication(c.pop3);
        mail->Username(c.user);
        mail->Password(c.password);
        mail->Recipient(c.recipient);
        mail->from(c.from);
        failures.clear();
        mail->Send();
        EXPECT_EQ(failures, QStringList{c.expected});
    }
    EXPECT_EQ(pop.connections(), 0);
    EXPECT_EQ(smtp.connections(), 0);
}

// The dialogue's seconds last a real second here, and every wait a minute: an end that comes
// within a second comes from the closed connection, not from a wait that ran out.
TEST_F(SmtpDialogueTest, AServerThatClosesEndsTheDialogueAtOnce)
{
    TrustTestCertificate trust;
    SmtpSession::SetSecondLengthMs(1000);
    const QString timeout = "Timeout occurred: The SMTP Host did not respond to the request\r\n";
    const QString notOpen = "Socket not Open\r\n";
    writeProgramFile(QStringLiteral("photo.bin"), QByteArray(400 * 1024, 'p'));
    struct Case
    {
        const char *verb;
        bool reset;
        bool attachment;
        QString expected;
    };
    const QList<Case> cases = {
        {"GREETING", false, false, timeout}, {"GREETING", true, false, timeout}, {"EHLO", false, false, notOpen},
        {"STARTTLS", false, false, notOpen}, {"AUTH", false, false, notOpen},    {"MAIL", false, false, notOpen},
        {"RCPT", true, false, notOpen},      {"DATA", false, false, notOpen},    {"MESSAGE", false, false, notOpen},
        {"MESSAGE", true, true, notOpen},    {"MESSAGE", false, true, notOpen},  {"END", false, false, notOpen},
        {"END", true, false, notOpen},
    };
    mail->SMTPHost(QStringLiteral("localhost"));
    mail->ConnectTimeout(60);
    mail->MessageTimeout(60);
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("s3cret"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.verb) + (c.reset ? ", reset" : "") + (c.attachment ? ", with a file" : ""));
        FakeSmtpServer server;
        server.setOfferStartTls(true);
        server.setCloseOn(c.verb, c.reset);
        ASSERT_TRUE(server.listen());
        mail->SMTPPort(server.port());
        mail->Attachment(c.attachment ? inProgramFolder(QStringLiteral("photo.bin")) : QString());
        sendFailsAtOnce(c.expected);
    }
}

TEST_F(SmtpDialogueTest, APop3ServerThatClosesEndsTheLoginAtOnce)
{
    SmtpSession::SetSecondLengthMs(1000);
    mail->ConnectTimeout(60);
    mail->MessageTimeout(60);
    mail->AllowPlainAuthentication(true);
    mail->UsePopAuthentication(true);
    mail->POP3Host(QStringLiteral("localhost"));
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    struct Case
    {
        const char *verb;
        QString failure;
    };
    const QList<Case> cases = {
        {"GREETING", "Timeout occurred: The POP3 Host did not respond to the request\r\n"},
        {"PASS", "Socket not Open\r\n"},
        {"QUIT", ""}, // the login was accepted: the goodbye is not waited for, and the mail goes
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.verb);
        FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
        pop.setCloseOn(c.verb);
        ASSERT_TRUE(pop.listen());
        mail->POP3Port(pop.port());
        if (!c.failure.isEmpty()) {
            sendFailsAtOnce(c.failure);
            EXPECT_EQ(smtp.connections(), 0);
            continue;
        }
        failures.clear();
        QElapsedTimer elapsed;
        elapsed.start();
        mail->Send();
        EXPECT_LT(elapsed.elapsed(), 1000);
        EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
        EXPECT_EQ(successes, 1);
        EXPECT_EQ(smtp.connections(), 1);
    }
}

TEST_F(SmtpDialogueTest, RepliesBeyondTheirBoundsEndTheDialogue)
{
    SmtpSession::SetSecondLengthMs(1000);
    const QString tooLong = "The SMTP server's reply was too long.\r\n";
    QByteArray lines; // 100 k in lines of 100 bytes
    for (int i = 0; i < 999; ++i)
        lines += "550-" + QByteArray::number(i).rightJustified(94, '.') + "\r\n";
    lines += "550 " + QByteArray(94, 'e') + "\r\n";
    struct Case
    {
        const char *name;
        QByteArray reply;
        QString expected;
    };
    const QList<Case> cases = {
        {"one line of 100 k", "550 " + QByteArray(100 * 1000, 'x') + "\r\n", tooLong},
        {"100 k in lines", lines, QString::fromLatin1(lines.left(512)) + "\r\n"},
        {"2 MB without a line end", "550 " + QByteArray(2 * 1024 * 1024, 'x'), tooLong},
        {"lines past 1 MiB", lines.left(100).repeated(11 * 1000), tooLong},
    };
    mail->ConnectTimeout(60);
    mail->MessageTimeout(60);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        server.setReply("MAIL", c.reply);
        ASSERT_TRUE(server.listen());
        mail->SMTPPort(server.port());
        sendFailsAtOnce(c.expected);
    }

    // The POP3 reader keeps the same bounds, for its lists too.
    FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
    QByteArray capabilities = "+OK\r\n";
    while (capabilities.size() <= 1024 * 1024)
        capabilities += "X-CAPABILITY-NOBODY-ASKED-FOR\r\n";
    pop.setReply("CAPA", capabilities);
    ASSERT_TRUE(pop.listen());
    mail->UsePopAuthentication(true);
    mail->POP3Host(QStringLiteral("localhost"));
    mail->POP3Port(pop.port());
    sendFailsAtOnce("The POP3 server's reply was too long.\r\n");
    EXPECT_EQ(smtp.connections(), 0);
}

// The client stops reading a line that never ends: the server gets rid of no more than the bound
// and what the two ends' socket buffers hold, far from the 64 MB it would send.
TEST_F(SmtpDialogueTest, ALineThatNeverEndsIsNotReadPastTheBound)
{
    SmtpSession::SetSecondLengthMs(1000);
    smtp.setEndlessReply("MAIL");
    mail->MessageTimeout(60);
    sendFailsAtOnce("The SMTP server's reply was too long.\r\n");
    qint64 sent = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const qint64 before = smtp.endlessBytesSent();
            QThread::msleep(50);
            sent = smtp.endlessBytesSent();
            return sent == before;
        },
        QDeadlineTimer(5000)));
    EXPECT_LT(sent, qint64(16) * 1024 * 1024);
}
