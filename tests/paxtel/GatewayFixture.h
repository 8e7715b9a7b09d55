// Fixture of the gateway tests: three loopback gateway endpoints and the maker's web host, named
// by the library's settings; the process works in a folder of its own (for "fail.rpt" and
// "reply.txt") and the library's folder (for "message.htm") is a temporary one.
#pragma once

#include "PaxtelTest.h"

#include "support/FakeSmsGateway.h"

#include "platform/registry/Settings.h"

#include <QDir>
#include <QFile>

#include <array>

class GatewayTest : public PaxtelTest
{
protected:
    void SetUp() override
    {
        PaxtelTest::SetUp();
        ASSERT_TRUE(m_work.isValid());
        for (int n = 0; n < 3; ++n) {
            ASSERT_TRUE(gw[n].listen());
            SaveSetting("Kxt", "Gateway", QString("Server%1").arg(n + 1), gw[n].host());
        }
        ASSERT_TRUE(web.listen());
        web.files["/data/testonly.txt"] = {"KXT0CONNECTIVITY0OK1\r\n"};
        SaveSetting("Kxt", "Gateway", "WebHost", web.host());
        SaveSetting("Kxt", "Gateway", "PlainHttp", "1");
        m_oldCwd = QDir::currentPath();
        QDir::setCurrent(m_work.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_oldCwd);
        PaxtelTest::TearDown();
    }

    // Points the object's clock and library folder at the test's own.
    void prepare(Paxtel::SMS2 &sms)
    {
        auto &d = Paxtel::SMS2TestAccess::state(sms);
        d.now = [this] { return clock; };
        d.libraryFolder = [this] { return m_work.path() + "/lib"; };
        QDir(m_work.path()).mkpath("lib");
    }

    // A prepared object logged on as "user"/"secret"; the requests so far are forgotten.
    void connect(Paxtel::SMS2 &sms)
    {
        prepare(sms);
        ASSERT_EQ(sms.SMSConnect("user", "secret"), 0) << sms.LastStatus().toStdString();
        forget();
    }
    void forget()
    {
        for (auto &g : gw)
            g.requests.clear();
        web.requests.clear();
    }

    static QByteArray envelope(const QByteArray &user = "user", const QByteArray &pass = "secret")
    {
        return "kxt\r\nUSER=" + user + "#\r\nPASSWORD=" + pass + "\r\n";
    }
    QString work(const QString &name) const { return m_work.path() + "/" + name; }
    QByteArray readWork(const QString &name) const
    {
        QFile f(work(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeWork(const QString &name, const QByteArray &bytes) const
    {
        QFile f(work(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    std::array<FakeSmsGateway, 3> gw;
    FakeSmsGateway web;
    QDateTime clock{QDate(2026, 3, 4), QTime(10, 0, 0)};

private:
    QTemporaryDir m_work;
    QString m_oldCwd;
};
