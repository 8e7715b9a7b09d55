#include "PaxtelTest.h"

using namespace Paxtel;

using SMS2Defaults = PaxtelTest;

TEST_F(SMS2Defaults, FreshObjectHoldsTheDocumentedDefaults)
{
    SMS2 sms;
    const auto &d = SMS2TestAccess::state(sms);
    EXPECT_EQ(sms.IDMode, idDefault);
    EXPECT_TRUE(sms.AutoCheck);
    EXPECT_FALSE(sms.AutoSplit);
    EXPECT_FALSE(sms.SecureTransfer);
    EXPECT_TRUE(sms.ServerMode);
    EXPECT_FALSE(sms.NTLMChallenged);
    EXPECT_EQ(sms.ServerFile, "server.txt");
    EXPECT_EQ(sms.MessageFile, "message.txt");
    EXPECT_EQ(sms.IntlPrefix, "+61");
    EXPECT_EQ(sms.ReplyFile, "reply.txt");
    EXPECT_TRUE(sms.ProxyName.isEmpty() && sms.ProxyPort.isEmpty() && sms.ProxyUsername.isEmpty()
                && sms.ProxyPassword.isEmpty());
    EXPECT_TRUE(sms.RecipientNumber.isEmpty());
    EXPECT_TRUE(sms.MessageText.isEmpty());
    EXPECT_EQ(sms.MessageDelay, 0);
    EXPECT_FALSE(sms.ReplyFound);
    EXPECT_TRUE(sms.LastStatus().isEmpty());
    EXPECT_TRUE(sms.Username().isEmpty());
    EXPECT_TRUE(sms.Password().isEmpty());
    EXPECT_TRUE(sms.SMSServer().isEmpty());
    EXPECT_EQ(sms.LastResponseTime(), 0.0f);
    EXPECT_EQ(sms.Messages().Count(), 0);
    EXPECT_EQ(sms.Replies().Count(), 0);

    EXPECT_EQ(d.validity, 168);
    EXPECT_FALSE(d.extendedFormat);
    EXPECT_FALSE(d.deliveryReport);
    EXPECT_EQ(d.messageId, 0);
    EXPECT_EQ(d.batchSize, 100);
    EXPECT_EQ(d.timeOut, 60);
    EXPECT_TRUE(d.emailAddress.isEmpty());
    EXPECT_TRUE(d.appVersion.contains("2.7"));
    EXPECT_EQ(d.credits, 0);
    EXPECT_EQ(d.endpointCount, 0);
    EXPECT_EQ(d.requestCounter, 0);
    EXPECT_EQ(d.replyDelay, 0);
    EXPECT_TRUE(d.backupDate.isEmpty());
}

TEST_F(SMS2Defaults, MaxSendStoresOneToHundredElseHundred)
{
    const struct { int given; int stored; } cases[] = {
        {0, 100}, {101, 100}, {255, 100}, {1, 1}, {50, 50}, {100, 100},
    };
    for (const auto &c : cases) {
        SMS2 sms;
        sms.MaxSend(3); // a different value first, so the store is visible
        sms.MaxSend(quint8(c.given));
        EXPECT_EQ(SMS2TestAccess::state(sms).batchSize, c.stored) << "MaxSend " << c.given;
    }
}

TEST_F(SMS2Defaults, TimeOutAboveZeroIsStoredElseSixty)
{
    const struct { int given; int stored; } cases[] = {{0, 60}, {-5, 60}, {1, 1}, {90, 90}};
    for (const auto &c : cases) {
        SMS2 sms;
        sms.TimeOut(7);
        sms.TimeOut(c.given);
        EXPECT_EQ(SMS2TestAccess::state(sms).timeOut, c.stored) << "TimeOut " << c.given;
    }
}

TEST_F(SMS2Defaults, BlankEmailAddressAndAppVersionKeepTheStoredText)
{
    SMS2 sms;
    auto &d = SMS2TestAccess::state(sms);
    sms.EmailAddress(" me@example.com ");
    EXPECT_EQ(d.emailAddress, " me@example.com ");
    sms.EmailAddress("   ");
    sms.EmailAddress("");
    EXPECT_EQ(d.emailAddress, " me@example.com ");

    const QString version = d.appVersion;
    sms.AppVersion("  ");
    EXPECT_EQ(d.appVersion, version);
    sms.AppVersion("Quillmark 1.0");
    EXPECT_EQ(d.appVersion, "Quillmark 1.0");
}

TEST_F(SMS2Defaults, ExtendedFormatOnceOnStaysOn)
{
    SMS2 sms;
    auto &d = SMS2TestAccess::state(sms);
    sms.ValidityPeriod(168);
    sms.DeliveryReport(false);
    EXPECT_FALSE(d.extendedFormat);

    sms.ValidityPeriod(170);
    EXPECT_TRUE(d.extendedFormat);
    sms.ValidityPeriod(168);
    EXPECT_EQ(d.validity, 168);
    EXPECT_TRUE(d.extendedFormat);

    SMS2 other;
    auto &e = SMS2TestAccess::state(other);
    other.DeliveryReport(true);
    other.DeliveryReport(false);
    EXPECT_FALSE(e.deliveryReport);
    EXPECT_TRUE(e.extendedFormat);
}

TEST_F(SMS2Defaults, ServersFailsOutsideTheEndpointList)
{
    SMS2 sms;
    EXPECT_FALSE(sms.Servers(0).has_value());
    EXPECT_FALSE(sms.Servers(1).has_value());

    setEndpoints(sms, {"primary.example", "backup1.example", "backup2.example"});
    EXPECT_FALSE(sms.Servers(0).has_value());
    EXPECT_FALSE(sms.Servers(-1).has_value());
    EXPECT_EQ(sms.Servers(1).value_or("?"), "primary.example");
    EXPECT_EQ(sms.Servers(3).value_or("?"), "backup2.example");
    EXPECT_FALSE(sms.Servers(4).has_value());
}

TEST_F(SMS2Defaults, GatewayOperationsFailWithoutAConnection)
{
    SMS2 sms;
    SMS2TestAccess::state(sms).transportAvailable = [] { return false; };
    EXPECT_FALSE(sms.IsLibraryPresent());
    EXPECT_FALSE(sms.IsInternetConnected());
    EXPECT_EQ(sms.CreditsLeft(), -2);
    EXPECT_FALSE(sms.LastStatus().isEmpty());
    EXPECT_EQ(sms.SMSConnect("user", "secret"), cLibraryNotFound);
    EXPECT_TRUE(sms.Username().isEmpty());
    EXPECT_EQ(sms.SendMessages(), cEmptyMessage);
    EXPECT_EQ(sms.ChangePassword("   "), cNoNewPassword);
    EXPECT_EQ(sms.ChangePassword("new"), cLoginError);
    EXPECT_EQ(sms.DownloadMessage(), cLibraryNotFound);

    sms.ReplyFile = "  ";
    EXPECT_EQ(sms.CheckReplyEx(), cNoReplyFile);

    ASSERT_EQ(sms.AddMessageEx("0400000000", "Hello"), 0);
    EXPECT_EQ(sms.SendMessages(), cLoginError);
    EXPECT_EQ(sms.Messages().Count(), 1);
}
