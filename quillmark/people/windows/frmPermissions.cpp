#include "quillmark/people/windows/frmPermissions.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/components/RecordFields.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/core/UserAccounts.h"
#include "quillmark/components/WindowSkin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using TB = RecordEditorToolbar;

// "*" for each character of a password box.
const QString kPasswordLook = QStringLiteral("QLineEdit { lineedit-password-character: 42; }");

} // namespace

frmPermissions::frmPermissions()
{
    setObjectName(QStringLiteral("frmPermissions"));
    setCaption(QStringLiteral("Permissions"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    Toolbar = new RecordEditorToolbar(*this);
    Toolbar->FourthCaption = QStringLiteral("Delete");
    Toolbar->setAction(TB::New, [this] { NewRecord(); });
    Toolbar->setAction(TB::Edit, [this] { EditRecord(); });
    Toolbar->setAction(TB::Save, [this] { SaveRecord(); });
    Toolbar->setAction(TB::Fourth, [this] { DeleteUser(); });
    Toolbar->setAction(TB::Cancel, [this] { CancelEdit(); });
    Toolbar->setAction(TB::Find, [this] { FindUser(); });
    ImaCalBg = PlaceControl(new QLabel(this), QStringLiteral("ImaCalBg"), 0, 930, 105, 2640);
    ImaCalBg->setScaledContents(true);
    ImaCalBg->setProperty("IsImage", true);

    lblSelected = PlaceControl(new QLabel(QStringLiteral("Selected User:"), this), QStringLiteral("lblSelected"), 1200,
                               1095, 1560, 300);
    lblSelected->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtGSName = PlaceControl(new QLineEdit(this), QStringLiteral("txtGSName"), 2880, 1020, 4335, 420);
    MakeRecordHeading(*txtGSName);

    fraPermissions = PlaceControl(new QGroupBox(QStringLiteral("Permissions"), this), QStringLiteral("fraPermissions"),
                                  240, 1560, 8340, 1875);
    const struct
    {
        int index;
        const char *caption;
        int left, top;
    } labels[] = {{4, "Username", 180, 270},
                  {2, "Password", 180, 960},
                  {1, "Secret Question", 2940, 270},
                  {0, "Answer", 2940, 960},
                  {3, "Permission", 5700, 270}};
    for (const auto &l : labels) {
        auto *label = new QLabel(QString::fromLatin1(l.caption), fraPermissions);
        lbl.add(l.index, label);
        setTwipsGeometry(label, l.left, l.top, 2400, 240);
    }
    const struct
    {
        const char *tag;
        int left, top;
    } boxes[] = {{"UserName", 180, 510}, {"Password", 180, 1200}, {"Answer", 2940, 1200}};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(fraPermissions);
        txtUserDet.add(i, box);
        setTwipsGeometry(box, boxes[i].left, boxes[i].top, 2580, 330);
        box->setProperty("Tag", QString::fromLatin1(boxes[i].tag));
        box->setMaxLength(49);
        SelectAllOnFocus(*box);
    }
    txtUserDet(1)->setEchoMode(QLineEdit::Password);
    txtUserDet(1)->setStyleSheet(kPasswordLook);
    cmbQuestions = PlaceControl(new QComboBox(fraPermissions), QStringLiteral("cmbQuestions"), 2940, 510, 2580, 330);
    cmbQuestions->setEditable(true);
    cmbQuestions->setInsertPolicy(QComboBox::NoInsert);
    cmbQuestions->addItems(
        {QStringLiteral("First Pets Name"), QStringLiteral("Childhood Street"), QStringLiteral("Mothers Maiden Name")});
    cmbQuestions->setCurrentIndex(-1);
    lstPermissions =
        PlaceControl(new QListWidget(fraPermissions), QStringLiteral("lstPermissions"), 5700, 510, 2460, 1020);
    lstPermissions->addItems({QStringLiteral("Administrator"), QStringLiteral("Edit & View Reports"),
                              QStringLiteral("Edit"), QStringLiteral("View")});
    lstPermissions->setCurrentRow(-1);

    setWidth(8820);
    setHeight(3570);
}

bool frmPermissions::IsAddingNew() const
{
    return Toolbar->IsAddingNew();
}

void frmPermissions::ResetMenu()
{
    Toolbar->ResetMenu();
}

void frmPermissions::Form_Load()
{
    SetSkin(*this);
    Toolbar->Prefix = QStringLiteral("De");
    Toolbar->LoadPicture(TB::Find, QStringLiteral("1Search.gif"));
    Toolbar->LoadPicture(TB::New, QStringLiteral("New.gif"));
    Toolbar->LoadPicture(TB::Edit, QStringLiteral("Edit.gif"));
    Toolbar->LoadPicture(TB::Save, QStringLiteral("Save0.gif"));
    Toolbar->LoadPicture(TB::Fourth, QStringLiteral("Deactivate0.gif"));
    Toolbar->LoadPicture(TB::Cancel, QStringLiteral("Cancel0.gif"));
    CancelEdit();
    Toolbar->setFlagOnly(TB::New, true);
    Toolbar->setFlagOnly(TB::Save, false);
    Toolbar->setFlagOnly(TB::Cancel, false);
}

void frmPermissions::Form_Activate()
{
    Toolbar->setFlag(TB::Fourth, false);
    Toolbar->setFlag(TB::Edit, false);
    if (glngNewUID > 0) {
        Toolbar->setFlag(TB::New, true);
        Toolbar->setFlag(TB::Edit, true);
        Toolbar->setFlag(TB::Save, false);
        Toolbar->setFlag(TB::Cancel, false);
        ShowUser(glngNewUID);
    }
    EnableFields(false);
}

void frmPermissions::ShowUser(qint64 lngID)
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const auto account = UserAccounts::AccountOf(*cn, lngID);
    cn->Close();
    if (!account)
        return;
    // The boxes start empty: the password and the answer are never read back.
    ClearFields();
    txtUserDet(0)->setText(account->UserName);
    cmbQuestions->setCurrentIndex(
        account->Question >= 1 && account->Question <= cmbQuestions->count() ? account->Question - 1 : -1);
    lstPermissions->setCurrentRow(
        account->Permission >= 1 && account->Permission <= lstPermissions->count() ? account->Permission - 1 : -1);
    txtGSName->setText(account->UserName);
    Toolbar->setFlag(TB::New, true);
    Toolbar->setFlag(TB::Edit, true);
    Toolbar->setFlag(TB::Fourth, true);
}

