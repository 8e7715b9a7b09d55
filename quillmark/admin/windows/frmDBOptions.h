#pragma once

#include "platform/forms/Form.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Database Options": cleans and compacts the database (a copy is saved in BackUp first), lists
// database files to collate into a new one, and registers the report components again. DONE only
// hides the window, so its choices stay while the program runs.
class frmDBOptions : public PredeclaredForm<frmDBOptions>
{
    Q_OBJECT

public:
    frmDBOptions();

    QCheckBox *chkRemoveData;
    QCheckBox *chkRemoveCustomers;
    QCheckBox *chkRemoveInActCusts;
    QCheckBox *chkRemoveResources;
    QCheckBox *chkRemoveInActempl;
    QCheckBox *chkRemoveGS;
    QCheckBox *chkRemoveInActGS;
    QCheckBox *chkRemoveSMSs;
    QCheckBox *chkMedia;
    QCheckBox *chkDailyNotes;
    QPushButton *cmdClean;

    QListWidget *lstDbs;
    QPushButton *cmdFind;
    QPushButton *cmdDeleteDB;
    QCheckBox *chkMapCust;
    QCheckBox *chkMapEmpl;
    QCheckBox *chkMapGS;
    QLineEdit *txtCollateDBName;
    QPushButton *cmdDBCollate;

    QPushButton *cmdDLLRegister;
    QProgressBar *pb;
    QPushButton *cmdOk;

    void EnableCollDB();
    void cmdClean_Click();
    void cmdFind_Click();
    void cmdDeleteDB_Click();
    void lstDbs_KeyDown(int KeyCode);
    void cmdDBCollate_Click();
    void cmdDLLRegister_Click();

protected:
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The duplicate review after collation: the customers of the new file are read; nothing is
    // asked or changed.
    void ReviewCollatedDuplicates(const QString &path);
};
