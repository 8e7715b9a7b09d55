// Sending the queue in batches.
#include "GatewayFixture.h"

using namespace Paxtel;

namespace {

class Sending : public GatewayTest
{
protected:
    void queueFive(SMS2 &sms)
    {
        for (int n = 1; n <= 5; ++n)
            ASSERT_EQ(sms.AddMessageEx(QString("040000000%1").arg(n), QString("Text %1").arg(n), 0, n), 0);
    }
};

TEST_F(Sending, MaxSendTwoSendsFiveMessagesInThreeRequests)
{
    SMS2 sms;
    connect(sms);
    sms.IDMode = idUserDefined;
    sms.MaxSend(2);
    queueFive(sms);
    gw[0].queue("SEND", "100 OK");
    gw[0].queue("SEND", "120 OK 17 credits");
    EXPECT_EQ(sms.SendMessages(), 0);
    const auto sends = gw[0].requestsOf("SEND");
    ASSERT_EQ(sends.size(), 3);
    EXPECT_EQ(sends.at(0).body, envelope() + "MESSAGES\r\n1 +61400000001 0 Text 1\r\n2 +61400000002 0 Text 2\r\n.\r\n");
    EXPECT_EQ(sends.at(1).block, "MESSAGES\r\n3 +61400000003 0 Text 3\r\n4 +61400000004 0 Text 4\r\n.\r\n");
    EXPECT_EQ(sends.at(2).block, "MESSAGES\r\n5 +61400000005 0 Text 5\r\n.\r\n");
    EXPECT_EQ(sms.Messages().Count(), 0);
    EXPECT_EQ(sms.LastStatus(), "Message(s) sent.");
}

TEST_F(Sending, ARefusedBatchAndEverythingBehindItStayQueued)
{
    struct Case { QByteArray answer; qint32 result; };
    const QList<Case> cases = {
        {"510", cWrongUserPass}, {"520 Daily", cInsufficientDailyCredit},
        {"540", cInsufficientCredit}, {"200 Huh", cUnrecognizedError},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.constData());
        SMS2 sms;
        connect(sms);
        sms.IDMode = idUserDefined;
        sms.MaxSend(2);
        queueFive(sms);
        gw[0].queue("SEND", "120 OK 9 credits");
        gw[0].queue("SEND", c.answer);
        EXPECT_EQ(sms.SendMessages(), c.result);
        EXPECT_EQ(sms.LastStatus(), "Message(s) sent. 9 credit(s) remaining.");
        ASSERT_EQ(sms.Messages().Count(), 3);
        EXPECT_EQ(sms.Messages().Item(1)->MessageId, 3);
        EXPECT_EQ(gw[0].requestsOf("SEND").size(), 2);
    }
}

TEST_F(Sending, AnAcceptedBatchWithAnUnreadableCountIsNotSentAgain)
{
    SMS2 sms;
    connect(sms);
    ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
    gw[0].queue("SEND", "120 OK");
    EXPECT_EQ(sms.SendMessages(), 0);
    EXPECT_EQ(sms.Messages().Count(), 0);
    EXPECT_EQ(sms.CreditsLeft(), -1);
}

TEST_F(Sending, LineBreaksTravelEscapedAndTheExtendedFormStaysOn)
{
    SMS2 sms;
    connect(sms);
    sms.IDMode = idUserDefined;
    ASSERT_EQ(sms.AddMessageEx("0400000001", "Line 1\r\nLine 2\nend", 10, 7, vpOneDay, true), 0);
    ASSERT_EQ(sms.SendMessages(), 0);
    ASSERT_EQ(sms.AddMessageEx("0400000002", "Again", 0, 8), 0);
    ASSERT_EQ(sms.SendMessages(), 0);
    const auto sends = gw[0].requestsOf("SEND");
    ASSERT_EQ(sends.size(), 2);
    EXPECT_EQ(sends.at(0).block, "MESSAGES2.0\r\n7 +61400000001 10 167 1 Line 1\\r\\nLine 2\nend\r\n.\r\n");
    EXPECT_EQ(sends.at(1).block, "MESSAGES2.0\r\n8 +61400000002 0 168 0 Again\r\n.\r\n");
}

TEST_F(Sending, ATransportFailureKeepsTheBatchAndTellsWhy)
{
    SMS2 sms;
    connect(sms);
    sms.AutoCheck = false;
    ASSERT_EQ(sms.AddMessageEx("0400000001", "Hi"), 0);
    for (auto &g : gw)
        g.queue("SEND", FakeSmsGateway::Behaviour::Close);
    EXPECT_EQ(sms.SendMessages(), cInetError);
    EXPECT_FALSE(sms.LastStatus().isEmpty());
    EXPECT_EQ(sms.Messages().Count(), 1);
    EXPECT_EQ(sms.SendMessages(), 0);
    EXPECT_EQ(sms.Messages().Count(), 0);
}

} // namespace
