#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/windows/frmAuthorise.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

class frmAuthoriseTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetPasswordHashCost(PasswordHashCost::FastForTests);
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        ASSERT_FALSE(gstrConnString.isEmpty());
        gblnNoHelpfulPrompts = true;
        ASSERT_TRUE(m_db.Open(gstrConnString));
        ASSERT_TRUE(m_db.Execute("INSERT INTO tblUsers (Username, Password, Permission, Question, Answer) VALUES "
                                 "('Reports', ?, 2, 1, ?), ('ann', ?, 3, 2, ?)",
                                 {HashPassword("Pw2"), HashPassword("Rex"), HashPassword("pw"), HashPassword("Elm Street")}));
    }
    void TearDown() override
    {
        m_db.Close();
        ResetProgramVariables();
        SetPasswordHashCost(PasswordHashCost::Interactive);
        ProgramFolderTest::TearDown();
    }

    // One use of the window as a caller makes it: Permission 0, modal show, then unload.
    static void Use(MsgBoxScript &script, std::function<void(frmAuthorise &)> drive)
    {
        script.onModal("frmAuthorise", [drive](Form &w) { drive(static_cast<frmAuthorise &>(w)); });
        frmAuthorise::Permission = 0;
        frmAuthorise::instance().ShowModal();
    }
    static void Login(frmAuthorise &w, const QString &user, const QString &password)
    {
        w.findChild<QLineEdit *>("txtUserName")->setText(user);
        w.findChild<QLineEdit *>("txtPassword")->setText(password);
        w.findChild<QPushButton *>("cmdOK")->click();
    }

    Connection m_db;
};

} // namespace

TEST_F(frmAuthoriseTest, EndingsGiveLoginSucceededAndPermission)
{
    struct Case
    {
        const char *what;
        std::function<void(frmAuthorise &)> drive;
        const char *message; // expected message box, or nullptr
        bool succeeded;
        int permission;
    } cases[] = {
        {"administrator", [](frmAuthorise &w) { Login(w, "Bravo", "Bravo"); }, nullptr, true, 1},
        {"user name in other case", [](frmAuthorise &w) { Login(w, "bRAVO", "Bravo"); }, nullptr, true, 1},
        {"level 2", [](frmAuthorise &w) { Login(w, "reports", "Pw2"); }, nullptr, true, 2},
        {"password in other case",
         [](frmAuthorise &w) {
             Login(w, "Bravo", "bravo");
             EXPECT_TRUE(w.isVisible());
             w.findChild<QPushButton *>("cmdCancel")->click();
         },
         "Invalid Password, try again!", false, 0},
        {"wrong password then right",
         [](frmAuthorise &w) {
             Login(w, "ann", "p w");
             EXPECT_EQ(w.findChild<QLineEdit *>("txtPassword")->selectedText(), "p w");
             Login(w, "ann", "pw");
         },
         "Invalid Password, try again!", true, 3},
        {"cancel", [](frmAuthorise &w) { w.findChild<QPushButton *>("cmdCancel")->click(); }, nullptr, false, 0},
        {"close box after a wrong try",
         [](frmAuthorise &w) {
             Login(w, "Nobody", "x'; --");
             w.close();
         },
         "Invalid Password, try again!", false, 0},
    };
    for (const Case &c : cases) {
        MsgBoxScript script;
        if (c.message)
            script.expect(c.message, vbOK);
        Use(script, c.drive);
        EXPECT_EQ(frmAuthorise::LoginSucceeded, c.succeeded) << c.what;
        EXPECT_EQ(frmAuthorise::Permission, c.permission) << c.what;
        if (c.message) {
            ASSERT_FALSE(script.shown().isEmpty()) << c.what;
            EXPECT_EQ(script.shown().first().title, "Login") << c.what;
        }
        frmAuthorise::instance().Unload();
        EXPECT_FALSE(frmAuthorise::LoginSucceeded) << c.what;
        EXPECT_EQ(frmAuthorise::Permission, 0) << c.what;
    }
}

TEST_F(frmAuthoriseTest, CloseBoxAfterAnEarlierSuccessReturnsNothing)
{
    MsgBoxScript script;
    Use(script, [](frmAuthorise &w) { Login(w, "Bravo", "Bravo"); });
    ASSERT_TRUE(frmAuthorise::LoginSucceeded);
    // A caller that skips the reset and the unload: the close box still leaves nothing behind.
    script.onModal("frmAuthorise", [](Form &w) { w.close(); });
    frmAuthorise::instance().ShowModal();
    EXPECT_FALSE(frmAuthorise::LoginSucceeded);
    EXPECT_EQ(frmAuthorise::Permission, 0);
}

