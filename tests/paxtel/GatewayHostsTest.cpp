// Gateway hosts nobody named: the built-in names reach nobody, and only the hosts the operator
// set are ever asked.
#include "GatewayFixture.h"

using namespace Paxtel;
using B = FakeSmsGateway::Behaviour;

namespace {

// Every exchange the library starts (host name resolution happens only inside one).
struct RecordingTransport
{
    QStringList urls;

    void attach(SMS2 &sms)
    {
        auto &d = SMS2TestAccess::state(sms);
        d.transportAvailable = [] { return true; };
        d.perform = [this](const http::Request &request, const std::function<void()> &) {
            urls.append(request.url);
            return http::Response{};
        };
    }
};

class GatewayHosts : public PaxtelTest
{
};

TEST_F(GatewayHosts, DefaultHostsMakeNoRequestAndSayTheyAreNotConfigured)
{
    for (bool kit : {false, true}) {
        SCOPED_TRACE(kit ? "kit" : "xml http");
        SMS2 sms;
        sms.ServerMode = !kit;
        RecordingTransport transport;
        transport.attach(sms);
        QTemporaryDir lib;
        SMS2TestAccess::state(sms).libraryFolder = [&] { return lib.path(); };
        QFile notice(lib.path() + "/message.htm");
        ASSERT_TRUE(notice.open(QIODevice::WriteOnly));
        notice.write("old");
        notice.close();

        EXPECT_EQ(sms.SMSConnect("user", "secret"), cSMSServerNotFound);
        EXPECT_EQ(sms.LastStatus(), "The SMS gateway hosts are not configured.");
        EXPECT_EQ(sms.Username(), "") << "the logon was never reached";

        EXPECT_FALSE(sms.IsInternetConnected());
        EXPECT_EQ(sms.LastStatus(), "The SMS gateway hosts are not configured.");

        EXPECT_EQ(sms.DownloadMessage(), cSMSServerNotFound);
        EXPECT_EQ(sms.LastStatus(), "The SMS gateway hosts are not configured.");
        EXPECT_TRUE(QFile::exists(lib.path() + "/message.htm")) << "the old notice stays";

        EXPECT_TRUE(transport.urls.isEmpty()) << transport.urls.join(' ').toStdString();
    }
}

TEST_F(GatewayHosts, AHostUnderInvalidCountsAsNotConfigured)
{
    struct Case { const char *host; bool configured; } cases[] = {
        {"gw.example.com", true},        {"127.0.0.1:8080", true},          {"invalidhost.com", true},
        {"gw1.kestrix.invalid", false},  {"GW.Example.INVALID:443", false}, {"gw.invalid.", false},
        {"invalid", false},              {"  ", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.host);
        SaveSetting("Kxt", "Gateway", "Server1", c.host);
        SMS2 sms;
        RecordingTransport transport;
        transport.attach(sms);
        const qint32 result = sms.SMSConnect("user", "secret");
        if (c.configured) {
            ASSERT_EQ(transport.urls.size(), 1);
            EXPECT_EQ(transport.urls.at(0), "https://" + QString(c.host));
        } else {
            EXPECT_EQ(result, cSMSServerNotFound);
            EXPECT_TRUE(transport.urls.isEmpty());
        }
    }
}

class GatewayPartlyNamed : public GatewayTest
{
};

TEST_F(GatewayPartlyNamed, OnlyTheNamedEndpointsAreTriedAndNoConnectivityTestGoesToAnUnnamedWebHost)
{
    SaveSetting("Kxt", "Gateway", "Server2", "");
    SaveSetting("Kxt", "Gateway", "Server3", "gw3.kestrix.invalid");
    SaveSetting("Kxt", "Gateway", "WebHost", "");
    SMS2 sms;
    prepare(sms);
    ASSERT_EQ(sms.SMSConnect("user", "secret"), 0) << sms.LastStatus().toStdString();
    EXPECT_EQ(sms.Servers(1), gw[0].host());
    EXPECT_FALSE(sms.Servers(2).has_value());

    // The one endpoint fails: with no web host to test against, the result is that of AutoCheck off.
    gw[0].queue("SEND", B::Close);
    ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
    EXPECT_EQ(sms.SendMessages(), cInetError);
    EXPECT_TRUE(web.requests.isEmpty());
    EXPECT_FALSE(QFile::exists(work("fail.rpt")));
}

} // namespace
