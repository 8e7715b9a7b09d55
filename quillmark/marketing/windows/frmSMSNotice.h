#pragma once

#include "platform/forms/Form.h"

class QPlainTextEdit;
class QPushButton;

// The SMS gateway's broadcast notice, shown as plain text: nothing in it is run, loaded or
// followed.
class frmSMSNotice : public PredeclaredForm<frmSMSNotice>
{
    Q_OBJECT

public:
    frmSMSNotice();

    QPlainTextEdit *txtNotice;
    QPushButton *cmdOK; // the default and cancel button

    void cmdOK_Click();

protected:
    void Form_Load() override;
};
