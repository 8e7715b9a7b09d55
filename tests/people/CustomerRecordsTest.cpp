#include "support/FixtureRows.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/vb/Vb.h"
#include "quillmark/people/CustomerRecords.h"
#include "quillmark/people/SearchQueries.h"

namespace {

class CustomerRecordsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    int count(const QString &sql, const QVariantList &params = {}) { return m_db.ScalarValue(sql, params).toInt(); }
    // An appointment on a day with its resources and customers.
    void book(int id, const QDate &day, QList<int> resources, QList<int> customers)
    {
        FixtureRows(m_db).appointment({.id = id,
                                       .day = day,
                                       .start = "09:00:00",
                                       .finish = "10:00:00",
                                       .resources = resources,
                                       .customers = customers,
                                       .stamped = false});
    }
    Connection m_db;
};

const QDate kToday(2026, 3, 7);

} // namespace

TEST_F(CustomerRecordsTest, FutureAppointmentsCountEachAppointmentOnceAndLeaveTodayOut)
{
    exec("INSERT INTO tblEmployees (ID, FirstName, DisplayName, Active) VALUES (2, 'Bea', 'B2', 1)");
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (50, 'Ann', 'Lee'), (51, 'Bob', 'Ray')");
    book(10, kToday, {1}, {50});
    book(11, kToday.addDays(1), {1, 2}, {50}); // two resources: two rows of the query
    book(12, kToday.addDays(3), {2}, {50, 51});
    book(13, kToday.addDays(-2), {1}, {50});
    const auto ids = CustomerRecords::FutureAppointments(m_db, 50, kToday);
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, QList<int>({11, 12}));
}

TEST_F(CustomerRecordsTest, CancellingRecordsEachAppointmentAndKeepsOtherCustomersBookings)
{
    exec("INSERT INTO tblEmployees (ID, FirstName, DisplayName, Active) VALUES (2, 'Bea', 'B2', 1)");
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (50, 'Ann', 'Lee'), (51, 'Bob', 'Ray')");
    book(11, kToday.addDays(1), {2, 1}, {50});
    book(12, kToday.addDays(2), {}, {50});
    book(13, kToday.addDays(3), {1}, {50, 51});
    exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) VALUES (11, 2, 50, 1, 20)");

    ASSERT_TRUE(CustomerRecords::CancelAppointments(m_db, 50, {11, 12, 13}, kToday));
    const auto rs = m_db.OpenRecordset(
        "SELECT SharedAppID, Cancelled, CustID, ResourceID, TextDate FROM tblCancellations ORDER BY SharedAppID");
    QStringList rows;
    for (; !rs->Eof(); rs->MoveNext())
        rows << QStringList{rs->text(0), rs->text(1), rs->text(2), rs->text(3), rs->text(4)}.join(',');
    EXPECT_EQ(rows, QStringList({"11,1,50,2,3/7/2026", "12,1,50,0,3/7/2026", "13,1,50,1,3/7/2026"}));
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes WHERE SharedAppID IN (11, 12)"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppSales WHERE SharedAppID = 11"), 1) << "sale rows stay";
    // The shared appointment keeps its time, resource and the other customer.
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes WHERE SharedAppID = 13"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppResources WHERE SharedAppID = 13"), 1);
    EXPECT_EQ(count("SELECT CustomerID FROM tblAppCustomers WHERE SharedAppID = 13"), 51);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppCustomers WHERE SharedAppID = 13"), 1);
}

TEST_F(CustomerRecordsTest, DeactivatingIsAllOrNothing)
{
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Active, NoMail) VALUES (50, 'Ann', 'Lee', 1, 0)");
    book(11, kToday.addDays(1), {1}, {50});
    book(12, kToday.addDays(2), {1}, {50});
    exec("CREATE TRIGGER failSecond BEFORE INSERT ON tblCancellations WHEN NEW.SharedAppID = 12 "
         "BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(CustomerRecords::Deactivate(m_db, 50, {11, 12}, true, kToday));
    EXPECT_EQ(count("SELECT count(*) FROM tblCancellations"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes WHERE SharedAppID = 11"), 1);
    EXPECT_EQ(count("SELECT Active * 10 + NoMail FROM tblCustomers WHERE ID = 50"), 10);

    exec("DROP TRIGGER failSecond");
    ASSERT_TRUE(CustomerRecords::Deactivate(m_db, 50, {}, false, kToday));
    EXPECT_EQ(count("SELECT Active * 10 + NoMail FROM tblCustomers WHERE ID = 50"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes"), 2) << "No leaves the appointments";
}

TEST_F(CustomerRecordsTest, HistoryDatesALineByItsAppointmentsDayWhenTheDayCopyLags)
{
    // Written by another program: the day copy the saved query reads is missing or out of date.
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, DateStamp, TimeStamp, Duration, Type) VALUES "
         "(20, '2024-05-02', NULL, '09:00:00', '10:00:00', 1), (21, '2024-05-09', '2023-01-01', '09:00:00', "
         "'10:00:00', 1)");
    exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) VALUES "
         "(20, 1, 50, 1, 10), (21, 1, 50, 1, 12)");
    const auto lines = CustomerRecords::History(m_db, 50);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(CDate(lines->at(0).dateStamp).date(), QDate(2024, 5, 9));
    EXPECT_EQ(CDate(lines->at(1).dateStamp).date(), QDate(2024, 5, 2));
}

