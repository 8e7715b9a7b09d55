#include "support/FixtureRows.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/Appointments.h"

namespace {

const QDate kDay(2026, 3, 10);

class AppointmentsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.Open(TemplateDatabase::Create()));
        FixtureRows(m_db)
            .resource({.id = 2, .firstName = "Bea", .lastName = "Two", .displayName = "B2", .active = 1, .orderID = 2})
            .resource({.id = 3, .firstName = "Cy", .lastName = "Three", .displayName = "C3", .active = 1, .orderID = 3})
            .customer({.id = 10, .firstName = "Ann", .lastName = "Lee", .mobile = "", .phone = "555"})
            .customer({.id = 11, .firstName = "Bob", .lastName = "Ray", .mobile = "0411", .phone = "556"});
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    int count(const QString &sql, const QVariantList &params = {}) { return m_db.ScalarValue(sql, params).toInt(); }
    // An appointment of a day with its resources and customers; an empty start makes a sale.
    void book(int id, const QDate &day, const char *start, const char *finish, QList<int> resources,
              QList<int> customers = {})
    {
        FixtureRows(m_db).appointment({.id = id,
                                       .day = day,
                                       .start = *start ? QVariant(start) : FixtureRows::Null,
                                       .finish = finish,
                                       .type = *start ? 1 : 2,
                                       .resources = resources,
                                       .customers = customers,
                                       .reminderColor = id * 10,
                                       .stamped = false});
    }

    Connection m_db;
};

} // namespace

TEST_F(AppointmentsTest, TheThreeFormsOfANewTimeRow)
{
    Appointments::NewTimeRow timed{5, QTime(9, 0), QTime(10, 0), kDay, 1, QTime(8, 45), 255, 3, true};
    Appointments::NewTimeRow plain{6, QTime(11, 0), QTime(11, 30), kDay, 1, std::nullopt, 255, 3, true};
    Appointments::NewTimeRow sale{7, QTime(12, 0), QTime(12, 15), kDay, 3, QTime(8, 0), 255, 3, true};
    for (const auto &row : {timed, plain, sale})
        ASSERT_TRUE(Appointments::AddTimeRow(m_db, row));

    auto rs =
        m_db.OpenRecordset("SELECT SharedAppID, TimeStamp, Duration, RealDate, DateStamp, ReminderTime, "
                           "ReminderColor, ReminderSound, ReminderVoice, Type FROM tblAppTimes ORDER BY SharedAppID");
    ASSERT_TRUE(rs);
    const QList<QVariantList> expected = {
        {5, "09:00:00", "10:00:00", "2026-03-10", "2026-03-10", "08:45:00", 255, 3, 1, 1},
        // without a reminder time the reminder fields keep their defaults
        {6, "11:00:00", "11:30:00", "2026-03-10", "2026-03-10", QVariant(), QVariant(), QVariant(), 0, 1},
        // a sale has no start and no reminder
        {7, QVariant(), "12:15:00", "2026-03-10", "2026-03-10", QVariant(), QVariant(), QVariant(), 0, 3},
    };
    ASSERT_EQ(rs->rows().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        for (int f = 0; f < expected[i].size(); ++f)
            EXPECT_EQ(rs->rows()[i][f].toString(), expected[i][f].toString()) << "row " << i << " field " << f;
}

TEST_F(AppointmentsTest, TimesMoveTogetherAndDateStampsFollowTheDay)
{
    book(1, kDay, "09:00:00", "10:00:00", {2});
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration) VALUES (1, ?, '09:00:00', '10:00:00')",
         {kDay});
    ASSERT_TRUE(Appointments::SetTimes(m_db, 1, QTime(14, 0), QTime(15, 30), kDay.addDays(1)));
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes WHERE SharedAppID = 1 AND TimeStamp = '14:00:00' "
                    "AND Duration = '15:30:00' AND RealDate = '2026-03-11'"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes WHERE DateStamp = '2026-03-11'"), 2);

    // The refresh mends rows another writer left without the copy, and rewrites no other row.
    book(2, kDay, "09:00:00", "10:00:00", {2});
    exec("UPDATE tblAppTimes SET DateStamp = '2020-01-01' WHERE SharedAppID = 1 AND rowid = (SELECT min(rowid) "
         "FROM tblAppTimes)");
    const int before = count("SELECT total_changes()");
    ASSERT_TRUE(Appointments::RefreshDateStamps(m_db));
    EXPECT_EQ(count("SELECT total_changes()") - before, 2);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes WHERE DateStamp IS NOT RealDate"), 0);
    ASSERT_TRUE(Appointments::RefreshDateStamps(m_db));
    EXPECT_EQ(count("SELECT total_changes()") - before, 2);
}

