// Connecting, the logon block and its answers, and the credit query.
#include "GatewayFixture.h"

using namespace Paxtel;

namespace {

class Logon : public GatewayTest
{
};

TEST_F(Logon, AnswersGiveTheirResultStatusAndCredits)
{
    struct Case { QByteArray answer; qint32 result; QString status; qint32 credits; };
    const QList<Case> cases = {
        {"100 OK", 0, "Successfully logon.", -1},
        {"120 OK 250 credits", 0, "Successfully logon. 250 credit(s) remaining.", 250},
        {"120 OK 250", 0, "Successfully logon.", -1}, // accepted, count unreadable
        {"510 Wrong", cWrongUserPass, "before", -1},
        {"999 What", cUnrecognizedError, "before", -1},
        {"OK", cUnrecognizedError, "before", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.constData());
        SMS2 sms;
        prepare(sms);
        SMS2TestAccess::state(sms).lastStatus = "before";
        gw[0].queue("LOGON", c.answer);
        EXPECT_EQ(sms.SMSConnect("user", "wrong"), c.result);
        EXPECT_EQ(sms.LastStatus(), c.status);
        EXPECT_EQ(SMS2TestAccess::state(sms).credits, c.credits);
        EXPECT_EQ(sms.Username(), "user");
        EXPECT_EQ(sms.Password(), "wrong");
        EXPECT_EQ(sms.SMSServer(), gw[0].host());
    }
}

TEST_F(Logon, TheEmailLineGoesWithEveryLogonUntilOneIsAnsweredWith100)
{
    SMS2 sms;
    prepare(sms);
    sms.EmailAddress("  me@example.com ");
    sms.AppVersion(" 5.1 ");
    gw[0].queue("LOGON", "120 OK 3 credits");
    ASSERT_EQ(sms.SMSConnect("user", "secret"), 0);
    EXPECT_EQ(sms.CreditsLeft(), -1); // standing answer 100
    EXPECT_EQ(sms.CreditsLeft(), -1);
    const auto logons = gw[0].requestsOf("LOGON");
    ASSERT_EQ(logons.size(), 3);
    EXPECT_EQ(logons.at(0).body, envelope() + "EMAIL=me@example.com\r\nVER=5.1\r\nMESSAGES\r\n.\r\n");
    EXPECT_EQ(logons.at(1).block, "EMAIL=me@example.com\r\nVER=5.1\r\nMESSAGES\r\n.\r\n");
    EXPECT_EQ(logons.at(2).block, "VER=5.1\r\nMESSAGES\r\n.\r\n");
}

TEST_F(Logon, TwoConnectsLeaveSixEndpointsTriedInOrder)
{
    SMS2 sms;
    prepare(sms);
    ASSERT_EQ(sms.SMSConnect("user", "secret"), 0);
    ASSERT_EQ(sms.SMSConnect("user", "secret"), 0);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(sms.Servers(n).value_or("?"), gw[(n - 1) % 3].host()) << n;
    EXPECT_FALSE(sms.Servers(7).has_value());

    sms.AutoCheck = false;
    for (int round = 0; round < 2; ++round)
        for (auto &g : gw)
            g.queue("LOGON", FakeSmsGateway::Behaviour::Close);
    forget();
    EXPECT_EQ(sms.CreditsLeft(), -2);
    EXPECT_FALSE(sms.LastStatus().isEmpty());
    for (auto &g : gw)
        EXPECT_EQ(g.requests.size(), 2);
}

TEST_F(Logon, CreditsLeftLogsOnWithTheStoredAccount)
{
    SMS2 sms;
    connect(sms);
    gw[0].queue("LOGON", "120 OK 42 credits");
    EXPECT_EQ(sms.CreditsLeft(), 42);
    EXPECT_EQ(sms.CreditsLeft(), -1);
    gw[0].queue("LOGON", "510");
    EXPECT_EQ(sms.CreditsLeft(), -2);
    EXPECT_EQ(gw[0].requests.at(0).body.left(envelope().size()), envelope());
}

} // namespace
