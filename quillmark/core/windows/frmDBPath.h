#pragma once

#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Set File Path for Shared Database": points the program on this PC at its database file,
// typically one shared by several PCs, and chooses how the schedule refreshes. The chosen file is
// tested before anything is saved; the path goes to DBPath.txt and then the program ends, so the
// next start uses it. The refresh choice is saved to timer.txt at each option click.
class frmDBPath : public PredeclaredForm<frmDBPath>
{
    Q_OBJECT

public:
    frmDBPath();

    QGroupBox *fraNetworking;
    QLabel *lblHints;
    QLabel *lblDB;
    QLineEdit *txtDB;
    QPushButton *cmdFind;
    QLabel *lblDateHint;
    QGroupBox *fraRefresh;
    QList<QRadioButton *> OptTiming; // 0 DEFAULT, 1 MULTITASK
    QLineEdit *txtSecs;
    QLabel *lblSecondsAfter;
    QPushButton *cmdOK;
    QPushButton *cmdCancel; // the cancel button

    void cmdFind_Click();
    void OptTiming_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void Form_Load() override;

private:
    enum class SecondsResult { Saved, Unusable, OutOfRange };
    // The seconds of the MULTITASK mode written to timer.txt (60 for a box that is not numeric).
    SecondsResult SaveSeconds(QString *errorDescription);
    bool TestDatabase(const QString &path);
    void SelectDefault();
};
