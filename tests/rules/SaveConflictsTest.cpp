#include "RulesTest.h"

#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/rules/AppointmentConflicts.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate kMonday(2005, 2, 14);

// A new entry of Ann (10) and Bo (11) with Cy (20), Monday 9 to 10, saved while other PCs book.
class SaveConflictsTest : public RulesDbTest
{
protected:
    void SetUp() override
    {
        RulesDbTest::SetUp();
        addResource(10, "Ann", "Lee", "Ann");
        addResource(11, "Bo", "Ray", "Bo");
        addCustomer(20, "Cy", "Fox");
        ASSERT_TRUE(cn.Open(connectionString));
        id = ReserveSharedAppID(cn);
        ASSERT_NE(id, 0);
        request.Start = QStringLiteral("9:00 AM");
        request.Finish = QStringLiteral("10:00 AM");
        request.Dates = {QStringLiteral("2/14/2005")};
        request.ResourceIDs = {10, 11};
        request.CustomerIDs = {20};
        request.AppID = id;
        request.CheckCustomers = true;
        entry.Time.SharedAppID = id;
        entry.Time.Start = QTime(9, 0);
        entry.Time.Finish = QTime(10, 0);
        entry.Time.Day = kMonday;
        entry.ResourceIDs = request.ResourceIDs;
        entry.CustomerIDs = request.CustomerIDs;
    }

    Connection cn;
    qint64 id = 0;
    ConflictRequest request;
    AppointmentEntry entry;
};

} // namespace

