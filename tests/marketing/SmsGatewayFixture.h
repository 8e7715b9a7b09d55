// Fixture of the SMS tests of the main program: a fresh program folder and settings store, one
// loopback gateway standing for all three endpoints, the maker's web host, and gateway objects
// whose own folder (for message.htm) is the program folder, as in an installation.
#pragma once

#include "support/FakeSmsGateway.h"
#include "support/ProgramFolderTest.h"

#include "paxtel/Paxtel.h"
#include "paxtel/SMS2Private.h"
#include "platform/crypto/SecretBox.h"
#include "platform/registry/Settings.h"
#include "quillmark/marketing/clsSms.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

namespace Paxtel {
class SMS2TestAccess
{
public:
    static SMS2::Private &state(SMS2 &sms) { return *sms.d; }
};
} // namespace Paxtel

class SmsGatewayTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_work.isValid());
        m_oldTemp = qgetenv("TEMP");
        qputenv("TEMP", m_work.path().toUtf8());
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_work.path());
        ASSERT_TRUE(gw.listen());
        ASSERT_TRUE(web.listen());
        for (int n = 1; n <= 3; ++n)
            SaveSetting("Kxt", "Gateway", QString("Server%1").arg(n), gw.host());
        web.files["/data/testonly.txt"] = {"KXT0CONNECTIVITY0OK1\r\n"};
        SaveSetting("Kxt", "Gateway", "WebHost", web.host());
        SaveSetting("Kxt", "Gateway", "PlainHttp", "1");
        const QString folder = programFolder();
        clsSms::SetMaker([this, folder] {
            auto sms = std::make_unique<Paxtel::SMS2>();
            Paxtel::SMS2TestAccess::state(*sms).libraryFolder = [folder] { return folder; };
            made << sms.get();
            return sms;
        });
    }
    void TearDown() override
    {
        clsSms::SetMaker({});
        QDir::setCurrent(m_oldCwd);
        qputenv("TEMP", m_oldTemp);
        ProgramFolderTest::TearDown();
    }

    // sms.txt with these lines, each ended by CR LF.
    void writeSmsTxt(const QStringList &lines) const
    {
        writeProgramFile("sms.txt", (lines.join("\r\n") + "\r\n").toUtf8());
    }
    // Usable settings over plain http: user, no server PC, no NTLM, no SSL, no proxy.
    void writeUsableSettings(const QString &user = "user") const
    {
        writeSmsTxt({user, "0", "0", "0", "0", "", "", "", ""});
    }
    static void storePassword(const QString &clear) { SaveSetting("Tovani", "sms", "0", ProtectSecret(clear)); }
    static QString storedPassword() { return GetSetting("Tovani", "sms", "0", "<absent>"); }
    QStringList smsTxtLines() const { return QString::fromUtf8(readProgramFile("sms.txt")).split("\r\n"); }

    FakeSmsGateway gw;
    FakeSmsGateway web;
    QList<Paxtel::SMS2 *> made; // the gateway objects made, in order (valid while they live)

private:
    QTemporaryDir m_work;
    QByteArray m_oldTemp;
    QString m_oldCwd;
};