TEST_F(AppointmentsTest, OnlyRowsWithoutStartFinishAndDayAreUnfilled)
{
    exec("INSERT INTO tblAppTimes (SharedAppID) VALUES (1)");                        // reserved, never filled
    exec("INSERT INTO tblAppTimes (SharedAppID, Duration) VALUES (2, '10:00:00')");  // has a finish
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate) VALUES (3, ?)", {kDay});   // has a day
    exec("INSERT INTO tblAppTimes (SharedAppID, TimeStamp) VALUES (4, '09:00:00')"); // has a start
    ASSERT_TRUE(Appointments::DeleteUnfilledTimeRows(m_db));
    const QVariant left =
        m_db.ScalarValue("SELECT group_concat(SharedAppID) FROM (SELECT SharedAppID FROM tblAppTimes ORDER BY 1)");
    EXPECT_EQ(left.toString(), "2,3,4");
}

TEST_F(AppointmentsTest, TheDaysTimeRowsAloneOrByResource)
{
    book(1, kDay, "09:00:00", "10:00:00", {2, 3});
    book(2, kDay, "11:00:00", "11:30:00", {3});
    book(3, kDay.addDays(1), "09:00:00", "10:00:00", {2});

    const auto times = Appointments::TimesOn(m_db, kDay);
    ASSERT_TRUE(times);
    ASSERT_EQ(times->size(), 2);
    EXPECT_EQ(times->at(0).SharedAppID, 1);
    EXPECT_EQ(times->at(0).TimeStamp.toString(), "09:00:00");
    EXPECT_EQ(times->at(0).Duration.toString(), "10:00:00");
    EXPECT_EQ(times->at(0).ReminderColor.toInt(), 10);
    EXPECT_TRUE(times->at(0).ResourceID.isNull());
    EXPECT_TRUE(times->at(0).ReminderTime.isNull());

    auto idsOf = [](const QList<Appointments::TimeRow> &rows) {
        QStringList ids;
        for (const auto &r : rows)
            ids << QStringLiteral("%1/%2").arg(r.SharedAppID).arg(r.ResourceID.toInt());
        ids.sort();
        return ids.join(' ');
    };
    // One row per appointment and booked resource.
    EXPECT_EQ(idsOf(*Appointments::ResourceTimesOn(m_db, kDay, std::nullopt)), "1/2 1/3 2/3");
    EXPECT_EQ(idsOf(*Appointments::ResourceTimesOn(m_db, kDay, 3)), "1/3 2/3");
    EXPECT_EQ(Appointments::ResourcesOf(m_db, 1), (QList<int>{2, 3}));
    EXPECT_TRUE(Appointments::ResourcesOf(m_db, 99).isEmpty());

    ASSERT_TRUE(m_db.Execute("DROP TABLE tblAppResources"));
    EXPECT_FALSE(Appointments::ResourceTimesOn(m_db, kDay, std::nullopt).has_value());
    EXPECT_TRUE(Appointments::ResourcesOf(m_db, 1).isEmpty());
}

TEST_F(AppointmentsTest, PaymentFlagAndTheDaysSaleLines)
{
    book(1, kDay, "09:00:00", "10:00:00", {2});
    book(2, kDay, "", "12:05:00", {3});
    book(3, kDay, "", "13:00:00", {2});
    exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, ServiceID) VALUES (1, 2, 1), (2, 3, 1), (3, 2, 1)");
    exec("INSERT INTO tblSales (SharedAppID, CustPaid) VALUES (1, 1), (2, 0), (3, NULL)");

    EXPECT_EQ(Appointments::CustPaid(m_db, 1), true);
    EXPECT_EQ(Appointments::CustPaid(m_db, 2), false);
    EXPECT_FALSE(Appointments::CustPaid(m_db, 3).has_value()); // a null flag
    EXPECT_FALSE(Appointments::CustPaid(m_db, 9).has_value()); // no sale row
    exec("UPDATE tblSales SET CustPaid = 'maybe' WHERE SharedAppID = 3");
    EXPECT_THROW(Appointments::CustPaid(m_db, 3), VbError);

    const auto all = Appointments::SalesOn(m_db, kDay, std::nullopt);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3);
    QStringList lines;
    for (const auto &s : *all)
        lines << QStringLiteral("%1 %2 %3").arg(s.ResourceID.toInt()).arg(s.Duration.toString(), s.TypeText);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"2 10:00:00 Appointment", "2 13:00:00 Customer Sale", "3 12:05:00 Customer Sale"}));
    EXPECT_EQ(Appointments::SalesOn(m_db, kDay, 3)->size(), 1);
    EXPECT_TRUE(Appointments::SalesOn(m_db, kDay.addDays(1), std::nullopt)->isEmpty());
}

