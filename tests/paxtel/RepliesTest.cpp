// Reply checks, the receipt and the reply file.
#include "GatewayFixture.h"

using namespace Paxtel;

namespace {

class Replies : public GatewayTest
{
protected:
    // A connected object past the reply-check gate.
    void ready(SMS2 &sms)
    {
        connect(sms);
        clock = clock.addSecs(10);
    }
};

const QByteArray cFixture =
    "150\r\n"
    "12 +61400000001 0 See you then\r\n"
    "12 2 0\r\n"
    "13 3 45\r\n"
    "14 7 0\r\n"
    "150 +61400000009 0 skipped: reads 150\r\n"
    "150 1 3\r\n"
    " 15 +61400000002 0 leading space\r\n"
    "nospace\r\n"
    "16 +61400000003 5 \r\n"
    "17 +61400000004 0 tab\there \\r\\n kept\r\n"
    "\r\n";

TEST_F(Replies, ItemsAreReadIntoRepliesAndAppendedToTheReplyFile)
{
    SMS2 sms;
    ready(sms);
    sms.ReplyFile = "reply.txt";
    writeWork("reply.txt", "old\r\n");
    gw[0].queue("CHECKREPLY", cFixture);
    ASSERT_EQ(sms.CheckReplyEx(), 0) << sms.LastStatus().toStdString();
    EXPECT_TRUE(sms.ReplyFound);
    EXPECT_EQ(sms.LastStatus(), "Reply message(s) found.");
    EXPECT_EQ(readWork("reply.txt"),
              "old\r\n"
              "12\t0\t0\t+61400000001\tSee you then\r\n"
              "12\t2\t0\t \t \r\n"
              "13\t3\t45\t \t \r\n"
              "150\t1\t3\t \t \r\n"
              "16\t0\t5\t+61400000003\t \r\n"
              "17\t0\t0\t+61400000004\ttab\there \\r\\n kept\r\n");
    ASSERT_EQ(sms.Replies().Count(), 6);
    const Reply *report = sms.Replies().Item(2);
    EXPECT_EQ(report->ReportStatus, rptDelivered);
    EXPECT_EQ(report->PhoneNumber, " ");
    EXPECT_EQ(report->MessageText, " ");
    const auto checks = gw[0].requestsOf("CHECKREPLY");
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks.at(0).body, envelope() + "CHECKREPLY2.0\r\n.\r\n");
    const auto receipts = gw[0].requestsOf("CONFIRM_RECEIVED");
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.at(0).block, "CONFIRM_RECEIVED\r\n.\r\n");
    EXPECT_EQ(GetSetting("Kxt", "Temp", "LastCheckTime"), "2026-03-04 10:00:10");
}

TEST_F(Replies, OnlyAnUnknownStatusDigitStillCountsAsFound)
{
    SMS2 sms;
    ready(sms);
    gw[0].queue("CHECKREPLY", "150\r\n14 7 0\r\n");
    ASSERT_EQ(sms.CheckReply(), 0);
    EXPECT_TRUE(sms.ReplyFound);
    EXPECT_EQ(sms.Replies().Count(), 0);
    EXPECT_EQ(sms.LastStatus(), "Reply message(s) found.");
}

TEST_F(Replies, NothingWaitingOrRefusedSendsNoReceipt)
{
    struct Case { QByteArray answer; qint32 result; QString status; bool receipt; };
    const QList<Case> cases = {
        {"100", 0, "No reply messages found.", false},
        {"150\r\n", 0, "No reply messages found.", true},
        {"510", cWrongUserPass, "before", false},
        {"300", cUnrecognizedError, "before", false},
        {"150\r\nx1 +614 0 bad id\r\n", cTypeMismatch, "Type mismatch", false},
        {"150\r\n12 2\r\n", cTypeMismatch, "Type mismatch", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.constData());
        SMS2 sms;
        ready(sms);
        QFile::remove(work("reply.txt"));
        SMS2TestAccess::state(sms).lastStatus = "before";
        gw[0].queue("CHECKREPLY", c.answer);
        EXPECT_EQ(sms.CheckReplyEx(), c.result);
        EXPECT_EQ(sms.LastStatus(), c.status);
        EXPECT_FALSE(sms.ReplyFound && c.result == 0 && c.status.startsWith("No"));
        EXPECT_EQ(gw[0].requestsOf("CONFIRM_RECEIVED").size(), c.receipt ? 1 : 0);
        EXPECT_EQ(QFile::exists(work("reply.txt")), c.result == 0);
        EXPECT_EQ(readWork("reply.txt"), "");
    }
}

TEST_F(Replies, AnUnwritableReplyFileKeepsTheItemsAtTheGateway)
{
    SMS2 sms;
    ready(sms);
    sms.ReplyFile = work("missing folder/reply.txt");
    gw[0].queue("CHECKREPLY", "150\r\n12 2 0\r\n");
    EXPECT_NE(sms.CheckReplyEx(), 0);
    EXPECT_FALSE(sms.LastStatus().isEmpty());
    EXPECT_EQ(sms.Replies().Count(), 1);
    EXPECT_TRUE(gw[0].requestsOf("CONFIRM_RECEIVED").isEmpty());
}

TEST_F(Replies, ASecondCheckWithinTheSameSecondIsRefused)
{
    SMS2 sms;
    ready(sms);
    ASSERT_EQ(sms.CheckReply(), 0);
    EXPECT_EQ(sms.CheckReply(), cCheckReplyDenied);
    EXPECT_EQ(gw[0].requestsOf("CHECKREPLY").size(), 1);
}

} // namespace
