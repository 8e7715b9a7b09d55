#include "marketing/SmsGatewayFixture.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/clsSMSErrs.h"

namespace {

class clsSmsTest : public SmsGatewayTest
{
};

} // namespace

TEST_F(clsSmsTest, AcceptedLogonKeepsTheObjectConfiguredFromTheSettings)
{
    writeSmsTxt({"acct", "0", "1", "0", "0", "proxy.local", "3128", "pu", ProtectSecret("ppw")});
    storePassword("s3cret");
    auto sms = clsSms::NewSMS();
    EXPECT_TRUE(clsSms().ConnectSMS(sms));
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->Username(), "acct");
    EXPECT_EQ(sms->IDMode, Paxtel::idUserDefined);
    EXPECT_FALSE(sms->ServerMode);
    EXPECT_TRUE(sms->NTLMChallenged);
    EXPECT_FALSE(sms->SecureTransfer);
    EXPECT_EQ(sms->ProxyName, ""); // stored, but line 5 leaves the proxy off
    const auto logons = gw.requestsOf("LOGON");
    ASSERT_EQ(logons.size(), 1);
    const QByteArray version = MainWindowCaption().remove(' ').toUtf8();
    EXPECT_FALSE(version.contains(' '));
    EXPECT_EQ(logons.at(0).body, "kxt\r\nUSER=acct#\r\nPASSWORD=s3cret\r\nVER=" + version + "\r\nMESSAGES\r\n.\r\n");
}

TEST_F(clsSmsTest, ProxyLinesAreAppliedOnlyWithLineFiveAndNoPasswordSendsZero)
{
    // The client transport of NTLM mode goes direct, so the exchange still reaches the gateway.
    writeSmsTxt({"acct", "0", "1", "0", "1", "proxy.local", "3128", "pu", ProtectSecret("ppw")});
    auto sms = clsSms::NewSMS();
    clsSms().ConnectSMS(sms);
    ASSERT_TRUE(sms);
    EXPECT_EQ(QStringList({sms->ProxyName, sms->ProxyPort, sms->ProxyUsername, sms->ProxyPassword}),
              QStringList({"proxy.local", "3128", "pu", "ppw"}));
    EXPECT_EQ(sms->Password(), "0");
}

TEST_F(clsSmsTest, RefusalReleasesTheObjectAfterTheGatewaysMessage)
{
    writeUsableSettings();
    storePassword("wrong");
    gw.queue("LOGON", "510 Wrong user name or password");
    MsgBoxScript script;
    script.expect(clsSMSErrs().GetErrorMessage(Paxtel::cWrongUserPass), vbOK);
    auto sms = clsSms::NewSMS();
    EXPECT_TRUE(clsSms().ConnectSMS(sms));
    EXPECT_FALSE(sms);
    EXPECT_EQ(script.shown().value(0).buttons, vbInformation);
}

TEST_F(clsSmsTest, UnreadableSettingsLeaveTheObjectUntouchedWithoutAMessage)
{
    for (const QByteArray &file :
         {QByteArray(), QByteArray("\r\n"), QByteArray("u\r\nx\r\n0\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n")}) {
        if (!file.isNull())
            writeProgramFile("sms.txt", file);
        MsgBoxScript script; // no box is expected
        auto sms = clsSms::NewSMS();
        Paxtel::SMS2 *object = sms.get();
        EXPECT_FALSE(clsSms().ConnectSMS(sms));
        ASSERT_EQ(sms.get(), object);
        EXPECT_EQ(sms->Username(), "");
        EXPECT_EQ(sms->IDMode, Paxtel::idDefault);
        EXPECT_TRUE(sms->ServerMode);
    }
    EXPECT_TRUE(gw.requests.isEmpty());

    std::unique_ptr<Paxtel::SMS2> none; // an object that could not be made
    EXPECT_FALSE(clsSms().ConnectSMS(none));
}

TEST_F(clsSmsTest, SecureTransferSendsTheLogonOverTls)
{
    writeSmsTxt({"acct", "1", "0", "1", "0", "", "", "", ""});
    storePassword("pw");
    MsgBoxScript script;
    script.expect("", vbOK); // the loopback gateway speaks no TLS: the connection is refused
    auto sms = clsSms::NewSMS();
    clsSms().ConnectSMS(sms);
    EXPECT_FALSE(sms);
    EXPECT_GE(gw.tlsAttempts, 1);
    EXPECT_TRUE(gw.requestsOf("LOGON").isEmpty()); // nothing went in the clear
}
