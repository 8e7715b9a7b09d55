#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/UserAccounts.h"

namespace {

class UserAccountsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
        SetPasswordHashCost(PasswordHashCost::FastForTests);
    }
    void TearDown() override
    {
        SetPasswordHashCost(PasswordHashCost::Interactive);
        ProgramFolderTest::TearDown();
    }
    Connection m_db;
};

} // namespace

TEST_F(UserAccountsTest, NamesIgnoreCaseAndPasswordsMatchExactly)
{
    EXPECT_EQ(UserAccounts::PermissionFor(m_db, "bravo", "Bravo"), 1);
    EXPECT_FALSE(UserAccounts::PermissionFor(m_db, "Bravo", "bravo").has_value());
    EXPECT_FALSE(UserAccounts::PermissionFor(m_db, "Bravo", "").has_value());
    EXPECT_TRUE(UserAccounts::DefaultAdminExists(m_db));

    ASSERT_TRUE(m_db.Execute("UPDATE tblUsers SET Password = ? WHERE ID = 1", {HashPassword("n3w")}));
    EXPECT_FALSE(UserAccounts::DefaultAdminExists(m_db));
    EXPECT_EQ(UserAccounts::PermissionFor(m_db, "BRAVO", "n3w"), 1);
}

TEST_F(UserAccountsTest, DefaultAdministratorComesFromTheSettings)
{
    ASSERT_TRUE(SaveSetting("Tovani", "DefaultAdminPassword", "0", "other"));
    EXPECT_FALSE(UserAccounts::DefaultAdminExists(m_db));
}

TEST_F(UserAccountsTest, SecretAnswersMatchExactlyForTheirQuestion)
{
    ASSERT_TRUE(m_db.Execute("INSERT INTO tblUsers (Username, Password, Permission, Question, Answer) VALUES "
                             "('ann', ?, 3, 2, ?)",
                             {HashPassword("pw"), HashPassword("Elm Street")}));
    const qint64 ann = m_db.ScalarValue("SELECT ID FROM tblUsers WHERE Username = 'ann'").toLongLong();
    EXPECT_EQ(UserAccounts::AccountForSecretAnswer(m_db, 2, "Elm Street"), ann);
    EXPECT_FALSE(UserAccounts::AccountForSecretAnswer(m_db, 1, "Elm Street").has_value());
    EXPECT_FALSE(UserAccounts::AccountForSecretAnswer(m_db, 2, "elm street").has_value());
    EXPECT_FALSE(UserAccounts::AccountForSecretAnswer(m_db, 0, "").has_value());
}

TEST_F(UserAccountsTest, NamesAndNewPasswordsOfAnAccount)
{
    EXPECT_EQ(UserAccounts::UserName(m_db, 1), "Bravo");
    EXPECT_EQ(UserAccounts::UserName(m_db, 99), "");

    ASSERT_TRUE(UserAccounts::SetPassword(m_db, 1, "fresh"));
    EXPECT_EQ(UserAccounts::PermissionFor(m_db, "Bravo", "fresh"), 1);
    EXPECT_FALSE(UserAccounts::PermissionFor(m_db, "Bravo", "Bravo").has_value());
    EXPECT_NE(m_db.ScalarValue("SELECT Password FROM tblUsers WHERE ID = 1").toString(), "fresh"); // stored hashed
    EXPECT_FALSE(UserAccounts::SetPassword(m_db, 99, "other"));
}
