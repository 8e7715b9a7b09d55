#include "SendMailFixture.h"

#include "support/FakeDnsServer.h"
#include "quillmark/mail/modMXQuery.h"

#include <QRegularExpression>
#include <QSslConfiguration>

namespace {

class SmtpDialogueTest : public SendMailFixture
{
};

// Trusts the test certificate for the life of the object.
class TrustTestCertificate
{
public:
    TrustTestCertificate()
        : m_saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration c = m_saved;
        c.addCaCertificate(FakeSmtpServer::testCertificate());
        QSslConfiguration::setDefaultConfiguration(c);
    }
    ~TrustTestCertificate() { QSslConfiguration::setDefaultConfiguration(m_saved); }

private:
    QSslConfiguration m_saved;
};

} // namespace

TEST_F(SmtpDialogueTest, PlainSendCommandSequence)
{
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(smtp.commandLines(), (QStringList{"HELO example.com", "MAIL FROM: <sender@example.com>",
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
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("s3cret"));
    mail->CcRecipient(QStringLiteral("cc@example.com"));
    mail->BccRecipient(QStringLiteral("bcc@example.com"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(smtp.commandLines(),
              (QStringList{"EHLO example.com", "AUTH Login", "ZnJlZA==", "czNjcmV0", "MAIL FROM: <sender@example.com>",
                           "RCPT TO: <to@example.com>", "RCPT TO: <cc@example.com>", "RCPT TO: <bcc@example.com>",
                           "DATA", ".", "QUIT"}));
    EXPECT_EQ(smtp.authUsername, "fred");
    EXPECT_EQ(smtp.authPassword, "s3cret");
    EXPECT_TRUE(statuses.contains("Sending Login Authentication..."));
    EXPECT_TRUE(statuses.contains("Host Login OK!"));
    EXPECT_FALSE(message().contains("bcc@example.com")) << "Bcc addresses appear in no header";
}

TEST_F(SmtpDialogueTest, PopBeforeSmtp)
{
    FakeSmtpServer pop(FakeSmtpServer::Protocol::Pop3);
    ASSERT_TRUE(pop.listen());
    clsSendMail::SetPop3Port(pop.port());
    mail->UsePopAuthentication(true);
    mail->POP3Host(QStringLiteral("localhost"));
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(pop.commandLines(), (QStringList{"USER fred", "PASS pw", "QUIT"}));
    EXPECT_EQ(smtp.commandLines().first(), "HELO example.com");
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
            pop.silent.insert("PASS");
        else
            pop.replies.insert("PASS", "-ERR invalid password\r\n");
        clsSendMail::SetPop3Port(pop.port());
        mail->ConnectTimeout(10);
        mail->UsePopAuthentication(true);
        mail->POP3Host(QStringLiteral("localhost"));
        failures.clear();
        successes = 0;
        mail->Send();
        EXPECT_EQ(failures, QStringList{c.expected});
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(statuses.contains("POP3 Authentication Successful..."));
        EXPECT_EQ(smtp.connections, 0);
    }
}

TEST_F(SmtpDialogueTest, RefusedCommandsFailTheSend)
{
    struct Case { const char *verb; QByteArray reply; bool auth; } cases[] = {
        {"EHLO", "500 5.5.1 EHLO not understood\r\n", true},
        {"EHLO", "502 5.5.2 Not implemented\r\n", true},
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
            server.silent.insert(c.verb);
        else
            server.replies.insert(c.verb, c.reply);
        mail->ConnectTimeout(10);
        mail->MessageTimeout(10);
        mail->SMTPPort(server.port());
        mail->UseAuthentication(c.auth);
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
        EXPECT_EQ(server.commandLines().filter(QRegularExpression("^(HELO|EHLO) ")).size(), c.reply.isEmpty() ? 0 : 1)
            << "no fall-back from EHLO to HELO";
        EXPECT_EQ(mail->sckMail()->state(), Winsock::sckClosed);
    }
}

TEST_F(SmtpDialogueTest, UnansweredCommandTimesOut)
{
    smtp.silent.insert("RCPT");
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
    smtp.silent.insert("AUTH");
    mail->UseAuthentication(true);
    mail->Send();
    EXPECT_TRUE(statuses.contains("Host Login Failed!"));
    EXPECT_EQ(failures, QStringList{"Host Login Failed!\r\n"});
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(smtp.commandLines().contains("MAIL FROM: <sender@example.com>"));
}

TEST_F(SmtpDialogueTest, LoginNotOfferedContinues)
{
    smtp.ehloReply = "250-mail.fake.test\r\n250 8BITMIME\r\n";
    mail->UseAuthentication(true);
    mail->Send();
    EXPECT_TRUE(statuses.contains("Login Not Supported by Host, Continuing..."));
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(smtp.commandLines().contains("AUTH Login"));
}

TEST_F(SmtpDialogueTest, Reply251AndSplitRepliesAreAccepted)
{
    smtp.replies.insert("RCPT", "251 2.1.5 User not local; will forward\r\n");
    smtp.splitReplies = true;
    clsSendMail::SetSecondLengthMs(200); // each reply comes 30 ms late: give the login its time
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
    EXPECT_EQ(smtp.connections, 1);
    EXPECT_EQ(smtp.commandLines(),
              (QStringList{"HELO example.com", "MAIL FROM: <sender@example.com>", "RCPT TO: <to@example.com>", "DATA",
                           ".", "MAIL FROM: <sender@example.com>", "RCPT TO: <second@example.com>", "DATA", ".",
                           "QUIT"}));
    EXPECT_EQ(smtp.messages.size(), 2);
}

TEST_F(SmtpDialogueTest, KeptOpenConnectionReconnectsAfterFailure)
{
    ASSERT_TRUE(mail->Connect());
    smtp.replies.insert("RCPT", "550 no such user\r\n");
    mail->Send();
    EXPECT_EQ(failures.size(), 1);
    smtp.replies.remove("RCPT");
    mail->Send();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(smtp.connections, 2);
    mail->Disconnect();
}

TEST_F(SmtpDialogueTest, StartTlsBeforeAuth)
{
    TrustTestCertificate trust;
    smtp.offerStartTls = true;
    mail->SMTPHost(QStringLiteral("localhost"));
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->Send();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("|").toStdString();
    EXPECT_EQ(successes, 1);
    const QStringList lines = smtp.commandLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"EHLO example.com", "STARTTLS", "EHLO example.com", "AUTH Login"}));
    EXPECT_FALSE(smtp.commands.at(1).encrypted);
    for (qsizetype i = 2; i < smtp.commands.size(); ++i)
        EXPECT_TRUE(smtp.commands.at(i).encrypted) << lines.at(i).toStdString();
    EXPECT_EQ(smtp.authPassword, "pw");
}

TEST_F(SmtpDialogueTest, StartTlsWithUntrustedCertificateFails)
{
    smtp.offerStartTls = true;
    mail->SMTPHost(QStringLiteral("localhost"));
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("pw"));
    mail->Send();
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.first().startsWith("Secure connection failed: ")) << failures.first().toStdString();
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(smtp.commandLines().contains("AUTH Login"));
    EXPECT_TRUE(smtp.authPassword.isEmpty());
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
    EXPECT_EQ(smtp.connections, 0);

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
    EXPECT_EQ(smtp.connections, 0);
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

TEST_F(SmtpDialogueTest, ALoginChallengeOtherThanNameOrPasswordIsAnsweredWithAStarLine)
{
    smtp.replies.insert("AUTH", "334 " + QByteArray("Realm:").toBase64() + "\r\n");
    mail->UseAuthentication(true);
    mail->Username(QStringLiteral("fred"));
    mail->Password(QStringLiteral("s3cret"));
    mail->Send();
    EXPECT_TRUE(smtp.received.contains("AUTH Login\r\n\r\n*\r\n")) << smtp.received.toStdString();
}
