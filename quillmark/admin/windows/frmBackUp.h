#pragma once

#include "platform/forms/Form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "BackUp": copies the database into the BackUp folder of the program folder, lists and deletes
// those copies, and restores the database from one of them or from any file the user picks. A
// restore makes Db.resources in the program folder the database (DBPath.txt names it) and ends
// the program, which must then be started again.
class frmBackUp : public PredeclaredForm<frmBackUp>
{
    Q_OBJECT

public:
    frmBackUp();

    QLabel *lblNote;
    QGroupBox *fraName; // "Back Up Name"
    QLineEdit *txtName;
    QPushButton *cmdBackUp;
    QGroupBox *fraRestore; // "Restore"
    QListWidget *lst;
    QPushButton *cmdRestore;
    QPushButton *cmdRestoreFromFile;
    QPushButton *cmdDelete;
    QPushButton *cmdDone; // the default button

    void cmdBackUp_Click();
    void cmdDelete_Click();
    void cmdRestore_Click();
    void cmdRestoreFromFile_Click();
    void cmdDone_Click();

protected:
    void Form_Load() override;

private:
    void ShowFolder();
    void BackUp(bool onTheWayOfARestore);
    // The chosen list entry; null, after the refusal was shown, when none is chosen.
    QListWidgetItem *ChosenEntry(const QString &refusal);
    // Puts the file in place as the program's database, tells the user and ends the program;
    // a failure is shown and the window stays.
    void RestoreFrom(const QString &path);
};
