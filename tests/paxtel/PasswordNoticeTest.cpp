// The password change at every endpoint and the gateway notice in "message.htm".
#include "GatewayFixture.h"

using namespace Paxtel;

namespace {

class PasswordNotice : public GatewayTest
{
};

TEST_F(PasswordNotice, TheNewPasswordGoesToEveryEndpointUntrimmedAndIsKept)
{
    SMS2 sms;
    connect(sms);
    EXPECT_EQ(sms.ChangePassword("   "), cNoNewPassword);
    gw[2].queue("PASSWORD", "120 OK 88 credits");
    EXPECT_EQ(sms.ChangePassword(" n3w"), 0);
    EXPECT_EQ(sms.Password(), " n3w");
    EXPECT_EQ(sms.LastStatus(), "Password is successfully changed.");
    EXPECT_EQ(SMS2TestAccess::state(sms).credits, 88);
    for (auto &g : gw) {
        const auto changes = g.requestsOf("PASSWORD");
        ASSERT_EQ(changes.size(), 1);
        EXPECT_EQ(changes.at(0).body, envelope() + "NEWPASSWORD= n3w\r\nMESSAGES\r\n.\r\n");
    }
    sms.CreditsLeft();
    EXPECT_EQ(gw[0].requestsOf("LOGON").at(0).body.left(envelope("user", "n3w").size()), envelope("user", "n3w"));
}

TEST_F(PasswordNotice, AChangeAnyEndpointAcceptedHoldsAndARefusalKeepsTheOldPassword)
{
    struct Case { QList<QByteArray> answers; qint32 result; QString password; };
    const QList<Case> cases = {
        {{"100", "510", "510"}, 0, "new"},
        {{"510", "510", "510"}, cWrongUserPass, "secret"},
        {{"510", "510", "777"}, cUnrecognizedError, "secret"},
    };
    for (const Case &c : cases) {
        SMS2 sms;
        connect(sms);
        for (int n = 0; n < 3; ++n)
            gw[n].queue("PASSWORD", c.answers.at(n));
        SMS2TestAccess::state(sms).lastStatus = "before";
        EXPECT_EQ(sms.ChangePassword("new"), c.result);
        EXPECT_EQ(sms.Password(), c.password);
        if (c.result != 0) {
            EXPECT_EQ(sms.LastStatus(), "before");
        }
    }
}

TEST_F(PasswordNotice, ALaterEndpointThatFailsDoesNotUndoAnAcceptedChange)
{
    SMS2 sms;
    connect(sms);
    gw[1].queue("PASSWORD", FakeSmsGateway::Behaviour::Close);
    gw[2].queue("PASSWORD", FakeSmsGateway::Behaviour::Close);
    EXPECT_EQ(sms.ChangePassword("new"), 0);
    EXPECT_EQ(sms.Password(), "new");
}

TEST_F(PasswordNotice, TheNoticeIsStoredWithCrLfLineEndsWithoutItsMarkerLine)
{
    struct Case { QByteArray text; qint32 result; QByteArray file; };
    const QList<Case> cases = {
        {"Messages List\nLine one\nLine two", 0, "Line one\r\nLine two\r\n"},
        {"MESSAGES LIST\r\nA\nB\r\n", 0, "A\nB\r\n\r\n"},
        {"messages list", 0, "\r\n"},
        {"No notice today", -1, ""},
        {"", -1, ""},
    };
    SMS2 sms;
    prepare(sms);
    sms.MessageFile = "notice.txt";
    const QString notice = work("lib/message.htm");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.constData());
        writeWork("lib/message.htm", "old");
        web.files["/data/notice.txt"] = {c.text};
        EXPECT_EQ(sms.DownloadMessage(), c.result);
        EXPECT_EQ(QFile::exists(notice), c.result == 0);
        EXPECT_EQ(readWork("lib/message.htm"), c.file);
    }
    EXPECT_EQ(web.requests.at(0).method, "GET");
    EXPECT_EQ(web.requests.at(0).path, "/data/notice.txt");

    writeWork("lib/message.htm", "old");
    SMS2TestAccess::state(sms).transportAvailable = [] { return false; };
    EXPECT_EQ(sms.DownloadMessage(), cLibraryNotFound);
    EXPECT_EQ(readWork("lib/message.htm"), "old");
}

TEST_F(PasswordNotice, AnUnreachableHostRemovesTheNoticeOnXmlHttpAndFailsOnTheKit)
{
    SMS2 sms;
    prepare(sms);
    web.close();
    writeWork("lib/message.htm", "old");
    EXPECT_EQ(sms.DownloadMessage(), -1);
    EXPECT_FALSE(QFile::exists(work("lib/message.htm")));

    writeWork("lib/message.htm", "old");
    sms.ServerMode = false;
    EXPECT_GT(sms.DownloadMessage(), 0);
    EXPECT_FALSE(sms.LastStatus().isEmpty());
    EXPECT_EQ(readWork("lib/message.htm"), "old");
}

} // namespace
