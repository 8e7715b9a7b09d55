#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "SMS Options": the second step of an SMS dispatch. The user chooses how long messages are
// split, the international prefix, appointment confirmation, delivery reports and automatic reply
// checks. OK Dispatch hands the choices over through the public members and the main window's
// reply-polling counters, and once per run fetches and shows the gateway's broadcast notice. Tag
// is the result: "1" after OK Dispatch, else "0".
//
// The dispatch: IsSMSConfirmEnabled; ShowModal(owner); read Tag and the members; Unload().
class frmSMSoptions : public PredeclaredForm<frmSMSoptions>
{
    Q_OBJECT

public:
    frmSMSoptions();

    ControlArray<QRadioButton> OptSplit{QStringLiteral("OptSplit")};
    ControlArray<QRadioButton> optAreaCode{QStringLiteral("optAreaCode")};
    QLineEdit *txtAreaCode;
    QComboBox *cmbAreaCodes;
    QCheckBox *chkAppConfirmation;
    QCheckBox *chkDeliveryReport;
    QLabel *lblCharges;
    QCheckBox *chkPollReply;
    QLabel *lblEach;
    QComboBox *cmbMinutes;
    QLabel *lblMinutes;
    QComboBox *cmbPolls;
    QLabel *lblTimes;
    QPushButton *cmdCancel; // the cancel button
    QPushButton *cmdOK;

    // Read by the dispatch after the window closes.
    bool bAutoSplitAll = false;
    bool bPromptLongSMSs = false;
    qint32 IsAppConfirmation = 0;
    bool IsSMSConfirmEnabled = false; // written by the dispatch before the window loads
    bool bDeliveryReport = false;
    QString sAreaCode;

    void optAreaCode_Click(int index);
    void cmdCancel_Click();
    void cmdOK_Click();

protected:
    void Form_Load() override;

private:
    void ShowBroadcastNotice();
};
