#include "PeopleWindowsFixture.h"

#include "platform/crypto/PasswordHash.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/people/windows/frmPermissions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using TB = RecordEditorToolbar;

class frmPermissionsTest : public PeopleWindowsTest
{
protected:
    void SetUp() override
    {
        PeopleWindowsTest::SetUp();
        SetPasswordHashCost(PasswordHashCost::FastForTests);
        frmPermissions::glngNewUID = 0;
        gblnDefaultAdmin = false;
        exec(
            "INSERT INTO tblUsers (ID, Username, Password, Permission, Question, Answer) VALUES (2, 'ann', ?, 3, 2, ?)",
            {HashPassword("pw"), HashPassword("Elm")});
    }
    void TearDown() override
    {
        gblnDefaultAdmin = false;
        SetPasswordHashCost(PasswordHashCost::Interactive);
        PeopleWindowsTest::TearDown();
    }
    frmPermissions &openWith(qint64 id)
    {
        frmPermissions::glngNewUID = id;
        frmPermissions &w = frmPermissions::instance();
        w.Show();
        return w;
    }
    static void fill(frmPermissions &w, const QString &user, const QString &password, int level, int question,
                     const QString &answer)
    {
        w.txtUserDet(0)->setText(user);
        w.txtUserDet(1)->setText(password);
        w.lstPermissions->setCurrentRow(level);
        w.cmbQuestions->setCurrentIndex(question);
        w.txtUserDet(2)->setText(answer);
    }
    QVariant column(const QString &name, qint64 id)
    {
        return scalar(QStringLiteral("SELECT %1 FROM tblUsers WHERE ID = %2").arg(name).arg(id));
    }
    QString rows()
    {
        return scalar("SELECT group_concat(ID || Username || Permission || Question) FROM tblUsers").toString();
    }
};

} // namespace

TEST_F(frmPermissionsTest, OpensEmptyAndShowsAnAccountWithoutItsSecrets)
{
    frmPermissions &w = openWith(0);
    EXPECT_EQ(flags(*w.Toolbar), "N----");
    EXPECT_FALSE(w.txtUserDet(0)->isEnabled());
    EXPECT_EQ(w.lstPermissions->currentRow(), -1);
    EXPECT_EQ(w.cmbQuestions->currentIndex(), -1);
    const QStringList pictures{"1Search.gif", "New.gif", "Edit0.gif", "Save0.gif", "Deactivate0.gif", "Cancel0.gif"};
    for (int i = 0; i < TB::ButtonCount; ++i)
        EXPECT_EQ(w.Toolbar->PictureName(i), pictures.at(i)) << i;
    EXPECT_EQ(w.txtUserDet(1)->echoMode(), QLineEdit::Password);

    SetScheduleWindow(QStringLiteral("frmPermissionFind"), [](const ScheduleLink &) -> Form * {
        frmPermissions::glngNewUID = 2;
        return nullptr;
    });
    press(*w.Toolbar, TB::Find);
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Deactivate.gif");
    EXPECT_EQ(w.txtGSName->text(), "ann");
    EXPECT_EQ(w.txtUserDet(0)->text(), "ann");
    EXPECT_EQ(w.txtUserDet(1)->text(), "");
    EXPECT_EQ(w.txtUserDet(2)->text(), "");
    EXPECT_EQ(w.lstPermissions->currentItem()->text(), "Edit");
    EXPECT_EQ(w.cmbQuestions->currentText(), "Childhood Street");
    // A new account starts with the level and question shown before.
    press(*w.Toolbar, TB::New);
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C");
    EXPECT_EQ(w.txtUserDet(0)->text(), "");
    EXPECT_EQ(w.lstPermissions->currentRow(), 2);
    EXPECT_EQ(w.cmbQuestions->currentIndex(), 1);
    // A search that picks nothing leaves the heading empty.
    SetScheduleWindow(QStringLiteral("frmPermissionFind"), [](const ScheduleLink &) -> Form * { return nullptr; });
    press(*w.Toolbar, TB::Find);
    EXPECT_EQ(w.txtGSName->text(), "");
}

TEST_F(frmPermissionsTest, NewAccountIsCheckedThenStoredWithItsSecretsHashed)
{
    exec("UPDATE tblUsers SET Password = ? WHERE ID = 1", {HashPassword("changed")});
    frmPermissions &w = openWith(0);
    press(*w.Toolbar, TB::New);
    {
        MsgBoxScript script;
        script.expect("You must enter the UserName.", vbOK)
            .expect("You must enter the Password.", vbOK)
            .expect("You must select the Permission.", vbOK)
            .expect("You must select a secret Questions.", vbOK)
            .expect("You must enter a secret Answer.", vbOK);
        press(*w.Toolbar, TB::Save);
        for (const auto &box : script.shown())
            EXPECT_EQ(box.buttons, vbCritical);
        // A typed question is no pick.
        fill(w, "Smith", "s3cret", 3, 0, "Rex");
        w.cmbQuestions->setEditText("My own question");
        script.expect("You must select a secret Questions.", vbOK);
        press(*w.Toolbar, TB::Save);
    }
    EXPECT_EQ(rows(), "1Bravo11,2ann32");
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C");

    w.cmbQuestions->setCurrentIndex(0);
    {
        MsgBoxScript script;
        script.expect("Please remember your user name & password.", vbOK);
        press(*w.Toolbar, TB::Save);
        EXPECT_EQ(script.shown().at(0).buttons, vbExclamation);
    }
    const qint64 id = frmPermissions::glngNewUID;
    EXPECT_EQ(column("Username || Permission || Question", id).toString(), "Smith41");
    const QString stored = column("Password", id).toString();
    EXPECT_NE(stored, "s3cret");
    EXPECT_TRUE(VerifyPassword(stored, "s3cret"));
    EXPECT_FALSE(VerifyPassword(stored, "S3cret"));
    EXPECT_TRUE(VerifyPassword(column("Answer", id).toString(), "Rex"));
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Deactivate.gif");
    EXPECT_EQ(w.txtUserDet(1)->text(), "");
    EXPECT_FALSE(gblnDefaultAdmin);

    // Two accounts may share a user name; "Bravo" as both name and password is the default account.
    press(*w.Toolbar, TB::New);
    fill(w, "Bravo", "Bravo", 1, 2, "x");
    MsgBoxScript script;
    script.expect("Please remember your user name & password.", vbOK);
    press(*w.Toolbar, TB::Save);
    EXPECT_TRUE(gblnDefaultAdmin);
    EXPECT_EQ(scalar("SELECT Count(*) FROM tblUsers WHERE Username = 'Bravo'").toInt(), 2);
}