// Conflicts that appear between the questions and the write: the write rolls back, only the new
// ones are asked about, and a second round of new ones gives up. Each question is asked with no
// lock held: another PC books while it is shown.
TEST_F(SaveConflictsTest, ConflictsThatAppearWhileTheUserAnswersAreAskedAboutAlone)
{
    struct Answer
    {
        bool yes;
        std::function<void()> meanwhile; // another PC books while the question is shown
    };
    struct Case
    {
        const char *name;
        QList<Answer> answers;
        CheckedSave result;
        QStringList asked; // the start of each question, in order
    };
    const auto booking = [this](int other, const char *start, const char *finish, QList<int> resources,
                                QList<int> customers = {}) {
        return [=, this] { addAppointment(other, kMonday, start, finish, resources, customers); };
    };
    const QList<Case> cases{
        {"a booking of the other resource, accepted",
         {{true, booking(102, "09:30:00", "10:30:00", {11})}, {true, {}}},
         CheckedSave::Saved,
         {"Conflicting Appointment with: Ann Lee's appointment at 8:30 AM",
          "Conflicting Appointment with: Bo Ray's appointment at 9:30 AM"}},
        {"a second booking of the resource already accepted is named itself",
         {{true, booking(102, "09:45:00", "10:15:00", {10})}, {true, {}}},
         CheckedSave::Saved,
         {"Conflicting Appointment with: Ann Lee's appointment at 8:30 AM",
          "Conflicting Appointment with: Ann Lee's appointment at 9:45 AM"}},
        {"a booking of the customer, declined",
         {{true, booking(102, "15:00:00", "16:00:00", {}, {20})}, {false, {}}},
         CheckedSave::Declined,
         {"Conflicting Appointment with: Ann Lee's appointment at 8:30 AM", "Cy Fox already has an appointment"}},
        {"yet another one while the new one is asked about",
         {{true, booking(102, "09:30:00", "10:30:00", {11})}, {true, booking(103, "09:00:00", "09:15:00", {11})}},
         CheckedSave::Raced,
         {"Conflicting Appointment with: Ann Lee's appointment at 8:30 AM",
          "Conflicting Appointment with: Bo Ray's appointment at 9:30 AM"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"tblAppResources", "tblAppCustomers", "tblAppType", "tblAppTasks"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        exec("DELETE FROM tblAppTimes");
        exec("INSERT INTO tblAppTimes (SharedAppID) VALUES (?)", {id}); // as reserved
        addAppointment(101, kMonday, "08:30:00", "09:30:00", {10});

        QStringList asked;
        int next = 0;
        SaveConflicts conflicts(request, [&](const ConflictWarning &warning) {
            asked << warning.Text();
            const Answer answer = c.answers.value(next++);
            if (answer.meanwhile)
                answer.meanwhile();
            return answer.yes;
        });
        ASSERT_TRUE(conflicts.Ask(cn));
        EXPECT_EQ(conflicts.Write(cn, id, {entry}), c.result);
        ASSERT_EQ(asked.size(), c.asked.size()) << asked.join(" | ").toStdString();
        for (int i = 0; i < asked.size(); ++i)
            EXPECT_TRUE(asked.at(i).startsWith(c.asked.at(i))) << asked.at(i).toStdString();
        const bool saved = c.result == CheckedSave::Saved;
        EXPECT_EQ(rowsOf("tblAppResources", int(id)), saved ? 2 : 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppTimes WHERE SharedAppID = ? AND RealDate IS NOT NULL", {id}),
                  saved ? 1 : 0);
        EXPECT_EQ(rowsOf("tblAppTimes", int(id)), 1);
    }
}

// Two writers book Ann, Bo and Cy for the same hour that an earlier booking of Ann and Cy holds.
// While the first answers its question, the second writes its booking, whose conflict reads as
// the one the first accepted: the first is asked again about the second's booking, and its No
// leaves the second's booking the only new one.
TEST_F(SaveConflictsTest, ABookingThatReadsAsAnAcceptedOneIsAskedAboutAgain)
{
    addAppointment(101, kMonday, "09:00:00", "10:00:00", {10}, {20});

    Connection second;
    ASSERT_TRUE(second.Open(connectionString));
    const qint64 secondID = ReserveSharedAppID(second);
    ASSERT_NE(secondID, 0);
    const auto secondWriter = [&] {
        ConflictRequest theirs = request;
        theirs.AppID = secondID;
        AppointmentEntry booking = entry;
        booking.Time.SharedAppID = secondID;
        SaveConflicts conflicts(theirs, [](const ConflictWarning &) { return true; });
        ASSERT_TRUE(conflicts.Ask(second));
        ASSERT_EQ(conflicts.Write(second, secondID, {booking}), CheckedSave::Saved);
    };

    QStringList asked;
    QList<qint64> about;
    SaveConflicts first(request, [&](const ConflictWarning &warning) {
        asked << warning.Text();
        about << warning.Findings.first().OtherID;
        if (asked.size() == 1)
            secondWriter();
        return asked.size() < 3;
    });
    ASSERT_TRUE(first.Ask(cn));
    EXPECT_EQ(first.Write(cn, id, {entry}), CheckedSave::Declined);
    ASSERT_EQ(asked.size(), 3) << asked.join(" | ").toStdString();
    EXPECT_TRUE(asked.at(0).startsWith("Conflicting Appointment with: Ann Lee's appointment at 9:00 AM"));
    EXPECT_TRUE(asked.at(1).startsWith("Cy Fox already has an appointment"));
    EXPECT_EQ(asked.at(2), asked.at(0)) << "the second's booking reads as the one accepted";
    EXPECT_EQ(about, QList<qint64>({101, 101, secondID}));
    EXPECT_EQ(rowsOf("tblAppResources", int(id)), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM tblAppResources WHERE ResourceID = 10").toInt(), 2)
        << "the earlier booking and the second's, nothing of the first";
}

// With nothing new since the questions, the write goes through at once; a No to the first
// question stops before anything is written.
TEST_F(SaveConflictsTest, AnsweredConflictsAreNotAskedAgain)
{
    addAppointment(101, kMonday, "08:30:00", "09:30:00", {10});
    exec("INSERT INTO tblTimeTable (ResourceID, Monday, MondayStart, MondayEnd) VALUES (11, 0, '09:00:00', '17:00:00')");
    QStringList asked;
    SaveConflicts no(request, [&](const ConflictWarning &w) {
        asked << w.Text();
        return false;
    });
    EXPECT_FALSE(no.Ask(cn));
    EXPECT_EQ(asked.size(), 1);

    asked.clear();
    SaveConflicts yes(request, [&](const ConflictWarning &w) {
        asked << w.Text();
        return true;
    });
    ASSERT_TRUE(yes.Ask(cn));
    EXPECT_EQ(yes.Write(cn, id, {entry}), CheckedSave::Saved);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.at(1).startsWith("It is: Bo Ray's Day off on Monday"));
    EXPECT_EQ(rowsOf("tblAppResources", int(id)), 2);
}