TEST_F(AppointmentsTest, DeletingWithSalesTakesEveryRowOrNone)
{
    book(1, kDay, "09:00:00", "10:00:00", {2}, {10});
    book(2, kDay, "11:00:00", "12:00:00", {2}, {10});
    exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, ServiceID) VALUES (1, 2, 1), (2, 2, 1)");
    exec("INSERT INTO tblSales (SharedAppID) VALUES (1), (2)");
    auto rowsOf = [&](int id) {
        int n = 0;
        for (const char *t : {"tblAppTimes", "tblAppResources", "tblAppCustomers", "tblAppSales", "tblSales"})
            n += count(QStringLiteral("SELECT count(*) FROM %1 WHERE SharedAppID = ?").arg(t), {id});
        return n;
    };

    ASSERT_TRUE(Appointments::DeleteWithSales(m_db, 1));
    EXPECT_EQ(rowsOf(1), 0);
    EXPECT_EQ(rowsOf(2), 5);

    // A failing last delete leaves the appointment whole.
    exec("CREATE TRIGGER refuse BEFORE DELETE ON tblSales BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(Appointments::DeleteWithSales(m_db, 2));
    EXPECT_EQ(rowsOf(2), 5);
}

TEST_F(AppointmentsTest, ACancellationIsRecordedWithTheDeleteOrNotAtAll)
{
    auto rowsOf = [&](int id) {
        int n = 0;
        for (const char *t : {"tblAppTimes", "tblAppResources", "tblAppCustomers", "tblSales", "tblCancellations"})
            n += count(QStringLiteral("SELECT count(*) FROM %1 WHERE SharedAppID = ?").arg(t), {id});
        return n;
    };
    const auto cancellations = [&] {
        QStringList out;
        auto r = m_db.OpenReader("SELECT SharedAppID, Cancelled, CustID, ResourceID, TextDate FROM tblCancellations "
                                 "ORDER BY SharedAppID, CustID");
        while (r && r->Next()) {
            QStringList cols;
            for (int i = 0; i < 5; ++i)
                cols << r->value(i).toString();
            out << cols.join('|');
        }
        return out;
    };
    book(1, kDay, "09:00:00", "10:00:00", {2}, {10, 11});
    book(2, kDay, "11:00:00", "12:00:00", {3}, {10});
    exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, ServiceID) VALUES (1, 2, 1), (2, 3, 1)");

    ASSERT_TRUE(Appointments::CancelWithSales(m_db, 1, {10, 11}, 2, true, kDay));
    ASSERT_TRUE(Appointments::CancelWithSales(m_db, 2, {10}, 3, false, QDate(2026, 12, 1)));
    EXPECT_EQ(cancellations(), (QStringList{"1|-1|10|2|3/10/2026", "1|-1|11|2|3/10/2026", "2|0|10|3|12/1/2026"}));
    EXPECT_EQ(count("SELECT count(*) FROM tblAppTimes"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tblAppSales"), 0);

    // A failure while recording or while deleting leaves the appointment whole and records nothing.
    exec("DELETE FROM tblCancellations");
    book(3, kDay, "09:00:00", "10:00:00", {2}, {10, 11});
    exec("INSERT INTO tblSales (SharedAppID) VALUES (3)");
    for (const char *refusal : {"BEFORE INSERT ON tblCancellations WHEN NEW.CustID = 11",
                                "BEFORE DELETE ON tblAppCustomers", "BEFORE DELETE ON tblSales"}) {
        SCOPED_TRACE(refusal);
        exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(refusal));
        EXPECT_FALSE(Appointments::CancelWithSales(m_db, 3, {10, 11}, 2, true, kDay));
        EXPECT_EQ(rowsOf(3), 5);
        EXPECT_TRUE(cancellations().isEmpty());
        exec("DROP TRIGGER refuse");
    }
}

