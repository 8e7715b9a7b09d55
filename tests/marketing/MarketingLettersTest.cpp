#include "support/FixtureRows.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/marketing/MarketingAudience.h"
#include "quillmark/marketing/MarketingLetters.h"

using namespace MarketingLetters;

namespace {

class MarketingLettersTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
        exec("DELETE FROM tblCustomers");
        exec("DELETE FROM tblEmployees");
        exec(
            "INSERT INTO tblCustomers (ID, Title, FirstName, LastName, DOB) VALUES (1, 2, 'Ann', 'Lee', '1970-03-05'), "
            "(2, NULL, 'Bob', 'Ray', NULL)");
        exec("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName) VALUES (1, 'Rex', 'Lord', 'Rex')");
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    void book(int id, const QDate &day, const QVariant &start, const QString &finish, int customer)
    {
        FixtureRows(m_db).appointment({.id = id,
                                       .day = day,
                                       .start = start.isValid() ? start : FixtureRows::Null,
                                       .finish = finish,
                                       .resources = {1},
                                       .customers = {customer},
                                       .stamped = false});
    }
    Connection m_db;
};

const QDate kFrom(2026, 3, 1), kTo(2026, 3, 31);

} // namespace

TEST_F(MarketingLettersTest, RecipientIsTheCustomerOrTheResourceRecord)
{
    const auto ann = Recipient(m_db, 1, false);
    ASSERT_TRUE(ann);
    EXPECT_EQ(ReplaceKeyWords("<<Title>> <<FirstName>>, <<DOB>>", *ann, LetterOutput::PlainText), "Mr Ann, 5/3/1970");
    const auto rex = Recipient(m_db, 1, true);
    ASSERT_TRUE(rex);
    EXPECT_EQ(Field(*rex, "firstname").toString(), "Rex");
    EXPECT_FALSE(Recipient(m_db, 9, false));
}

TEST_F(MarketingLettersTest, AppointmentIsTheRowsOwnOrTheFirstTimedOneInThePeriod)
{
    book(10, QDate(2026, 3, 20), "14:30:00", "15:00:00", 1);
    book(11, QDate(2026, 3, 9), "09:00:00", "09:30:00", 1);
    book(12, QDate(2026, 3, 2), QVariant(), "", 1); // untimed
    book(13, QDate(2026, 2, 1), "08:00:00", "08:30:00", 1);
    struct Case
    {
        int customer;
        int sharedApp;
        bool found;
        QString start;
        QDate day;
    } cases[] = {
        {1, 10, true, "14:30:00", QDate(2026, 3, 20)},
        {1, 0, true, "09:00:00", QDate(2026, 3, 9)},
        {2, 10, false, "", QDate()},
        {2, 0, false, "", QDate()},
    };
    for (const Case &c : cases) {
        const auto read = MarketingAudience::LetterAppointment(m_db, c.customer, c.sharedApp, kFrom, kTo);
        ASSERT_TRUE(read);
        const AppointmentTimes &t = *read;
        SCOPED_TRACE(testing::Message() << c.customer << "/" << c.sharedApp);
        EXPECT_EQ(t.found, c.found);
        EXPECT_EQ(t.start, c.start);
        EXPECT_EQ(t.date.toDate(), c.day);
    }
    const auto t = MarketingAudience::LetterAppointment(m_db, 1, 10, kFrom, kTo);
    ASSERT_TRUE(t);
    EXPECT_EQ(FillAppointmentKeyWords("<<TimeStart>>-<<TimeEnd>>", *t, LetterOutput::PlainText), "2:30 PM-3:00 PM");
}
