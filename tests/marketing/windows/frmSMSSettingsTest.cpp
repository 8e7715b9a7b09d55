#include "marketing/SmsGatewayFixture.h"
#include "support/TemplateDatabase.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/shell/Shell.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/windows/frmSMSSettings.h"
#include "quillmark/rules/clsSMSErrs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

const char *cUnsuccessful = "Unsuccessful connection to SMS service, please change settings before trying again.";

class frmSMSSettingsTest : public SmsGatewayTest
{
protected:
    // One opening as the dispatch makes it: modal show, read Tag, unload.
    static QString Use(MsgBoxScript &script, std::function<void(frmSMSSettings &)> drive)
    {
        script.onModal("frmSMSSettings", [drive](Form &w) {
            drive(static_cast<frmSMSSettings &>(w));
            if (w.isVisible())
                w.Hide();
        });
        frmSMSSettings::instance().ShowModal();
        const QString tag = frmSMSSettings::instance().Tag;
        frmSMSSettings::instance().Unload();
        return tag;
    }
    static void click(frmSMSSettings &w, const char *button) { w.findChild<QPushButton *>(button)->click(); }
    static QLineEdit *box(frmSMSSettings &w, const char *name) { return w.findChild<QLineEdit *>(name); }
    static QCheckBox *check(frmSMSSettings &w, const char *name) { return w.findChild<QCheckBox *>(name); }
};

} // namespace

