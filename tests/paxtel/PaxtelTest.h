// Shared fixture of the SMS library tests: a fresh program folder and settings store, a temporary
// folder named by TEMP, and reach into an SMS2 object's private procedures and state.
#pragma once

#include "support/ProgramFolderTest.h"

#include "paxtel/Paxtel.h"
#include "paxtel/SMS2Private.h"

#include <QByteArray>
#include <QDateTime>
#include <QTemporaryDir>

namespace Paxtel {

class SMS2TestAccess
{
public:
    static SMS2::Private &state(SMS2 &sms) { return *sms.d; }

    static qint32 FindSplitPoint(const QString &text, qint32 limit) { return SMS2::FindSplitPoint(text, limit); }
    static qint32 SplitMessage(const QString &text, QStringList &parts) { return SMS2::SplitMessage(text, parts); }
    static qint32 NextMessageId(SMS2 &sms, qint32 count) { return sms.NextMessageId(count); }
    static void RemoveSentMessages(SMS2 &sms) { sms.RemoveSentMessages(); }

    static bool IsRegistryWritable(SMS2 &sms) { return sms.IsRegistryWritable(); }
    static QString GetTempFolder(SMS2 &sms) { return sms.GetTempFolder(); }
    static bool IsReplyCheckAllowed(SMS2 &sms) { return sms.IsReplyCheckAllowed(); }
    static bool IsServerListStale(SMS2 &sms) { return sms.IsServerListStale(); }
    static void SaveLastCheckTime(SMS2 &sms, const QDateTime &when) { sms.SaveLastCheckTime(when); }
    static void SaveServerList(SMS2 &sms) { sms.SaveServerList(); }
};

} // namespace Paxtel

// A clock the test moves by hand; each wait of the library moves it on by `step` milliseconds.
struct FakeClock
{
    QDateTime current;
    qint64 step = 250;
    int waits = 0;

    void attach(Paxtel::SMS2 &sms)
    {
        auto &d = Paxtel::SMS2TestAccess::state(sms);
        d.now = [this] { return current; };
        d.yieldWhileWaiting = [this] {
            ++waits;
            current = current.addMSecs(step);
        };
    }
};

class PaxtelTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_temp.isValid());
        m_hadTemp = qEnvironmentVariableIsSet("TEMP");
        m_oldTemp = qgetenv("TEMP");
        qputenv("TEMP", m_temp.path().toUtf8());
    }
    void TearDown() override
    {
        if (m_hadTemp)
            qputenv("TEMP", m_oldTemp);
        else
            qunsetenv("TEMP");
        ProgramFolderTest::TearDown();
    }

    // The temporary folder the library sees, without a trailing "/".
    QString tempFolder() const { return m_temp.path(); }

    // Makes the settings store of `sms` refuse writes, as a locked-down profile does.
    static void makeStoreUnwritable(Paxtel::SMS2 &sms)
    {
        Paxtel::SMS2TestAccess::state(sms).registryWritable = [] { return false; };
    }

    static void setEndpoints(Paxtel::SMS2 &sms, const QStringList &hosts)
    {
        auto &d = Paxtel::SMS2TestAccess::state(sms);
        QVariantList list;
        for (const QString &h : hosts)
            list.append(h);
        d.endpoints = list;
        d.endpointCount = qint32(hosts.size());
    }

private:
    QTemporaryDir m_temp;
    bool m_hadTemp = false;
    QByteArray m_oldTemp;
};
