#pragma once

#include "platform/forms/Form.h"

class QPlainTextEdit;
class QPushButton;

// The user agreement: the text of License.txt, "I Agree" (remembered for this user) and
// "Disagree" (ends the program).
class frmEULA : public PredeclaredForm<frmEULA>
{
    Q_OBJECT

public:
    frmEULA();

    QPlainTextEdit *txt = nullptr;
    QPushButton *Command2 = nullptr; // "Disagree"
    QPushButton *Command1 = nullptr; // "I Agree"

    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
};