TEST_F(CustomerRecordsTest, CustomInformationDropsEmptyRowsKeepsBlanksOrderAndTexts)
{
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (50, 'Ann', 'Lee')");
    QStringList quoted(20);
    quoted[0] = "O'Neil \"Red\", Jr";
    quoted[19] = "last, col";
    QStringList blank(20);
    blank[5] = " ";
    const QStringList empty(20);
    QStringList second(20);
    second[0] = "second";
    ASSERT_TRUE(CustomerRecords::ReplaceCustomInfo(m_db, 50, {quoted, empty, blank, second}));
    auto rows = CustomerRecords::CustomInfoOf(m_db, 50);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, QList<QStringList>({quoted, blank, second}));
    EXPECT_EQ(count("SELECT count(*) FROM tblCustomerCustomInfo WHERE \"2\" IS NULL"), 0) << "empty cells are ''";

    // A failed replacement keeps the rows stored before.
    exec("CREATE TRIGGER failInsert BEFORE INSERT ON tblCustomerCustomInfo BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(CustomerRecords::ReplaceCustomInfo(m_db, 50, {second}));
    EXPECT_EQ(CustomerRecords::CustomInfoOf(m_db, 50)->size(), 3);
    EXPECT_FALSE(CustomerRecords::ReplaceCustomInfo(m_db, 0, {second})) << "never under customer 0";
}

TEST(CustomerHistoryText, OrdinalDatesAndPrices)
{
    const struct
    {
        int day;
        const char *text;
    } days[] = {{1, "01st"},  {2, "02nd"},  {3, "03rd"},  {4, "04th"},  {11, "11th"}, {12, "12th"},
                {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {31, "31st"}};
    for (const auto &d : days)
        EXPECT_EQ(HistoryDateText(QDate(2008, 3, d.day)), QString(d.text) + " " + MonthName(3, true) + " 2008")
            << d.day;
    EXPECT_EQ(HistoryDateText(QVariant()), "");
    EXPECT_EQ(HistoryDateText(QString()), "");

    const QString sep = QLocale().decimalPoint();
    EXPECT_EQ(HistoryPriceText(1234.5, "$"), "$ 1" + QString(QLocale().groupSeparator()) + "234" + sep + "50");
    EXPECT_EQ(HistoryPriceText(20, "$"), "$ 20" + sep + "00");
    EXPECT_EQ(HistoryPriceText(0, "$"), "$ 0" + sep + "00");
    EXPECT_EQ(HistoryPriceText(QVariant(), "$"), "");
}

TEST(SearchQueries, WhereClauseHoldsOnlyTheFilledInFiltersWithBoundValues)
{
    const struct
    {
        CustomerFilter filter;
        const char *where;
        QVariantList params;
    } cases[] = {
        {{}, "", {}},
        {{"Dr (F)", "", "", "", false}, " WHERE Title = ? COLLATE NOCASE", {"Dr (F)"}},
        {{"", "M", "", "", false}, " WHERE Sex = ?", {"M"}},
        {{"", "", "O'Brien", "a", true},
         " WHERE LastName LIKE ? ESCAPE '\\' AND +FirstName LIKE ? ESCAPE '\\' AND Active = True",
         {"O'Brien%", "a%"}},
        {{"", "", "", "", true}, " WHERE Active = True", {}},
    };
    for (const auto &c : cases) {
        const SearchQuery q = CustomerWhere(c.filter);
        EXPECT_EQ(q.where, c.where);
        EXPECT_EQ(q.params, c.params);
    }
    EXPECT_EQ(CustomerSearch({}, true).where, "SELECT * FROM qryCustomers ORDER BY LastName");
    EXPECT_EQ(CustomerSearch({}, false).where, "SELECT * FROM qryCustomers ORDER BY FirstName");

    const SearchQuery women = ResourceWhere({"", "F", "", "", false});
    EXPECT_EQ(women.where, " WHERE Sex = ?");
    EXPECT_EQ(women.params, QVariantList{true});
    EXPECT_EQ(ResourceWhere({"", "x", "", "", false}).params, QVariantList{false});
    EXPECT_EQ(ResourceSearch({}).where, "SELECT * FROM qryEmployees WHERE Active = True");
    EXPECT_EQ(UserSearch("").where, "SELECT ID, Username, Permission, Question FROM tblUsers");
    EXPECT_EQ(LikePrefix("50%_a\\"), "50\\%\\_a\\\\%");
}

TEST_F(CustomerRecordsTest, SearchesMatchTitlesWithoutCaseAndPrefixesLiterally)
{
    exec("UPDATE tblSalutions SET Title = 'Prof (f)' WHERE ID = 7");
    exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Active) VALUES "
         "(50, 7, 'Ann', 'O''Neil', 1), (51, 2, 'Bob', 'O''Neil', 0), (52, 7, '50%', 'Ray', 1), "
         "(53, 7, '50 off', 'Ray', 1)");
    const auto ids = [this](const SearchQuery &q) {
        QList<int> found;
        auto rs = m_db.OpenRecordset(q.where, q.params);
        EXPECT_TRUE(rs) << qPrintable(m_db.LastError());
        for (; rs && !rs->Eof(); rs->MoveNext())
            found << rs->value(0).toInt();
        return found;
    };
    EXPECT_EQ(ids(CustomerSearch({"Prof (F)", "", "", "", false}, false)), QList<int>({53, 52, 50}));
    EXPECT_EQ(ids(CustomerSearch({"", "", "o'n", "", false}, false)), QList<int>({50, 51}));
    EXPECT_EQ(ids(CustomerSearch({"", "", "o'n", "", true}, false)), QList<int>({50}));
    EXPECT_EQ(ids(CustomerSearch({"", "", "", "50%", false}, false)), QList<int>({52}));
}