TEST_F(frmSMSSettingsTest, FirstOpeningMakesAnEmptyFileAndSendMessagesSavesItFirst)
{
    MsgBoxScript script;
    script.expect(clsSMSErrs().GetErrorMessage(Paxtel::cLoginError), vbOK).expect(cUnsuccessful, vbOK);
    const QString tag = Use(script, [this](frmSMSSettings &w) {
        EXPECT_EQ(readProgramFile("sms.txt"), "\r\n");
        EXPECT_EQ(w.Tag, "0");
        for (const char *name :
             {"txtUserName", "txtPassword", "txtProxyName", "txtProxyPort", "txtProxyUN", "txtProxyPW"})
            EXPECT_EQ(box(w, name)->text(), "") << name;
        EXPECT_TRUE(check(w, "chkSSL")->isChecked());
        EXPECT_FALSE(check(w, "chkProxy")->isChecked());
        EXPECT_FALSE(w.findChild<QGroupBox *>("fraProxy")->isEnabled());
        EXPECT_FALSE(box(w, "txtProxyName")->isEnabled());
        click(w, "cmdSendSMSs");
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(tag, "0");
    EXPECT_EQ(smsTxtLines().size(), 10); // nine lines now
    EXPECT_EQ(smsTxtLines().mid(0, 5), QStringList({"", "0", "0", "1", "0"}));
}

TEST_F(frmSMSSettingsTest, SavedSettingsReopenAsSavedWithThePasswordsEncrypted)
{
    MsgBoxScript script;
    script.expect("Use of this feature is not recommended.", vbOK).expect("Save successful.", vbOK);
    Use(script, [](frmSMSSettings &w) {
        box(w, "txtUserName")->setText("acct");
        box(w, "txtPassword")->setText("typed pw");
        check(w, "chkServerPC")->click();
        check(w, "chkNTLMCallenge")->click();
        check(w, "chkSSL")->click();
        check(w, "chkProxy")->click();
        EXPECT_TRUE(box(w, "txtProxyName")->isEnabled());
        box(w, "txtProxyName")->setText("proxy.local");
        box(w, "txtProxyPort")->setText("3128");
        box(w, "txtProxyUN")->setText("pu");
        box(w, "txtProxyPW")->setText("proxy pw");
        click(w, "cmdSave");
        EXPECT_TRUE(w.isVisible());
        click(w, "cmdCancel");
    });
    const QStringList lines = smsTxtLines();
    EXPECT_EQ(lines.mid(0, 8), QStringList({"acct", "1", "1", "0", "1", "proxy.local", "3128", "pu"}));
    EXPECT_NE(lines.value(8), "proxy pw");
    EXPECT_EQ(OpenSecret(lines.value(8)).text, "proxy pw");
    EXPECT_NE(storedPassword(), "typed pw");
    EXPECT_EQ(OpenSecret(storedPassword()).text, "typed pw");

    // The stored NTLM flag shows its warning again as the window opens.
    MsgBoxScript again;
    again.expect("Use of this feature is not recommended.", vbOK);
    Use(again, [](frmSMSSettings &w) {
        EXPECT_EQ(box(w, "txtUserName")->text(), "acct");
        EXPECT_EQ(box(w, "txtPassword")->text(), "typed pw");
        EXPECT_EQ(QList<bool>({check(w, "chkServerPC")->isChecked(), check(w, "chkNTLMCallenge")->isChecked(),
                               check(w, "chkSSL")->isChecked(), check(w, "chkProxy")->isChecked()}),
                  QList<bool>({true, true, false, true}));
        EXPECT_TRUE(w.findChild<QGroupBox *>("fraProxy")->isEnabled());
        EXPECT_EQ(QStringList({box(w, "txtProxyName")->text(), box(w, "txtProxyPort")->text(),
                               box(w, "txtProxyUN")->text(), box(w, "txtProxyPW")->text()}),
                  QStringList({"proxy.local", "3128", "pu", "proxy pw"}));
    });
}

TEST_F(frmSMSSettingsTest, PasswordsThatReadAsZeroLeaveTheBoxEmpty)
{
    struct Case
    {
        const char *stored;
        const char *shown;
    } cases[] = {{"0", ""}, {"00", ""}, {"abc", "abc"}};
    for (const Case &c : cases) {
        storePassword(c.stored);
        MsgBoxScript script;
        Use(script,
            [&c](frmSMSSettings &w) { EXPECT_EQ(box(w, "txtPassword")->text(), QString(c.shown)) << c.stored; });
    }
}

TEST_F(frmSMSSettingsTest, SendMessagesConnectsAndSetsTagOne)
{
    writeUsableSettings("acct");
    storePassword("pw");
    MsgBoxScript script;
    const QString tag = Use(script, [](frmSMSSettings &w) { click(w, "cmdSendSMSs"); });
    EXPECT_EQ(tag, "1");
    ASSERT_EQ(gw.requestsOf("LOGON").size(), 1);
    EXPECT_TRUE(gw.requestsOf("LOGON").at(0).body.startsWith("kxt\r\nUSER=acct#\r\nPASSWORD=pw\r\n"));
}

TEST_F(frmSMSSettingsTest, SummaryButtonTellsTrialCreditsOrOpensTheSummary)
{
    storePassword("pw");
    struct Case
    {
        const char *user;
        QByteArray answer;
        const char *message;
    } cases[] = {
        {"myTrIaL7", "120 OK 42 credits", "You have 42 credits remaining."},
        {"trial", "510 Wrong", "You have -2 credits remaining."},
    };
    for (const Case &c : cases) {
        writeUsableSettings(c.user);
        gw.queue("LOGON", "100 OK");
        gw.queue("LOGON", c.answer);
        MsgBoxScript script;
        script.expect(c.message, vbOK);
        Use(script, [](frmSMSSettings &w) { click(w, "cmdCheckCredits"); });
        EXPECT_EQ(script.shown().value(0).buttons, vbInformation);
    }

    writeUsableSettings("acct");
    gstrConnString = TemplateDatabase::Create();
    MsgBoxScript script;
    bool summaryShown = false;
    script.onModal("frmSMSBilling", [&summaryShown](Form &w) {
        summaryShown = true;
        w.Hide();
    });
    Use(script, [](frmSMSSettings &w) { click(w, "cmdCheckCredits"); });
    EXPECT_TRUE(summaryShown);
    gstrConnString.clear();

    // Without usable settings nothing is shown.
    writeProgramFile("sms.txt", "\r\n");
    MsgBoxScript none;
    Use(none, [](frmSMSSettings &w) { click(w, "cmdCheckCredits"); });
}

TEST_F(frmSMSSettingsTest, AccountButtonOpensTheConfiguredPage)
{
    SaveSetting("Tovani", "SMSAccountPage", "0", "https://account.example.invalid/login");
    QStringList opened;
    SetShellLauncher([&opened](const ShellLaunch &l) {
        opened << l.target;
        return true;
    });
    MsgBoxScript script;
    Use(script, [](frmSMSSettings &w) { click(w, "cmdBuySmsCredits"); });
    SetShellLauncher({});
    EXPECT_EQ(opened, QStringList({"https://account.example.invalid/login"}));
}
