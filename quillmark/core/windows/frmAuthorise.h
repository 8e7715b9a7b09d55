#pragma once

#include "platform/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Authorisation": the modal window that guards the administrator-only and report commands. It
// checks a user name and password against tblUsers and hands back whether the check succeeded and
// the permission level of the account typed in. A forgotten password is replaced through the
// account's secret question. Each opening warns while the shipped administrator account is
// unchanged.
//
// A caller: Permission = 0; ShowModal(owner); read LoginSucceeded and Permission; Unload().
class frmAuthorise : public PredeclaredForm<frmAuthorise>
{
    Q_OBJECT

public:
    frmAuthorise();

    QLabel *lblUserName;
    QLineEdit *txtUserName;
    QLabel *lblPassword;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;      // the default button
    QPushButton *cmdCancel;  // the cancel button
    QPushButton *cmdForgot;
    QLabel *lblQuestion;
    QComboBox *cmbQuestions;
    QLabel *lblAnswer;
    QLineEdit *txtAnswer;
    QPushButton *cmdTell;
    // Shown in place of the secret question once it was answered: the new password, twice.
    QLabel *lblNewPassword;
    QLineEdit *txtNewPassword;
    QLabel *lblConfirmPassword;
    QLineEdit *txtConfirmPassword;
    QPushButton *cmdSetPassword;

    // Read by the caller after the window closes; kept while the window is hidden or unloaded.
    static inline bool LoginSucceeded = false;
    static inline int Permission = 0;

    static constexpr int CollapsedHeight = 2000;
    static constexpr int ExpandedHeight = 4100;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdForgot_Click();
    void cmdTell_Click();
    void cmdSetPassword_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

private:
    void WarnOfDefaultAdmin();
    void ShowQuestionControls(bool questions);

    qint64 m_accountToReset = 0; // the account whose secret answer was given, 0 for none
};