TEST_F(frmAuthoriseTest, DefaultAdministratorWarningOnlyWhilePromptsAreOn)
{
    const auto cancel = [](frmAuthorise &w) { w.findChild<QPushButton *>("cmdCancel")->click(); };
    {
        gblnNoHelpfulPrompts = false;
        MsgBoxScript script;
        script.expect("You have not set any permissions yet and are currently using.", vbOK);
        Use(script, cancel);
        frmAuthorise::instance().Unload();
        EXPECT_TRUE(gblnDefaultAdmin);
        ASSERT_EQ(script.shown().size(), 1);
        const QString prompt = script.shown().first().prompt;
        EXPECT_TRUE(prompt.contains("To do this, \r\n1. Click the Window Menu \r\n2. Select Permissions \r\n3. Click Search \r\n"));
        EXPECT_FALSE(prompt.contains("Bravo"));
        EXPECT_EQ(script.shown().first().buttons, vbInformation);
    }
    {
        gblnNoHelpfulPrompts = true;
        gblnDefaultAdmin = false;
        MsgBoxScript script;
        Use(script, cancel);
        frmAuthorise::instance().Unload();
        EXPECT_TRUE(gblnDefaultAdmin);
    }
    {
        gblnNoHelpfulPrompts = false;
        ASSERT_TRUE(m_db.Execute("UPDATE tblUsers SET Password = ? WHERE ID = 1", {HashPassword("changed")}));
        MsgBoxScript script;
        Use(script, cancel);
        frmAuthorise::instance().Unload();
        EXPECT_FALSE(gblnDefaultAdmin);
    }
}

TEST_F(frmAuthoriseTest, SecretAnswerNamesTheAccountAndSetsANewPassword)
{
    MsgBoxScript script;
    script.expect("No Username or Password found with that secret question.", vbOK)
        .expect("No Username or Password found with that secret question.", vbOK)
        .expect("Username:ann\r\n\r\n", vbOK)
        .expect("The two passwords typed are not the same.", vbOK)
        .expect("The new password has been saved.", vbOK);
    Use(script, [](frmAuthorise &w) {
        auto *questions = w.findChild<QComboBox *>("cmbQuestions");
        auto *answer = w.findChild<QLineEdit *>("txtAnswer");
        auto *tell = w.findChild<QPushButton *>("cmdTell");
        w.findChild<QPushButton *>("cmdForgot")->click();
        EXPECT_EQ(w.Height(), frmAuthorise::ExpandedHeight);
        EXPECT_EQ(questions->currentIndex(), 0);

        answer->setText("Elm Street"); // the answer of another question
        tell->click();
        questions->setCurrentIndex(1);
        questions->setEditText("Childhood");  // typed, not picked: no question
        tell->click();
        questions->setCurrentIndex(1);
        tell->click();
        EXPECT_FALSE(frmAuthorise::LoginSucceeded);
        EXPECT_FALSE(w.findChild<QLineEdit *>("txtNewPassword")->isHidden());

        w.findChild<QLineEdit *>("txtNewPassword")->setText("fresh");
        w.findChild<QLineEdit *>("txtConfirmPassword")->setText("Fresh");
        w.findChild<QPushButton *>("cmdSetPassword")->click();
        w.findChild<QLineEdit *>("txtNewPassword")->setText("fresh");
        w.findChild<QLineEdit *>("txtConfirmPassword")->setText("fresh");
        w.findChild<QPushButton *>("cmdSetPassword")->click();
        EXPECT_EQ(w.Height(), frmAuthorise::CollapsedHeight);
        EXPECT_FALSE(frmAuthorise::LoginSucceeded);
        w.findChild<QPushButton *>("cmdCancel")->click();
    });
    EXPECT_FALSE(frmAuthorise::LoginSucceeded);
    EXPECT_EQ(frmAuthorise::Permission, 0);
    const QString stored = m_db.ScalarValue("SELECT Password FROM tblUsers WHERE Username = 'ann'").toString();
    EXPECT_TRUE(VerifyPassword(stored, "fresh"));
    EXPECT_NE(stored, "fresh");
    frmAuthorise::instance().Unload();
}