void frmPermissions::FindUser()
{
    glngNewUID = 0;
    // The user search, shown modally, writes the picked ID into glngNewUID.
    ScheduleLink link;
    link.owner = this;
    link.request.ClientForm = QStringLiteral("frmPermissions");
    OpenScheduleWindow(QStringLiteral("frmPermissionFind"), link);
    if (glngNewUID > 0)
        ShowUser(glngNewUID);
    else
        txtGSName->clear();
}

void frmPermissions::NewRecord()
{
    ClearFields();
    EnableFields(true);
    Toolbar->setFlag(TB::Edit, false);
    Toolbar->setFlag(TB::Save, true);
    Toolbar->setFlag(TB::Fourth, false);
    Toolbar->setFlag(TB::Cancel, true);
    txtUserDet(0)->setFocus();
}

void frmPermissions::EditRecord()
{
    EnableFields(true);
    Toolbar->setFlag(TB::Save, true);
    Toolbar->setFlag(TB::Cancel, true);
    Toolbar->setFlag(TB::New, false);
}

void frmPermissions::CancelEdit()
{
    if (Toolbar->Flag(TB::New)) {
        ClearFields();
        Toolbar->setFlag(TB::Edit, false);
    } else if (glngNewUID > 0) {
        ShowUser(glngNewUID);
        Toolbar->setFlag(TB::Edit, true);
    }
    EnableFields(false);
    Toolbar->setFlag(TB::Save, false);
    Toolbar->setFlag(TB::Cancel, false);
    Toolbar->setFlag(TB::New, true);
}

int frmPermissions::PickedQuestion() const
{
    const int position = cmbQuestions->currentIndex();
    if (position < 0 || cmbQuestions->currentText() != cmbQuestions->itemText(position))
        return -1;
    return position;
}

