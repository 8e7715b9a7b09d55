#include "platform/http/HttpClient.h"

#include "support/FakeSmsGateway.h"
#include "support/ProgramFolderTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

void Pump()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class HttpClient : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(gateway.listen());
    }
    QString url(const QString &path = QString()) const { return "http://" + gateway.host() + path; }

    FakeSmsGateway gateway;
};

TEST_F(HttpClient, PostSendsOnlyTheGivenHeadersInOrderAndTheBody)
{
    http::Request request;
    request.method = "POST";
    request.url = url();
    request.body = "kxt\r\nUSER=a#\r\n";
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Pragma", "no-cache"}};
    const http::Response response = http::Perform(request, Pump);

    ASSERT_TRUE(response.ok) << response.errorText.toStdString();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "<HTML><BODY>100 OK</BODY></HTML>");
    ASSERT_EQ(gateway.requests.size(), 1);
    EXPECT_EQ(gateway.requests.at(0).raw.toStdString(),
              ("POST / HTTP/1.1\r\nHost: " + gateway.host().toLatin1()
                  + "\r\nContent-Type: application/x-www-form-urlencoded\r\nPragma: no-cache\r\n"
                    "Content-Length: 14\r\n\r\nkxt\r\nUSER=a#\r\n").toStdString());
}

TEST_F(HttpClient, GivenContentLengthAndAcceptReplaceTheLibrarysOwn)
{
    http::Request request;
    request.method = "POST";
    request.url = url();
    request.body = "x=1";
    request.headers = {{"Content-Length", "3"}, {"Accept", "*/*"}, {"User-Agent", "CSHTTPClient/1.0.0.68"}};
    ASSERT_TRUE(http::Perform(request, Pump).ok);
    EXPECT_EQ(gateway.requests.at(0).raw.toStdString(),
              ("POST / HTTP/1.1\r\nHost: " + gateway.host().toLatin1()
                  + "\r\nContent-Length: 3\r\nAccept: */*\r\nUser-Agent: CSHTTPClient/1.0.0.68\r\n\r\nx=1").toStdString());
}

TEST_F(HttpClient, AnswersWithAnyStatusAreAnswersAndRefusalsAreFailures)
{
    gateway.files["/data/x.txt"] = {"gone", 500};
    http::Request request;
    request.url = url("/data/x.txt?random=1.5");
    http::Response response = http::Perform(request, Pump);
    ASSERT_TRUE(response.ok);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "gone");
    EXPECT_EQ(gateway.requests.at(0).raw.left(35).toStdString(), "GET /data/x.txt?random=1.5 HTTP/1.1");

    gateway.close();
    response = http::Perform(request, Pump);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.errorNumber, 0);
    EXPECT_FALSE(response.errorText.isEmpty());
}

TEST_F(HttpClient, AStalledPeerEndsAtTheReceiveTimeOut)
{
    gateway.queue("LOGON", FakeSmsGateway::Behaviour::Stall);
    http::Request request;
    request.method = "POST";
    request.url = url();
    request.body = "kxt\r\nU\r\nP\r\nVER=1\r\n";
    request.connectTimeoutMs = 1000;
    request.sendTimeoutMs = 300;
    request.receiveTimeoutMs = 300;
    QElapsedTimer timer;
    timer.start();
    const http::Response response = http::Perform(request, Pump);
    EXPECT_FALSE(response.ok);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(gateway.requests.size(), 1);
}

TEST_F(HttpClient, HttpsChecksTheCertificateAndNamedProxyCarriesTheRequest)
{
    http::Request request;
    request.url = "https://" + gateway.host() + "/";
    EXPECT_FALSE(http::Perform(request, Pump).ok);
    EXPECT_EQ(gateway.tlsAttempts, 1);

    // The gateway stands in as the proxy: the request line carries the whole address.
    request.url = "http://quillmark.invalid/data/a.txt";
    request.proxyHost = "127.0.0.1";
    request.proxyPort = gateway.port();
    http::Perform(request, Pump);
    ASSERT_EQ(gateway.requests.size(), 1);
    EXPECT_EQ(gateway.requests.at(0).path, "http://quillmark.invalid/data/a.txt");
}

TEST(HttpTransport, EveryTransportIsAvailableOnThisMachine)
{
    EXPECT_TRUE(http::IsTransportAvailable(http::Transport::ServerXmlHttp));
    EXPECT_TRUE(http::IsTransportAvailable(http::Transport::ClientXmlHttp));
    EXPECT_TRUE(http::IsTransportAvailable(http::Transport::HttpClientKit));
}

} // namespace