TEST_F(frmPermissionsTest, PrimaryAdministratorKeepsItsLevelAndAnEmptyPasswordKeepsTheStoredOne)
{
    gblnDefaultAdmin = true;
    frmPermissions &w = openWith(1);
    const QString hash = column("Password", 1).toString();
    press(*w.Toolbar, TB::Edit);
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C");
    w.lstPermissions->setCurrentRow(2);
    {
        MsgBoxScript script;
        script.expect("You cant change the primary administrators permission.", vbOK);
        press(*w.Toolbar, TB::Save);
        EXPECT_EQ(script.shown().at(0).buttons, vbExclamation);
    }
    EXPECT_EQ(w.lstPermissions->currentRow(), 0);
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C");
    EXPECT_EQ(rows(), "1Bravo11,2ann32");
    // Renamed with the password box left empty: the stored password stays.
    w.txtUserDet(0)->setText("Boss");
    {
        MsgBoxScript script;
        script.expect("Please remember your user name & password.", vbOK);
        press(*w.Toolbar, TB::Save);
    }
    EXPECT_EQ(column("Username || Permission", 1).toString(), "Boss1");
    EXPECT_EQ(column("Password", 1).toString(), hash);
    EXPECT_FALSE(gblnDefaultAdmin);
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    // A typed password replaces it.
    press(*w.Toolbar, TB::Edit);
    w.txtUserDet(1)->setText("n3w");
    MsgBoxScript script;
    script.expect("Please remember", vbOK);
    press(*w.Toolbar, TB::Save);
    EXPECT_TRUE(VerifyPassword(column("Password", 1).toString(), "n3w"));
    script.expect("You cant delete the primary administrator.", vbOK);
    press(*w.Toolbar, TB::Fourth);
    EXPECT_EQ(scalar("SELECT Count(*) FROM tblUsers WHERE ID = 1").toInt(), 1);
}

TEST_F(frmPermissionsTest, DeletingAsksAndLeavesNothingToSaveIntoAGoneRow)
{
    frmPermissions &w = openWith(2);
    {
        MsgBoxScript script;
        script.expect("Are you sure you want to delete this User?", vbNo);
        press(*w.Toolbar, TB::Fourth);
        EXPECT_EQ(script.shown().at(0).buttons, vbYesNo | vbQuestion | vbDefaultButton2);
    }
    EXPECT_EQ(rows(), "1Bravo11,2ann32");
    EXPECT_EQ(w.txtUserDet(0)->text(), "");
    EXPECT_FALSE(w.Toolbar->Flag(TB::Fourth));
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Deactivate0.gif");

    // Deleted from the edit state: the window is empty and Save cannot be used.
    w.ShowUser(2);
    press(*w.Toolbar, TB::Edit);
    {
        MsgBoxScript script;
        script.expect("Are you sure you want to delete this User?", vbYes);
        w.DeleteUser();
    }
    EXPECT_EQ(rows(), "1Bravo11");
    EXPECT_EQ(frmPermissions::glngNewUID, 0);
    EXPECT_EQ(flags(*w.Toolbar), "N----");
    EXPECT_EQ(w.txtUserDet(0)->text(), "");
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(rows(), "1Bravo11");
}

TEST_F(frmPermissionsTest, MainWindowOpensTheAccountsForAdministratorsOnly)
{
    frmMain &main = open();
    gblnNoHelpfulPrompts = true;
    {
        MsgBoxScript script;
        script.onModal("frmAuthorise", [](Form &f) {
            f.findChild<QLineEdit *>("txtUserName")->setText("ann");
            f.findChild<QLineEdit *>("txtPassword")->setText("pw");
            f.findChild<QPushButton *>("cmdOK")->click();
        });
        gblnNoHelpfulPrompts = false;
        script.expect("You have not set any permissions yet", vbOK);
        script.expect("Only administrators have permission to add, edit & delete permissions.", vbOK);
        main.mnuPermissions_Click();
        EXPECT_EQ(script.modalsShown(), QStringList{"frmAuthorise"});
    }
    gblnNoHelpfulPrompts = true;
    MsgBoxScript script;
    script.onModal("frmAuthorise", [](Form &f) {
        f.findChild<QLineEdit *>("txtUserName")->setText("Bravo");
        f.findChild<QLineEdit *>("txtPassword")->setText("Bravo");
        f.findChild<QPushButton *>("cmdOK")->click();
    });
    script.onModal("frmPermissions", [](Form &f) { f.Hide(); });
    main.mnuPermissions_Click();
    EXPECT_EQ(script.modalsShown(), QStringList({"frmAuthorise", "frmPermissions"}));
    EXPECT_FALSE(frmPermissions::exists());
}
