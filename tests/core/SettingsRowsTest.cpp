#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/SettingsRows.h"

namespace {

class SettingsRowsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
    }
    Connection m_db;
};

} // namespace

TEST_F(SettingsRowsTest, PositionsFollowTheIdOrderNotTheOrderOfInsertion)
{
    ASSERT_TRUE(m_db.Execute("DELETE FROM tblSettings"));
    ASSERT_TRUE(m_db.Execute("INSERT INTO tblSettings (ID, Settings) VALUES (9, 'c'), (2, 'a'), (5, NULL)"));
    const auto rows = SettingsRows::All(m_db);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->at(0).ID, 2);
    EXPECT_EQ(SettingsRows::ValueAt(*rows, 1).toString(), "a");
    EXPECT_TRUE(SettingsRows::ValueAt(*rows, 2).isNull()); // a row without a value
    EXPECT_EQ(SettingsRows::ValueAt(*rows, 3).toString(), "c");
    for (int outside : {0, -1, 4})
        EXPECT_TRUE(SettingsRows::ValueAt(*rows, outside).isNull()) << outside;
}

TEST_F(SettingsRowsTest, TheTemplatesNineteenRowsReadByPositionAndById)
{
    const auto rows = SettingsRows::All(m_db);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 19);
    EXPECT_EQ(SettingsRows::ValueAt(*rows, 15).toString(), "a"); // the skin row...
    EXPECT_EQ(SettingsRows::ValueOf(m_db, 16)->toString(), "a"); // ...is the row with ID 16
    EXPECT_FALSE(SettingsRows::ValueOf(m_db, 4).has_value());    // no row has ID 4

    EXPECT_TRUE(SettingsRows::Store(m_db, 16, "f"));
    EXPECT_EQ(SettingsRows::ValueOf(m_db, 16)->toString(), "f");
    EXPECT_FALSE(SettingsRows::Store(m_db, 4, "x"));
    EXPECT_EQ(SettingsRows::All(m_db)->size(), 19); // nothing added
}

TEST_F(SettingsRowsTest, ATableThatCannotBeReadGivesNoRows)
{
    ASSERT_TRUE(m_db.Execute("DROP TABLE tblSettings"));
    EXPECT_FALSE(SettingsRows::All(m_db).has_value());
    EXPECT_FALSE(m_db.LastError().isEmpty());
    EXPECT_FALSE(SettingsRows::ValueOf(m_db, 16).has_value());
    EXPECT_FALSE(SettingsRows::Store(m_db, 16, "a"));
}

TEST_F(SettingsRowsTest, TheGeneralRowsLeaveOutRowsFourToSixAndAreStoredAllOrNone)
{
    const auto rows = SettingsRows::General(m_db);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 16);
    EXPECT_EQ(rows->at(2).ID, 3);
    EXPECT_EQ(rows->at(3).ID, 8); // row 7

    EXPECT_TRUE(SettingsRows::StoreAll(m_db, {{1, "6"}, {16, "c"}}));
    EXPECT_EQ(SettingsRows::ValueOf(m_db, 1)->toString(), "6");
    EXPECT_EQ(SettingsRows::ValueOf(m_db, 16)->toString(), "c");

    EXPECT_FALSE(SettingsRows::StoreAll(m_db, {{1, "9"}, {4, "x"}})) << "no row has ID 4";
    EXPECT_FALSE(m_db.LastError().isEmpty());
    EXPECT_EQ(SettingsRows::ValueOf(m_db, 1)->toString(), "6") << "the first write was rolled back";
}
