#include "support/FixtureRows.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/marketing/MarketingAudience.h"

using namespace MarketingAudience;

namespace {

class MarketingAudienceTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
        exec("DELETE FROM tblCustomers"); // the template's sample rows
        exec("DELETE FROM tblEmployees");
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Email, Mobile, DOB, NoMail) VALUES "
             "(1, 'Ann', 'Zed', 'ann@x', '0411', '1970-03-31', 0), (2, 'Bob', 'Young', '', NULL, '2001-03-01', 0), "
             "(3, 'Cy', 'Xu', NULL, NULL, NULL, 0), (4, 'Di', 'Wu', NULL, NULL, '1980-04-02', 0), "
             "(5, 'Ed', 'Vo', NULL, NULL, '1990-03-15', 1)");
        exec("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Active) VALUES "
             "(7, 'Res', 'One', 'R1', 1), (8, 'Old', 'Two', 'R2', 0)");
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    void book(int id, const QDate &day, int type, int resource, int customer)
    {
        FixtureRows(m_db).appointment({.id = id,
                                       .day = day,
                                       .start = "09:00:00",
                                       .finish = "10:00:00",
                                       .type = type,
                                       .resources = {resource},
                                       .customers = {customer},
                                       .stamped = false});
    }
    void sale(int customer, double price)
    {
        FixtureRows(m_db).saleLine({.appointment = 0, .customer = customer, .price = price});
    }
    static QList<int> Ids(const std::optional<Rows> &rows)
    {
        QList<int> ids;
        for (const Row &row : rows.value())
            ids << row.id;
        return ids;
    }
    Connection m_db;
};

const QDate kFrom(2026, 3, 1), kTo(2026, 3, 31);

} // namespace

TEST_F(MarketingAudienceTest, CustomerAppointmentsGiveARowPerAppointmentAndLeaveOutSalesAndNoMail)
{
    book(10, kFrom, 1, 7, 1);
    book(11, QDate(2026, 3, 15), 1, 7, 1);
    book(12, kTo, 1, 8, 1);
    book(13, QDate(2026, 3, 16), 2, 7, 2); // a sale
    book(14, QDate(2026, 3, 16), 1, 7, 5); // not to be mailed
    book(15, QDate(2026, 4, 1), 1, 7, 3);  // after the period
    const auto rows = CustomerAppointments(m_db, kFrom, kTo, false);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    QList<int> apps;
    for (const Row &row : *rows) {
        apps << row.sharedAppID.toInt();
        EXPECT_EQ(row.id, 1);
    }
    std::sort(apps.begin(), apps.end());
    EXPECT_EQ(apps, QList<int>({10, 11, 12}));
    EXPECT_EQ(rows->first().email, "ann@x");
}

TEST_F(MarketingAudienceTest, ListsSortByTheChosenNameAndResourcesHaveNoMailMark)
{
    EXPECT_EQ(Ids(AllCustomers(m_db, false)), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(Ids(AllCustomers(m_db, true)), QList<int>({4, 3, 2, 1}));
    EXPECT_EQ(Ids(AllResources(m_db, false)), QList<int>({8, 7}));
    EXPECT_EQ(Ids(Birthdays(m_db, 3, false)), QList<int>({1, 2})); // years disregarded, no DOB left out
    ASSERT_TRUE(Customer(m_db, 3));
    EXPECT_EQ(Customer(m_db, 3)->firstName, "Cy");
    EXPECT_FALSE(Customer(m_db, 5)); // not to be mailed
    EXPECT_FALSE(Customer(m_db, 99));
}

TEST_F(MarketingAudienceTest, TopAndBottomCustomersRoundUpAndKeepTies)
{
    EXPECT_EQ(Ids(TopCustomers(m_db, 50)), QList<int>());
    EXPECT_EQ(Ids(BottomCustomers(m_db, 30)), QList<int>());
    sale(1, 300);
    sale(2, 200);
    sale(3, 100);
    sale(3, 100); // Cy ties with Bob at 200
    sale(4, 50);
    sale(5, 900); // not to be mailed
    struct Case
    {
        int percent;
        QList<int> top;
        QList<int> bottom;
    } cases[] = {
        {25, {1}, {4}}, // the bottom 25% are those outside the top 75%
        {75, {1, 2, 3}, {2, 3, 4}},
        {30, {1, 2, 3}, {4}}, // 1.2 rounds up to 2, the tie brings in the third
        {50, {1, 2, 3}, {4}},
        {100, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {0, {}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Ids(TopCustomers(m_db, c.percent)), c.top) << c.percent;
        EXPECT_EQ(Ids(BottomCustomers(m_db, c.percent)), c.bottom) << c.percent;
    }
}

TEST_F(MarketingAudienceTest, ResourceAppointmentsListTheResources)
{
    book(10, kFrom, 1, 7, 1);
    book(11, kTo, 1, 8, 5); // resources have no mail mark: the customer's plays no part
    book(12, QDate(2026, 2, 28), 1, 7, 1);
    const auto rows = ResourceAppointments(m_db, kFrom, kTo);
    ASSERT_TRUE(rows);
    QList<std::pair<int, int>> got;
    for (const Row &row : *rows)
        got << std::pair{row.id, row.sharedAppID.toInt()};
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (QList<std::pair<int, int>>{{7, 10}, {8, 11}}));
}

TEST(MarketingAudiencePercentTest, TypedPercentagesTakeTheWholeNumber)
{
    EXPECT_EQ(PercentOf("50"), 50);
    EXPECT_EQ(PercentOf(" 30 %"), 30);
    EXPECT_EQ(PercentOf("150"), 100);
    EXPECT_EQ(PercentOf("abc"), 0);
    EXPECT_EQ(PercentOf("99999999999"), 100);
}
