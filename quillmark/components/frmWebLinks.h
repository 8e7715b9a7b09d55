#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Web Links": the user picks a scheme and types a web link; "Add Web Link" hands it back.
class frmWebLinks : public PredeclaredForm<frmWebLinks>
{
    Q_OBJECT

public:
    frmWebLinks();

    QGroupBox *fraLinks;
    QComboBox *cmbType;
    QLineEdit *txtLink;
    QPushButton *cmdAdd;
    // The browser-history option; never visible, so it has no effect.
    QCheckBox *chkIntellisense;
    QComboBox *cmbHistory;

    // Shows the dialog modally over owner and returns the link the user added: "" when the
    // dialog was closed by its close box. The dialog is unloaded afterwards.
    static QString AskForLink(QWidget *owner);

    void cmbType_Click();
    void cmdAdd_Click();

protected:
    void Form_Load() override;
    void QueryUnload(int &cancel, int unloadMode) override;

private:
    // The scheme the link text currently begins with (the combo box's tag).
    QString m_typeTag;
};
