#pragma once

#include "platform/forms/Form.h"

class QFrame;
class QLabel;
class QPushButton;

// "About Us": the program's title and version, a description, the maker's web address as a link
// to the update page, and a button that starts the system information program.
class frmAbout : public PredeclaredForm<frmAbout>
{
    Q_OBJECT

public:
    frmAbout();

    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDescription;
    QLabel *Label1;          // the maker's web address
    QPushButton *cmdSysInfo;
    QPushButton *cmdOK;      // the default and the cancel button
    QList<QFrame *> Line1;   // the engraved separator

    // "Version <major>.<minor>.<revision>" of this build.
    static QString VersionText();

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void Label1_Click();

    // Starts the system information program: the one the setting "SysInfoProgram" names (found on
    // the search path when it is no path), else the registry's MSINFO places; otherwise it shows
    // "System Information Is Unavailable At This Time".
    void StartSysInfo();
    // Reads the value SubKeyRef of the key KeyName under KeyRoot ("HKEY_LOCAL_MACHINE") into
    // KeyVal: a text without its closing zero character, a number as decimal digits. False (and
    // KeyVal empty) when the value cannot be read.
    bool GetKeyValue(const QString &KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
