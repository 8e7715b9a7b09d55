// The request envelope, the three transports' request bytes, fail-over and the failure log.
#include "GatewayFixture.h"

using namespace Paxtel;
using B = FakeSmsGateway::Behaviour;

namespace {

const QByteArray cLogonBlock = "VER=Paxtel SMS2 API 2.7\r\nMESSAGES\r\n.\r\n";

class Transport : public GatewayTest
{
};

TEST_F(Transport, ServerAndClientXmlHttpSendTheThreeHeadersAndTheTrimmedEnvelope)
{
    for (bool server : {true, false}) {
        SCOPED_TRACE(server ? "server" : "client");
        SMS2 sms;
        prepare(sms);
        sms.ServerMode = server;
        sms.NTLMChallenged = !server;
        gw[0].requests.clear();
        ASSERT_EQ(sms.SMSConnect(" user ", "secret "), 0);
        ASSERT_EQ(gw[0].requests.size(), 1);
        const QByteArray body = envelope() + cLogonBlock;
        EXPECT_EQ(gw[0].requests.at(0).raw.toStdString(),
                  ("POST / HTTP/1.1\r\nHost: " + gw[0].host().toLatin1()
                   + "\r\nContent-Type: application/x-www-form-urlencoded\r\nCache-Control: no-cache\r\n"
                     "Pragma: no-cache\r\nContent-Length: "
                   + QByteArray::number(body.size()) + "\r\n\r\n" + body)
                      .toStdString());
        EXPECT_EQ(sms.Username(), " user ");
    }
}

TEST_F(Transport, HttpClientKitSendsItsHeaderLinesAndIgnoresSecureTransfer)
{
    SMS2 sms;
    prepare(sms);
    sms.ServerMode = false;
    sms.NTLMChallenged = false;
    sms.SecureTransfer = true;
    ASSERT_EQ(sms.SMSConnect("user", "secret"), 0);
    const QByteArray body = envelope() + cLogonBlock;
    EXPECT_EQ(gw[0].requests.at(0).raw.toStdString(),
              ("POST / HTTP/1.1\r\nHost: " + gw[0].host().toLatin1()
               + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: "
               + QByteArray::number(body.size())
               + "\r\nAccept: */*\r\nUser-Agent: CSHTTPClient/1.0.0.68\r\n\r\n" + body)
                  .toStdString());
    EXPECT_EQ(gw[0].tlsAttempts, 0);
}

TEST_F(Transport, HttpsIsUsedWithSecureTransferAndWhenPlainHttpIsNotAllowed)
{
    for (bool plainAllowed : {true, false}) {
        SCOPED_TRACE(plainAllowed);
        SaveSetting("Kxt", "Gateway", "PlainHttp", plainAllowed ? "1" : "0");
        SMS2 sms;
        prepare(sms);
        sms.AutoCheck = false;
        sms.SecureTransfer = plainAllowed;
        for (auto &g : gw)
            g.tlsAttempts = 0;
        EXPECT_EQ(sms.SMSConnect("user", "secret"), cInetError);
        for (auto &g : gw) {
            EXPECT_EQ(g.tlsAttempts, 1);
            EXPECT_TRUE(g.requests.isEmpty());
        }
    }
}

TEST_F(Transport, ProxyIsUsedOnlyWithNameAndPortAndCredentialsOnlyOnTheServerTransport)
{
    FakeSmsGateway proxy;
    ASSERT_TRUE(proxy.listen());
    struct Case { bool server; QString port; bool viaProxy; bool credentials; };
    const QList<Case> cases = {
        {true, QString::number(proxy.port()), true, true},
        {true, "  ", false, false},
        {false, QString::number(proxy.port()), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        SMS2 sms;
        prepare(sms);
        sms.ServerMode = c.server;
        sms.ProxyName = "127.0.0.1";
        sms.ProxyPort = c.port;
        sms.ProxyUsername = "pu";
        sms.ProxyPassword = "pp";
        proxy.requests.clear();
        forget();
        ASSERT_EQ(sms.SMSConnect("user", "secret"), 0);
        if (!c.viaProxy) {
            EXPECT_TRUE(proxy.requests.isEmpty());
            EXPECT_EQ(gw[0].requests.size(), 1);
            continue;
        }
        ASSERT_EQ(proxy.requests.size(), 1);
        EXPECT_TRUE(gw[0].requests.isEmpty());
        const auto &r = proxy.requests.at(0);
        EXPECT_EQ(r.path, "http://" + gw[0].host().toLatin1() + "/");
        bool authorised = false;
        bool keepAlive = false;
        for (const auto &h : r.headers) {
            authorised |= h.first == "Proxy-Authorization";
            keepAlive |= h.first == "Proxy-Connection" && h.second == "Keep-Alive";
        }
        EXPECT_EQ(authorised, c.credentials);
        if (!c.server) {
            EXPECT_TRUE(keepAlive);
        }
    }
}

TEST_F(Transport, IsInternetConnectedNeedsTheExactMarkerAtTheStart)
{
    const QList<QPair<QByteArray, bool>> cases = {
        {"KXT0CONNECTIVITY0OK1 and more", true},
        {"KXT0CONNECTIVITY0OK", false},
        {"kxt0connectivity0ok1", false},
        {" KXT0CONNECTIVITY0OK1", false},
    };
    SMS2 sms;
    prepare(sms);
    for (const auto &c : cases) {
        web.files["/data/testonly.txt"] = {c.first};
        EXPECT_EQ(sms.IsInternetConnected(), c.second) << c.first.constData();
    }
    EXPECT_TRUE(web.requests.at(0).path.startsWith("/data/testonly.txt?random=36000"));
    web.close();
    EXPECT_FALSE(sms.IsInternetConnected());
}

TEST_F(Transport, BlankAccountNoTransportAndNoEndpointAreRefusedBeforeAnyRequest)
{
    SMS2 sms;
    prepare(sms);
    EXPECT_EQ(sms.SMSConnect("  ", "secret"), cLoginError);
    EXPECT_TRUE(sms.Username().isEmpty());
    EXPECT_EQ(sms.CreditsLeft(), -2);
    SMS2TestAccess::state(sms).username = "user";
    SMS2TestAccess::state(sms).password = "secret";
    EXPECT_EQ(sms.CreditsLeft(), -2);
    EXPECT_EQ(sms.ChangePassword("x"), cSMSServerNotFound);
    SMS2TestAccess::state(sms).transportAvailable = [] { return false; };
    EXPECT_EQ(sms.ChangePassword("x"), cLibraryNotFound);
    EXPECT_EQ(sms.SMSConnect("user", "secret"), cLibraryNotFound);
    for (auto &g : gw)
        EXPECT_TRUE(g.requests.isEmpty());
}

TEST_F(Transport, OnlyTheTextBetweenUpperCaseBodyMarkersIsThePayload)
{
    SMS2 sms;
    connect(sms);
    gw[0].script["LOGON"].append({"junk<BODY>120 OK 7 credits</BODY>tail</BODY>", 200, true});
    EXPECT_EQ(sms.CreditsLeft(), 7);

    gw[0].script["LOGON"].append({"<html><body>100 OK</body></html>", 200, true});
    EXPECT_EQ(sms.CreditsLeft(), -2);
    EXPECT_EQ(sms.LastStatus(), "<html><body>100 OK</body></html>");
    gw[0].script["SEND"].append({"<body>100 OK</body>", 200, true});
    ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
    EXPECT_EQ(sms.SendMessages(), cInvalidResponse);
    EXPECT_EQ(sms.Messages().Count(), 1);
    EXPECT_TRUE(gw[1].requests.isEmpty());
    EXPECT_FALSE(QFile::exists(work("fail.rpt")));

    // The HTTP status is not read: an error page with markers is an answer.
    gw[0].queue("LOGON", "100 OK", 500);
    EXPECT_EQ(sms.CreditsLeft(), -1);
}

TEST_F(Transport, AFailedEndpointIsLoggedAndTheNextOneAnswers)
{
    SMS2 sms;
    connect(sms);
    gw[0].queue("LOGON", B::Close);
    EXPECT_EQ(sms.CreditsLeft(), -1);
    EXPECT_EQ(sms.SMSServer(), gw[1].host());
    const QByteArray size = QByteArray::number(gw[1].requests.at(0).body.size() * 2);
    EXPECT_EQ(readWork("fail.rpt"), gw[0].host().toLatin1() + "  " + size + "  2026-03-04 10:00:00\r\n");
    EXPECT_TRUE(SMS2TestAccess::state(sms).backupDate.isEmpty());
    EXPECT_EQ(web.requests.size(), 1);
}

TEST_F(Transport, ASendBatchThatOnlyTheLastEndpointTookSetsTheBackupDate)
{
    SMS2 sms;
    connect(sms);
    gw[0].queue("SEND", B::Close);
    gw[1].queue("SEND", B::Close);
    ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
    EXPECT_EQ(sms.SendMessages(), 0);
    EXPECT_EQ(SMS2TestAccess::state(sms).backupDate, "2026-03-04 10:00:00");
    EXPECT_EQ(GetSetting("Kxt", "Temp", "BackupDate"), "2026-03-04 10:00:00");
    EXPECT_EQ(GetSetting("Kxt", "Temp", "3Server"), gw[2].host());
    EXPECT_EQ(readWork("fail.rpt").count("\r\n"), 2);
}

TEST_F(Transport, WhenEveryEndpointFailsTheResultFollowsTheConnectivityCheck)
{
    struct Case { bool autoCheck; bool online; qint32 result; int logged; int tried; };
    const QList<Case> cases = {
        {false, true, cInetError, 0, 3},
        {true, true, cServerDown, 3, 3},
        {true, false, cNoInternet, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        SMS2 sms;
        connect(sms);
        sms.AutoCheck = c.autoCheck;
        web.files["/data/testonly.txt"] = {c.online ? "KXT0CONNECTIVITY0OK1" : "offline"};
        for (auto &g : gw)
            g.queue("SEND", B::Close);
        ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
        EXPECT_EQ(sms.SendMessages(), c.result);
        EXPECT_EQ(sms.Messages().Count(), 1);
        int tried = 0;
        for (auto &g : gw)
            tried += g.requests.size();
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(readWork("fail.rpt").count("\r\n"), c.logged);
        QFile::remove(work("fail.rpt"));
        for (auto &g : gw)
            g.script.clear();
    }
}

TEST_F(Transport, AFailedExchangeKeepsTheTransportsReason)
{
    FakeSmsGateway untrusted;
    untrusted.secure = true;
    ASSERT_TRUE(untrusted.listen());
    FakeSmsGateway closed;
    ASSERT_TRUE(closed.listen());
    const QString refused = closed.host();
    closed.close();
    // A label longer than 63 octets: no resolver can ask for the name, so no lookup leaves the machine.
    const QString unresolvable = QString(70, 'a') + ".example.com";

    // The reason sits in brackets before the library text's full stop.
    const QString unreachable = "The SMS gateway could not be reached";
    struct Case { const char *name; QString host; bool secure; bool autoCheck; qint32 result; QString text; const char *reason; };
    const QList<Case> cases = {
        {"untrusted certificate", untrusted.host(), true, false, cInetError, unreachable, "certificate"},
        {"untrusted certificate, web host not reached", untrusted.host(), true, true, cNoInternet,
         "There is no internet connection", "certificate"},
        {"refused connection", refused, false, false, cInetError, unreachable, "connect"},
        {"refused connection, web host reached", refused, false, true, cServerDown,
         "The SMS gateway servers do not answer", "connect"},
        {"unresolvable host", unresolvable, false, false, cInetError, unreachable, "resolve"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SMS2 sms;
        connect(sms);
        sms.AutoCheck = c.autoCheck;
        sms.SecureTransfer = c.secure;
        setEndpoints(sms, {c.host});
        ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
        EXPECT_EQ(sms.SendMessages(), c.result);
        const QString status = sms.LastStatus();
        ASSERT_TRUE(status.startsWith(c.text + " (") && status.endsWith(").")) << status.toStdString();
        const QString reason = status.mid(c.text.size() + 2).chopped(2);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(reason.endsWith('.')) << status.toStdString();
        // Each says what went wrong, and only that.
        for (const char *word : {"certificate", "connect", "resolve"})
            EXPECT_EQ(reason.contains(word, Qt::CaseInsensitive), qstrcmp(word, c.reason) == 0)
                << word << " in " << status.toStdString();
        QFile::remove(work("fail.rpt"));
    }

    // A later failure without a reason of its own shows the library's text alone.
    SMS2 sms;
    connect(sms);
    sms.AutoCheck = false;
    setEndpoints(sms, {refused});
    ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
    EXPECT_EQ(sms.SendMessages(), cInetError);
    ASSERT_TRUE(sms.LastStatus().startsWith(unreachable + " (")) << sms.LastStatus().toStdString();
    setEndpoints(sms, {gw[0].host()});
    gw[0].script["SEND"].append({QByteArray(), 200, true});
    EXPECT_EQ(sms.SendMessages(), cInetError);
    EXPECT_EQ(sms.LastStatus(), "The SMS gateway could not be reached.");
}

TEST_F(Transport, TheTenthSuccessfulRequestReportsAndDeletesTheFailureLog)
{
    SMS2 sms;
    connect(sms); // request 1
    writeWork("fail.rpt", "host.a  120  2026-03-01 09:00:00\r\nhost.b  120  2026-03-01 09:00:05\r\n");
    for (int n = 2; n <= 9; ++n)
        sms.CreditsLeft();
    EXPECT_TRUE(gw[0].requestsOf("REPORT").isEmpty());
    sms.CreditsLeft(); // request 10
    const auto reports = gw[0].requestsOf("REPORT");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.at(0).body, envelope() + "REPORT\r\nhost.a  120  2026-03-01 09:00:00\r\n"
                                               "host.b  120  2026-03-01 09:00:05\r\n.\r\n");
    EXPECT_FALSE(QFile::exists(work("fail.rpt")));

    // The report counts as the first of the next ten; without a log nothing is reported.
    for (int n = 2; n <= 10; ++n)
        sms.CreditsLeft();
    EXPECT_EQ(gw[0].requestsOf("REPORT").size(), 1);
}

TEST_F(Transport, AFailedReportStillDeletesTheLogAndAutoCheckOffLogsNothing)
{
    SMS2 sms;
    prepare(sms);
    sms.AutoCheck = false;
    writeWork("fail.rpt", "host.a  120  2026-03-01 09:00:00\r\n");
    for (auto &g : gw)
        g.queue("REPORT", B::Close);
    gw[0].queue("LOGON", B::Close);
    EXPECT_EQ(sms.SMSConnect("user", "secret"), 0);
    EXPECT_EQ(gw[2].requestsOf("REPORT").size(), 1);
    EXPECT_FALSE(QFile::exists(work("fail.rpt")));
    EXPECT_EQ(sms.SMSServer(), gw[2].host()); // the report's endpoint, after endpoint 1 was set

    gw[0].queue("LOGON", B::Close);
    EXPECT_EQ(sms.CreditsLeft(), -1);
    EXPECT_FALSE(QFile::exists(work("fail.rpt")));
    EXPECT_TRUE(web.requests.isEmpty());
}

TEST_F(Transport, AStalledEndpointTimesOutAndTheNextOneAnswers)
{
    SMS2 sms;
    connect(sms);
    sms.TimeOut(1);
    sms.AutoCheck = false;
    gw[0].queue("LOGON", B::Stall);
    EXPECT_EQ(sms.CreditsLeft(), -1);
    EXPECT_EQ(sms.SMSServer(), gw[1].host());
}

} // namespace
