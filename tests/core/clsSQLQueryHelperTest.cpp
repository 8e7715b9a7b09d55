#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/core/clsSQLQueryHelper.h"

namespace {

class clsSQLQueryHelperTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        clsADOfuncts::setRetryWaitForTests([] {});
        ASSERT_TRUE(m_db.Open(gstrConnString));
    }
    void TearDown() override
    {
        clsADOfuncts::setRetryWaitForTests({});
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    int customers() { return m_db.ScalarValue("SELECT count(*) FROM tblCustomers").toInt(); }
    Connection m_db;
    clsSQLQueryHelper helper;
};

} // namespace

TEST(clsSQLQueryHelperRules, TitleWordsMapToSalutationCodes)
{
    const std::pair<const char *, int> cases[] = {
        {"Dr.", 6}, {"  DR  ", 6}, {"dr", 6}, {"Dr (M)", 6}, {"Dr (F)", 5}, {"Prof.", 8}, {"prof (f)", 7},
        {"Miss", 1}, {"Mr.", 2}, {"MRS", 3}, {"Ms", 4}, {"Sir", 1}, {"", 1},
    };
    for (const auto &[word, code] : cases)
        EXPECT_EQ(clsSQLQueryHelper::SalutationCode(word), code) << word;
}

TEST_F(clsSQLQueryHelperTest, InsertsOneRowWithTheValueRules)
{
    const QStringList names{"FirstName", "LastName", "DOB", "Title", "Phone", "Misc"};
    const QStringList values{"Sean", "O'Brien", "3/7/2006", "Dr.", "", "it's fine"};
    ASSERT_EQ(helper.INSERT(names, values, "tblCustomers", ""), 0);

    auto rs = m_db.OpenRecordset("SELECT * FROM tblCustomers WHERE FirstName = 'Sean'");
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->text("LastName"), "O'Brien"); // bound as it stands
    EXPECT_EQ(rs->text("DOB"), "2006-03-07");
    EXPECT_EQ(rs->value("Title").toInt(), 6);
    EXPECT_TRUE(rs->IsNull("Phone"));             // empty values leave their column out
    EXPECT_EQ(rs->value("Active").toInt(), 1);    // the table's default applies
    EXPECT_EQ(rs->text("Misc"), "it's fine");
}

TEST_F(clsSQLQueryHelperTest, DateOfBirthThatIsNoDateIsLeftOut)
{
    ASSERT_EQ(helper.INSERT({"FirstName", "DOB"}, {"Ann", "2/31/2020"}, "tblCustomers", ""), 0);
    auto rs = m_db.OpenRecordset("SELECT DOB FROM tblCustomers WHERE FirstName = 'Ann'");
    ASSERT_TRUE(rs && !rs->Eof()); // the row is still inserted
    EXPECT_TRUE(rs->IsNull("DOB"));
}

TEST_F(clsSQLQueryHelperTest, PriceColumnsTakeNumbersAndOthersAreRefused)
{
    ASSERT_EQ(helper.INSERT({"GSTitle", "GSPrice"}, {"Cut", "12.50"}, "tblGS", ""), 0);
    EXPECT_DOUBLE_EQ(m_db.ScalarValue("SELECT GSPrice FROM tblGS WHERE GSTitle = 'Cut'").toDouble(), 12.5);
    EXPECT_THROW(helper.INSERT({"GSTitle", "GSPrice"}, {"Dye", "cheap"}, "tblGS", ""), VbError);
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblGS WHERE GSTitle = 'Dye'").toInt(), 0);
}

// Only "Title" in that letter case takes the salutation rule; "title" is a plain value, which the
// number column refuses when it is a word.
TEST_F(clsSQLQueryHelperTest, LowerCaseTitleIsAPlainValue)
{
    ASSERT_EQ(helper.INSERT({"FirstName", "title"}, {"Bo", "3"}, "tblCustomers", ""), 0);
    EXPECT_EQ(m_db.ScalarValue("SELECT Title FROM tblCustomers WHERE FirstName = 'Bo'").toInt(), 3);
    const int before = customers();
    EXPECT_THROW(helper.INSERT({"FirstName", "title"}, {"Cy", "Mr"}, "tblCustomers", ""), VbError);
    EXPECT_THROW(helper.INSERT({"FirstName", "Title"}, {"Di", "1/1/2000"}, "tblCustomers", ""), VbError);
    EXPECT_EQ(customers(), before);
}

TEST_F(clsSQLQueryHelperTest, NamesFromOutsideMustBeTheDatabasesOwn)
{
    const int before = customers();
    EXPECT_THROW(helper.INSERT({"FirstName", "Nickname"}, {"Ed", "E"}, "tblCustomers", ""), VbError);
    EXPECT_THROW(helper.INSERT({"FirstName", "LastName) VALUES ('x','y'); DELETE FROM tblUsers; --"}, {"Ed", "E"},
                               "tblCustomers", ""),
                 VbError);
    EXPECT_THROW(helper.INSERT({"FirstName"}, {"Ed"}, "tblCustomers; DELETE FROM tblUsers", ""), VbError);
    EXPECT_EQ(customers(), before);
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblUsers").toInt(), 1);
}

TEST_F(clsSQLQueryHelperTest, ListsOfDifferentLengthOrWithoutValuesWriteNothing)
{
    const int before = customers();
    {
        MsgBoxScript script;
        script.expect("ColNames <> ColVals", vbOK);
        EXPECT_EQ(helper.INSERT({"A", "B", "C", "D", "E", "F"}, {"1", "2", "3", "4", "5", "6", "7"}, "tblCustomers", ""), -1);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().first().prompt, "ColNames <> ColVals");
        EXPECT_EQ(script.shown().first().buttons, vbOKOnly);
    }
    EXPECT_THROW(helper.INSERT({"FirstName", "DOB"}, {"", "not a date"}, "tblCustomers", ""), VbError);
    EXPECT_EQ(customers(), before);
}

TEST_F(clsSQLQueryHelperTest, ExistsFindsARowWithTheSameValues)
{
    ASSERT_EQ(helper.INSERT({"FirstName", "LastName"}, {"Fay", "Lee"}, "tblCustomers", ""), 0);
    EXPECT_EQ(helper.Exists({"FirstName", "LastName"}, {"fay", "LEE"}, "tblCustomers", ""), 1);
    EXPECT_EQ(helper.Exists({"FirstName", "LastName"}, {"Fay", "Li"}, "tblCustomers", ""), 0);
}
