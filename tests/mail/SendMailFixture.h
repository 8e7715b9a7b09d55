#pragma once

#include "support/FakeSmtpServer.h"
#include "support/ProgramFolderTest.h"
#include "platform/net/HostLookup.h"
#include "platform/net/Winsock.h"
#include "quillmark/mail/SmtpSession.h"
#include "quillmark/mail/clsSendMail.h"

#include <QSslConfiguration>
#include <QStringList>

#include <memory>

// Trusts the test certificate of the loopback servers for the life of the object.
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

// A mail object wired to a loopback SMTP server, with its events recorded. The dialogue's
// seconds last 20 milliseconds, and host names resolve only through a fixed table.
class SendMailFixture : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SmtpSession::SetSecondLengthMs(20);
        hosts = std::make_unique<HostTableOverride>(QHash<QString, QStringList>{
            {QStringLiteral("localhost"), {QStringLiteral("127.0.0.1")}},
            {QStringLiteral("mail.fake.test"), {QStringLiteral("127.0.0.1")}}});
        ASSERT_TRUE(smtp.listen());
        mail = std::make_unique<clsSendMail>();
        QObject::connect(mail.get(), &clsSendMail::Status, [this](const QString &s) { statuses.append(s); });
        QObject::connect(mail.get(), &clsSendMail::SendFailed, [this](const QString &e) { failures.append(e); });
        QObject::connect(mail.get(), &clsSendMail::SendSuccesful, [this] { ++successes; });
        QObject::connect(mail.get(), &clsSendMail::Progress, [this](int p) { progress.append(p); });
        mail->ConnectTimeout(50); // one second
        mail->MessageTimeout(50);
        mail->ConnectRetry(1);
        mail->SMTPHost(QStringLiteral("mail.fake.test"));
        mail->SMTPPort(smtp.port());
        mail->from(QStringLiteral("sender@example.com"));
        mail->Recipient(QStringLiteral("to@example.com"));
        mail->Subject(QStringLiteral("Hello"));
        mail->Message(QStringLiteral("Body line"));
    }
    void TearDown() override
    {
        mail.reset();
        hosts.reset();
        SmtpSession::SetSecondLengthMs(1000);
        SmtpSession::SetPop3TlsPort(995);
        ProgramFolderTest::TearDown();
    }

    // The message text the server received (the first by default).
    QByteArray message(int index = 0) const
    {
        return index < smtp.messages().size() ? smtp.messages().at(index) : QByteArray();
    }
    QString header(const QByteArray &msg, const QString &name) const
    {
        const QString text = QString::fromLatin1(msg);
        for (const QString &line : text.split(QStringLiteral("\r\n")))
            if (line.startsWith(name + QStringLiteral(": ")))
                return line.mid(name.size() + 2);
        return {};
    }

    std::unique_ptr<HostTableOverride> hosts;
    FakeSmtpServer smtp;
    std::unique_ptr<clsSendMail> mail;
    QStringList statuses;
    QStringList failures;
    int successes = 0;
    QList<int> progress;
};
