#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class RecordEditorToolbar;

// "Permissions": the program's user accounts (tblUsers), one at a time: user name, password,
// permission level and secret question with its answer. Its toolbar finds, adds, edits, saves and
// deletes accounts. Passwords and answers are stored hashed and never shown: a box left empty on
// saving an edit keeps the stored one. The primary administrator (ID 1) cannot be deleted and stays
// an administrator. The main window opens it after the authorisation window has confirmed an
// administrator, and unloads it afterwards.
class frmPermissions : public PredeclaredForm<frmPermissions>
{
    Q_OBJECT

public:
    frmPermissions();

    RecordEditorToolbar *Toolbar;
    QLabel *ImaCalBg;
    QLabel *lblSelected;
    QLineEdit *txtGSName;
    QGroupBox *fraPermissions;
    ControlArray<QLineEdit> txtUserDet{QStringLiteral("txtUserDet")}; // Tags UserName, Password, Answer
    ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    QComboBox *cmbQuestions;
    QListWidget *lstPermissions;

    // The shown account, 0 for none. The user search writes its pick here.
    static inline qint64 glngNewUID = 0;

    void ShowUser(qint64 lngID);
    void ResetMenu();
    bool IsAddingNew() const;

    // The toolbar's actions.
    void FindUser();
    void NewRecord();
    void EditRecord();
    void SaveRecord();
    void DeleteUser();
    void CancelEdit();

    void Form_Load() override;

protected:
    void Form_Activate() override;
    void Form_Unload(int &cancel) override;

private:
    bool ValidateFields(bool adding);
    void EnableFields(bool on);
    void ClearFields();
    // The picked position of the question box; -1 when nothing is picked (a typed text is none).
    int PickedQuestion() const;
};
