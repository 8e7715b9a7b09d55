#include "quillmark/marketing/windows/frmSMSSettings.h"

#include "quillmark/components/WindowSkin.h"
#include "quillmark/marketing/SmsSettingsFile.h"
#include "quillmark/marketing/clsSms.h"
#include "quillmark/marketing/windows/frmSMSBilling.h"

#include "paxtel/Paxtel.h"
#include "platform/files/ProgramFolder.h"
#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString cExampleProxy = QStringLiteral("For example proxy.example.com : 8080");

} // namespace

QString SmsAccountPage()
{
    return GetSetting(QStringLiteral("Tovani"), QStringLiteral("SMSAccountPage"), QStringLiteral("0"),
                      QStringLiteral("https://sms.kestrix.invalid/account"));
}

frmSMSSettings::frmSMSSettings()
{
    setObjectName(QStringLiteral("frmSMSSettings"));
    setCaption(QStringLiteral("SMS Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    lblUserName =
        PlaceControl(new QLabel(QStringLiteral("Username"), this), QStringLiteral("lblUserName"), 240, 120, 2640, 255);
    txtUserName = PlaceControl(new QLineEdit(this), QStringLiteral("txtUserName"), 240, 375, 2640, 315);
    lblPassword =
        PlaceControl(new QLabel(QStringLiteral("Password"), this), QStringLiteral("lblPassword"), 3120, 120, 2640, 255);
    txtPassword = PlaceControl(new QLineEdit(this), QStringLiteral("txtPassword"), 3120, 375, 2640, 315);
    txtPassword->setEchoMode(QLineEdit::Password);

    chkServerPC =
        PlaceControl(new QCheckBox(QStringLiteral("Server PC (eg Windows Server 2000 or Windows 2003)"), this),
                     QStringLiteral("chkServerPC"), 240, 840, 5520, 255);
    chkNTLMCallenge =
        PlaceControl(new QCheckBox(QStringLiteral("Use Microsoft XML Parser 4.X for NTLM challenged mode"), this),
                     QStringLiteral("chkNTLMCallenge"), 240, 1140, 5520, 255);
    chkNTLMCallenge->setToolTip(QStringLiteral("(Not recommended)"));
    chkSSL = PlaceControl(new QCheckBox(QStringLiteral("Secure Transfer (SSL)"), this), QStringLiteral("chkSSL"), 240,
                          1440, 5520, 255);
    chkSSL->setChecked(true);
    chkProxy = PlaceControl(new QCheckBox(QStringLiteral("Proxy Server or Firewall"), this), QStringLiteral("chkProxy"),
                            240, 1740, 5520, 255);

    fraProxy = PlaceControl(new QGroupBox(this), QStringLiteral("fraProxy"), 240, 2040, 5520, 1860);
    lblProxyName = PlaceControl(new QLabel(QStringLiteral("Proxy Name"), fraProxy), QStringLiteral("lblProxyName"), 120,
                                180, 3840, 255);
    txtProxyName = PlaceControl(new QLineEdit(fraProxy), QStringLiteral("txtProxyName"), 120, 435, 3840, 315);
    lblColon = PlaceControl(new QLabel(QStringLiteral(":"), fraProxy), QStringLiteral("lblColon"), 4020, 465, 120, 255);
    lblProxyPort = PlaceControl(new QLabel(QStringLiteral("Port"), fraProxy), QStringLiteral("lblProxyPort"), 4200, 180,
                                1200, 255);
    txtProxyPort = PlaceControl(new QLineEdit(fraProxy), QStringLiteral("txtProxyPort"), 4200, 435, 1200, 315);
    lblProxyUN = PlaceControl(new QLabel(QStringLiteral("Proxy/Firewall Username"), fraProxy),
                              QStringLiteral("lblProxyUN"), 120, 900, 2580, 255);
    txtProxyUN = PlaceControl(new QLineEdit(fraProxy), QStringLiteral("txtProxyUN"), 120, 1155, 2580, 315);
    lblProxyPW = PlaceControl(new QLabel(QStringLiteral("Proxy/Firewall Password"), fraProxy),
                              QStringLiteral("lblProxyPW"), 2820, 900, 2580, 255);
    txtProxyPW = PlaceControl(new QLineEdit(fraProxy), QStringLiteral("txtProxyPW"), 2820, 1155, 2580, 315);
    txtProxyPW->setEchoMode(QLineEdit::Password);
    for (QLabel *l : {lblProxyName, lblProxyPort, lblProxyUN, lblProxyPW})
        l->setToolTip(cExampleProxy);

    cmdBuySmsCredits = PlaceControl(new QPushButton(QStringLiteral("SMS Account"), this),
                                    QStringLiteral("cmdBuySmsCredits"), 240, 4080, 2640, 390);
    cmdBuySmsCredits->setToolTip(QStringLiteral("Click here to Create or Login to your SMS Account"));
    cmdCheckCredits = PlaceControl(new QPushButton(QStringLiteral("SMS Summary"), this),
                                   QStringLiteral("cmdCheckCredits"), 3120, 4080, 2640, 390);
    cmdSave = PlaceControl(new QPushButton(QStringLiteral("Save Settings"), this), QStringLiteral("cmdSave"), 240, 4620,
                           1740, 390);
    cmdSendSMSs = PlaceControl(new QPushButton(QStringLiteral("Send Messages"), this), QStringLiteral("cmdSendSMSs"),
                               2130, 4620, 1740, 390);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 4020, 4620,
                             1740, 390);
    setCancelButton(cmdCancel);

    // The proxy boxes start disabled, in the button-face colour.
    chkProxy_Click();

    connect(chkNTLMCallenge, &QCheckBox::toggled, this, [this] { chkNTLMCallenge_Click(); });
    connect(chkProxy, &QCheckBox::toggled, this, [this] { chkProxy_Click(); });
    connect(cmdBuySmsCredits, &QPushButton::clicked, this, [this] { cmdBuySmsCredits_Click(); });
    connect(cmdCheckCredits, &QPushButton::clicked, this, [this] { cmdCheckCredits_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSendSMSs, &QPushButton::clicked, this, [this] { cmdSendSMSs_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    setWidth(6120);
    setHeight(5520);
}

void frmSMSSettings::Form_Load()
{
    Tag = QStringLiteral("0");
    SetSkin(*this);
    if (!SmsSettingsFile::Exists())
        SmsSettingsFile::CreateEmpty();
    const QString password = SmsSettingsFile::AccountPassword();
    if (!SmsSettingsFile::IsNoPassword(password))
        txtPassword->setText(password);
    FillFromFile();
}

// Each line fills its control on its own: a missing line, or a flag line that is no number,
// leaves that control as it is. Setting a check box runs its click behaviour.
void frmSMSSettings::FillFromFile()
{
    const QStringList lines = SmsSettingsFile::Lines().value_or(QStringList());
    auto line = [&lines](int n) { return n <= lines.size() ? std::optional<QString>(lines.at(n - 1)) : std::nullopt; };
    if (auto l = line(1))
        txtUserName->setText(*l);
    const QList<QCheckBox *> flags = {chkServerPC, chkNTLMCallenge, chkSSL, chkProxy};
    for (int n = 2; n <= 5; ++n)
        if (auto l = line(n))
            if (const std::optional<bool> on = SmsSettingsFile::FlagOf(*l))
                flags.at(n - 2)->setChecked(*on);
    const QList<QLineEdit *> proxy = {txtProxyName, txtProxyPort, txtProxyUN};
    for (int n = 6; n <= 8; ++n)
        if (auto l = line(n))
            proxy.at(n - 6)->setText(*l);
    if (auto l = line(9))
        txtProxyPW->setText(SmsSettingsFile::ProxyPasswordOf(*l));
}

void frmSMSSettings::chkNTLMCallenge_Click()
{
    MsgBox(QStringLiteral("Use of this feature is not recommended."), vbExclamation);
}

void frmSMSSettings::chkProxy_Click()
{
    const bool on = chkProxy->isChecked();
    fraProxy->setEnabled(on);
    for (QLineEdit *box : {txtProxyName, txtProxyPort, txtProxyUN, txtProxyPW}) {
        box->setEnabled(on);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::white) : palette().color(QPalette::Button));
        box->setPalette(p);
    }
}

void frmSMSSettings::SaveSettings(bool tellUser)
{
    SmsSettings s;
    s.UserName = txtUserName->text();
    s.ServerPC = chkServerPC->isChecked();
    s.NTLMChallenge = chkNTLMCallenge->isChecked();
    s.SSL = chkSSL->isChecked();
    s.Proxy = chkProxy->isChecked();
    s.ProxyName = txtProxyName->text();
    s.ProxyPort = txtProxyPort->text();
    s.ProxyUserName = txtProxyUN->text();
    s.ProxyPassword = txtProxyPW->text();
    SmsSettingsFile::Write(s);
    SmsSettingsFile::SaveAccountPassword(txtPassword->text());
    if (tellUser)
        MsgBox(QStringLiteral("Save successful."));
}

void frmSMSSettings::cmdSave_Click()
{
    SaveSettings(true);
}

void frmSMSSettings::cmdSendSMSs_Click()
{
    SaveSettings(false);
    std::unique_ptr<Paxtel::SMS2> sms = clsSms::NewSMS();
    clsSms().ConnectSMS(sms);
    if (sms && !sms->Username().isEmpty()) {
        Tag = QStringLiteral("1");
    } else {
        MsgBox(QStringLiteral("Unsuccessful connection to SMS service, please change settings before trying again."),
               vbInformation);
        Tag = QStringLiteral("0");
    }
    sms.reset(); // the dispatch connects its own
    Hide();
}

void frmSMSSettings::cmdCheckCredits_Click()
{
    std::unique_ptr<Paxtel::SMS2> sms = clsSms::NewSMS();
    clsSms().ConnectSMS(sms);
    if (!sms || sms->Username().isEmpty())
        return;
    // A trial account of the gateway has its credits told; any other account gets the summary.
    if (sms->Username().toUpper().contains(QLatin1String("TRIAL"))) {
        const qint32 credits = sms->CreditsLeft();
        MsgBox(QStringLiteral("You have ") + QString::number(credits) + QStringLiteral(" credits remaining."),
               vbInformation);
        return;
    }
    sms.reset();
    frmSMSBilling::instance().ShowModal(this);
    frmSMSBilling::instance().Unload();
}

void frmSMSSettings::cmdBuySmsCredits_Click()
{
    ShellOpen(SmsAccountPage());
}

void frmSMSSettings::cmdCancel_Click()
{
    Hide();
}

void frmSMSSettings::OpenPricePlan()
{
    ShellOpen(ProgramFolder() + QStringLiteral("/Quillmark ZIV25 plan.pdf"));
}