bool frmPermissions::ValidateFields(bool adding)
{
    bool valid = true;
    if (txtUserDet(0)->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the UserName."), vbCritical);
        valid = false;
    }
    // Editing an account, an empty password box keeps the stored password.
    if (adding && txtUserDet(1)->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter the Password."), vbCritical);
        valid = false;
    }
    if (lstPermissions->currentRow() < 0 || !lstPermissions->currentItem()->isSelected()) {
        MsgBox(QStringLiteral("You must select the Permission."), vbCritical);
        valid = false;
    }
    if (PickedQuestion() < 0) {
        MsgBox(QStringLiteral("You must select a secret Questions."), vbCritical);
        valid = false;
    }
    if (adding && txtUserDet(2)->text().isEmpty()) {
        MsgBox(QStringLiteral("You must enter a secret Answer."), vbCritical);
        return false;
    }
    return valid;
}

void frmPermissions::SaveRecord()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    const bool adding = IsAddingNew();
    if (!ValidateFields(adding))
        return;
    UserAccounts::Account account{glngNewUID, txtUserDet(0)->text(), lstPermissions->currentRow() + 1,
                                  PickedQuestion() + 1};
    if (adding) {
        const auto id = UserAccounts::Add(*cn, account, txtUserDet(1)->text(), txtUserDet(2)->text());
        cn->Close();
        if (!id) {
            MsgBox(QStringLiteral("The user could not be saved. Please try again."), vbExclamation);
            return;
        }
        glngNewUID = *id;
        ShowUser(glngNewUID);
    } else {
        if (glngNewUID == 1 && lstPermissions->currentRow() != 0) {
            lstPermissions->setCurrentRow(0);
            MsgBox(QStringLiteral("You cant change the primary administrators permission."), vbExclamation);
            return;
        }
        const bool saved = UserAccounts::Update(*cn, account, txtUserDet(1)->text(), txtUserDet(2)->text());
        cn->Close();
        if (!saved) {
            MsgBox(QStringLiteral("The user could not be saved. Please try again."), vbExclamation);
            return;
        }
        // The typed secrets are not kept on screen once stored.
        txtUserDet(1)->clear();
        txtUserDet(2)->clear();
        txtGSName->setText(account.UserName);
    }
    Toolbar->setFlag(TB::Save, false);
    Toolbar->setFlag(TB::Cancel, false);
    Toolbar->setFlag(TB::New, true);
    Toolbar->setFlag(TB::Edit, true);
    EnableFields(false);
    MsgBox(QStringLiteral("Please remember your user name & password."), vbExclamation);
    cn = OpenProgramDb();
    if (!cn)
        return;
    gblnDefaultAdmin = UserAccounts::DefaultAdminExists(*cn);
    cn->Close();
}

void frmPermissions::DeleteUser()
{
    if (glngNewUID == 1) {
        MsgBox(QStringLiteral("You cant delete the primary administrator."), vbExclamation);
        return;
    }
    const bool yes =
        MsgBox(QStringLiteral("Are you sure you want to delete this User?"), vbYesNo | vbQuestion | vbDefaultButton2)
        == vbYes;
    if (yes) {
        ProgramDb cn = OpenProgramDb();
        if (!cn)
            return;
        const bool deleted = UserAccounts::Delete(*cn, glngNewUID);
        cn->Close();
        if (!deleted) {
            Toolbar->setFlag(TB::Fourth, false);
            return;
        }
        glngNewUID = 0;
        // The account is gone: the window is empty, whatever state it was in, so no save can
        // update a row that no longer exists.
        Toolbar->setFlagOnly(TB::New, true);
    }
    Form_Load();
    Toolbar->setFlag(TB::Fourth, false);
}

void frmPermissions::EnableFields(bool on)
{
    for (int i = 0; i < 3; ++i)
        txtUserDet(i)->setEnabled(on);
    lstPermissions->setEnabled(on);
    cmbQuestions->setEnabled(on);
    ShowCaptionsEnabled(lbl, on);
}

void frmPermissions::ClearFields()
{
    for (int i = 0; i < 3; ++i)
        txtUserDet(i)->clear();
    txtGSName->clear();
}

void frmPermissions::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    glngNewUID = 0;
}