TEST_F(AppointmentsTest, CustomersResourcesAndDescriptionOfAnAppointment)
{
    book(1, kDay, "09:00:00", "10:00:00", {2, 3}, {10, 11});
    const auto attendances = Appointments::AttendancesOf(m_db, 1);
    ASSERT_TRUE(attendances);
    EXPECT_EQ(attendances->size(), 4); // each customer with each resource
    const auto customers = Appointments::CustomersWithTimesOf(m_db, 1);
    ASSERT_TRUE(customers);
    ASSERT_EQ(customers->size(), 2);
    QStringList phones;
    for (const auto &c : *customers)
        phones << c.FirstName + ' ' + c.mPhone + ' ' + c.TimeStamp.toString();
    phones.sort();
    EXPECT_EQ(phones, (QStringList{"Ann 555 09:00:00", "Bob 0411 09:00:00"})); // the phone without a mobile
    QStringList names = *Appointments::ResourceNamesOf(m_db, 1);
    names.sort();
    EXPECT_EQ(names, (QStringList{"B2", "C3"}));

    // The description: the row's own text, else the standard text it names, else none.
    exec("INSERT INTO tblTasks (ID, Tasks) VALUES (4, 'Standard cut')");
    EXPECT_EQ(Appointments::DescriptionOf(m_db, 1), QString());
    exec("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (1, 4, '  ')");
    EXPECT_EQ(Appointments::DescriptionOf(m_db, 1), QStringLiteral("Standard cut"));
    exec("UPDATE tblAppTasks SET Tasks = 'Own words'");
    EXPECT_EQ(Appointments::DescriptionOf(m_db, 1), QStringLiteral("Own words"));
    exec("UPDATE tblAppTasks SET Tasks = NULL, TaskID = 0");
    EXPECT_EQ(Appointments::DescriptionOf(m_db, 1), QString());
    ASSERT_TRUE(m_db.Execute("DROP TABLE tblTasks"));
    exec("UPDATE tblAppTasks SET TaskID = 4");
    EXPECT_FALSE(Appointments::DescriptionOf(m_db, 1).has_value());
}

TEST_F(AppointmentsTest, BookingsThatOverlapAResourceOrACustomersDay)
{
    book(1, kDay, "09:00:00", "10:00:00", {2}, {10});
    book(2, kDay, "22:00:00", "00:00:00", {2}); // until the end of the day
    book(3, kDay, "", "12:00:00", {2}, {10});   // a sale has no start
    auto overlapping = [&](const QVariant &start, const QVariant &finish, qint64 excluded = 0) {
        QStringList found;
        const auto bookings = Appointments::ResourceBookingsOverlapping(m_db, kDay, 2, excluded, start, finish);
        for (const auto &b : *bookings)
            found << b.mTimeStamp;
        return found.join(' ');
    };
    EXPECT_EQ(overlapping("09:30:00", "09:45:00"), "09:00:00");
    EXPECT_EQ(overlapping("10:00:00", "11:00:00"), ""); // touching is no overlap
    EXPECT_EQ(overlapping("08:00:00", "09:00:00"), "");
    EXPECT_EQ(overlapping("09:30:00", "09:45:00", 1), ""); // the appointment itself
    EXPECT_EQ(overlapping("23:00:00", "24:00:00"), "22:00:00");

    ASSERT_TRUE(Appointments::RefreshDateStamps(m_db));
    const auto bookings = Appointments::CustomerBookingsOn(m_db, kDay, 10);
    ASSERT_TRUE(bookings);
    ASSERT_EQ(bookings->size(), 1); // the timed one only
    EXPECT_EQ(bookings->first().FirstName, "Ann");
    EXPECT_EQ(bookings->first().TimeStamp, "09:00:00");
    EXPECT_EQ(bookings->first().DateStamp.toString(), "2026-03-10");
    EXPECT_TRUE(Appointments::CustomerBookingsOn(m_db, kDay, 11)->isEmpty());
}
