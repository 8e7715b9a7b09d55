#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "SMS Settings": the gateway account and connection options of sms.txt and the account password,
// the credits or summary of the account, its web page, and, as the first step of a dispatch, the
// connection test. Tag is the result for the dispatch: "1" only after Send Messages connected.
//
// An opener: cmdSendSMSs disabled unless it dispatches; ShowModal(owner); read Tag; Unload().
class frmSMSSettings : public PredeclaredForm<frmSMSSettings>
{
    Q_OBJECT

public:
    frmSMSSettings();

    QLabel *lblUserName;
    QLineEdit *txtUserName;
    QLabel *lblPassword;
    QLineEdit *txtPassword;
    QCheckBox *chkServerPC;
    QCheckBox *chkNTLMCallenge;
    QCheckBox *chkSSL;
    QCheckBox *chkProxy;
    QGroupBox *fraProxy;
    QLabel *lblProxyName;
    QLineEdit *txtProxyName;
    QLabel *lblColon;
    QLabel *lblProxyPort;
    QLineEdit *txtProxyPort;
    QLabel *lblProxyUN;
    QLineEdit *txtProxyUN;
    QLabel *lblProxyPW;
    QLineEdit *txtProxyPW;
    QPushButton *cmdBuySmsCredits;
    QPushButton *cmdCheckCredits;
    QPushButton *cmdSave;
    QPushButton *cmdSendSMSs;
    QPushButton *cmdCancel; // the cancel button

    void chkNTLMCallenge_Click();
    void chkProxy_Click();
    void cmdBuySmsCredits_Click();
    void cmdCheckCredits_Click();
    void cmdSave_Click();
    void cmdSendSMSs_Click();
    void cmdCancel_Click();

    // The price-plan document in the program folder, opened with the desktop's application.
    void OpenPricePlan();

protected:
    void Form_Load() override;

private:
    void FillFromFile();
    void SaveSettings(bool tellUser);
};

// The address of the gateway operator's account web page: a setting of the installation.
QString SmsAccountPage();
