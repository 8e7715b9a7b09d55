#include "RulesTest.h"

#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/CheckConnection.h"
#include "quillmark/rules/ClsBusLogic.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const QDate kMonday(2005, 2, 14);
const QString kMondayText = QStringLiteral("2/14/2005"); // the en_US short date

class ConflictTest : public RulesDbTest
{
protected:
    void SetUp() override
    {
        RulesDbTest::SetUp();
        addResource(10, "Ann", "Lee", "Ann");
        addResource(11, "Bo", "Ray", "Bo");
    }

    QString conflict(const QString &start, const QString &finish, int resource = 10, int appID = 0,
                     const QString &date = kMondayText)
    {
        return ClsBusLogic().AppointmentConflict(start, finish, date, QString(), resource, appID);
    }
};

TEST_F(ConflictTest, OverlapTableForANewAppointmentFromNineToTen)
{
    struct Case
    {
        const char *start;
        const char *finish;
        bool conflicts;
    };
    const QList<Case> cases{
        {"08:00:00", "09:00:00", false}, // touching before
        {"10:00:00", "11:00:00", false}, // touching after
        {"09:00:00", "10:00:00", true},  // the same times
        {"09:15:00", "09:45:00", true},  // inside
        {"08:30:00", "09:30:00", true},  {"09:30:00", "10:30:00", true},
        {"09:00:00", "09:30:00", true},  // its finish lies inside
        {"09:00:00", "11:00:00", true},  // covers it, from the same start
        {"08:00:00", "11:00:00", true},  // covers it
        {"08:00:00", "10:00:00", true},  // covers it, to the same finish
        {"07:00:00", "08:00:00", false}, {"10:30:00", "11:00:00", false},
    };
    int id = 100;
    for (const Case &c : cases) {
        exec("DELETE FROM tblAppTimes");
        exec("DELETE FROM tblAppResources");
        addAppointment(++id, kMonday, c.start, c.finish, {10});
        EXPECT_EQ(!conflict("9:00 AM", "10:00 AM").isEmpty(), c.conflicts) << c.start << " - " << c.finish;
    }
}

TEST_F(ConflictTest, WarningNamesTheResourceTimesAndDayExactly)
{
    addAppointment(100, kMonday, "09:15:00", "09:45:00", {10});
    EXPECT_EQ(conflict("9:00 AM", "10:00 AM"),
              "Conflicting Appointment with: Ann Lee's appointment at 9:15 AM - 9:45 AM on Monday, 14th February "
              "2005  \r\n");
}

TEST_F(ConflictTest, TheAppointmentBeingEditedNeverConflictsWithItself)
{
    addAppointment(100, kMonday, "09:00:00", "10:00:00", {10});
    EXPECT_EQ(conflict("9:00 AM", "10:00 AM", 10, 100), "");
    addAppointment(101, kMonday, "09:30:00", "10:30:00", {10});
    EXPECT_EQ(conflict("9:00 AM", "10:00 AM", 10, 100),
              "Conflicting Appointment with: Ann Lee's appointment at 9:30 AM - 10:30 AM on Monday, 14th February "
              "2005  \r\n");
}

TEST_F(ConflictTest, OnlyTheSameResourceOnTheSameDayConflicts)
{
    addAppointment(100, kMonday, "09:00:00", "10:00:00", {11});
    addAppointment(101, kMonday.addDays(1), "09:00:00", "10:00:00", {10});
    EXPECT_EQ(conflict("9:00 AM", "10:00 AM"), "");
    EXPECT_FALSE(conflict("9:00 AM", "10:00 AM", 11).isEmpty());

    addAppointment(102, kMonday, "09:10:00", "09:20:00", {10});
    addAppointment(103, kMonday, "09:30:00", "09:40:00", {10});
    const QString text = conflict("9:00 AM", "10:00 AM");
    EXPECT_EQ(text.count("Conflicting Appointment"), 1);
}

TEST_F(ConflictTest, AppointmentsEndingAtMidnightOverlapTheLastHour)
{
    addAppointment(100, kMonday, "23:00:00", "00:00:00", {10}); // stored midnight: the end of the day
    EXPECT_FALSE(conflict("11:30 PM", "11:45 PM").isEmpty());
    EXPECT_EQ(conflict("10:00 PM", "11:00 PM"), "");

    exec("DELETE FROM tblAppTimes");
    addAppointment(101, kMonday, "23:30:00", "23:45:00", {10});
    EXPECT_FALSE(conflict("11:00 PM", "12:00 AM").isEmpty());
    EXPECT_FALSE(conflict("11:00 PM", "12:00 PM").isEmpty()); // the closing label as the finish
    EXPECT_EQ(conflict("12:00 AM", "1:00 AM"), "");           // a start of midnight is the day's start
}

TEST_F(ConflictTest, EmptyFinishAsksNothingOfTheDatabase)
{
    int attempts = 0;
    clsADOfuncts::setOpenAttemptForTests([&](const QString &, Connection &) {
        ++attempts;
        return false;
    });
    ClsBusLogic logic;
    EXPECT_EQ(logic.AppointmentConflict("9:00 AM", "", kMondayText, "", 10, 0), "");
    EXPECT_EQ(logic.AppointmentConflictTimeOff("9:00 AM", "", kMondayText, "", 10), "");
    clsADOfuncts::setOpenAttemptForTests({});
    EXPECT_EQ(attempts, 0);
}

TEST_F(ConflictTest, NoConnectionMeansNoWarning)
{
    addAppointment(100, kMonday, "09:00:00", "10:00:00", {10}, {1});
    clsADOfuncts::setOpenAttemptForTests([](const QString &, Connection &) { return false; });
    clsADOfuncts::setRetryWaitForTests([] {});
    MsgBoxScript script;
    script.expect("Another user may be editing", vbNo).expect("Another user may be editing", vbNo);
    EXPECT_EQ(conflict("9:00 AM", "10:00 AM"), "");
    EXPECT_EQ(ClsBusLogic().AppointmentConflictPerson("", "", kMondayText, 1), "");
    clsADOfuncts::setOpenAttemptForTests({});
    clsADOfuncts::setRetryWaitForTests({});
}

TEST_F(ConflictTest, ChecksOfOneSaveRunOnOneConnection)
{
    addAppointment(100, kMonday, "09:00:00", "10:00:00", {10}, {1});
    int attempts = 0;
    clsADOfuncts::setOpenAttemptForTests([&](const QString &conn, Connection &cn) {
        ++attempts;
        return cn.Open(conn);
    });
    ClsBusLogic logic;
    CheckConnection checks;
    for (int resource : {10, 11}) {
        EXPECT_EQ(logic.AppointmentConflict(checks, "9:30 AM", "10:00 AM", kMondayText, "", resource, 0).isEmpty(),
                  resource != 10);
        EXPECT_EQ(logic.AppointmentConflictTimeOff(checks, "9:30 AM", "10:00 AM", kMondayText, "", resource), "");
    }
    EXPECT_EQ(logic.AppointmentConflictPerson(checks, "", "", kMondayText, 1),
              "Walk-in Customer already has an appointment on Monday, 14th February 2005 at 9:00 AM - 10:00 AM");
    EXPECT_EQ(attempts, 1);

    // When the connection cannot be made, the user is asked once and no check of the sequence warns.
    clsADOfuncts::setOpenAttemptForTests([&](const QString &, Connection &) {
        ++attempts;
        return false;
    });
    clsADOfuncts::setRetryWaitForTests([] {});
    MsgBoxScript script;
    script.expect("Another user may be editing", vbNo);
    CheckConnection refused;
    EXPECT_EQ(logic.AppointmentConflict(refused, "9:30 AM", "10:00 AM", kMondayText, "", 10, 0), "");
    EXPECT_EQ(logic.AppointmentConflictPerson(refused, "", "", kMondayText, 1), "");
    clsADOfuncts::setOpenAttemptForTests({});
    clsADOfuncts::setRetryWaitForTests({});
}

class TimeOffTest : public ConflictTest
{
protected:
    void SetUp() override
    {
        ConflictTest::SetUp();
        // Works Mondays 9 to 5, not on Tuesdays.
        exec("INSERT INTO tblTimeTable (ResourceID, Monday, MondayStart, MondayEnd, Tuesday, TuesdayStart, "
             "TuesdayEnd, Wednesday, WednesdayStart, WednesdayEnd) "
             "VALUES (10, 1, '09:00:00', '17:00:00', 0, '09:00:00', '17:00:00', 1, '08:00:00', '00:00:00')");
    }

    QString timeOff(const QString &start, const QString &finish, const QString &date = kMondayText, int resource = 10)
    {
        return ClsBusLogic().AppointmentConflictTimeOff(start, finish, date, QString(), resource);
    }
};

TEST_F(TimeOffTest, WorkingHoursAndDayOffTexts)
{
    EXPECT_EQ(timeOff("9:00 AM", "5:00 PM"), "");
    EXPECT_EQ(timeOff("8:45 AM", "10:00 AM"), "Ann Lee doesn't start until 9:00 AM on Monday's");
    EXPECT_EQ(timeOff("4:00 PM", "5:15 PM"), "Ann Lee finishes at 5:00 PM on Monday's");
    EXPECT_EQ(timeOff("8:00 AM", "6:00 PM"), "Ann Lee doesn't start until 9:00 AM on Monday's");
    EXPECT_EQ(timeOff("9:00 AM", "10:00 AM", "2/15/2005"), "It is: Ann Lee's Day off on Tuesday");
    EXPECT_EQ(timeOff("10:00 PM", "11:00 PM", "2/15/2005"), "It is: Ann Lee's Day off on Tuesday");
    EXPECT_EQ(timeOff("9:00 AM", "10:00 AM", kMondayText, 11), ""); // no working week
}

TEST_F(TimeOffTest, AWorkingDayEndingAtMidnightTakesTheLastHour)
{
    const QString wednesday = "2/16/2005";
    EXPECT_EQ(timeOff("10:00 PM", "11:55 PM", wednesday), "");
    EXPECT_EQ(timeOff("11:00 PM", "12:00 AM", wednesday), "");
    EXPECT_EQ(timeOff("7:00 AM", "8:00 AM", wednesday), "Ann Lee doesn't start until 8:00 AM on Wednesday's");
}

TEST_F(TimeOffTest, EmptyDayValuesGiveNoWarning)
{
    exec("UPDATE tblTimeTable SET MondayEnd = NULL WHERE ResourceID = 10");
    EXPECT_EQ(timeOff("8:00 AM", "6:00 PM"), "");
    exec("UPDATE tblTimeTable SET Tuesday = NULL WHERE ResourceID = 10");
    EXPECT_EQ(timeOff("9:00 AM", "10:00 AM", "2/15/2005"), "");
}

class CustomerConflictTest : public ConflictTest
{
protected:
    void SetUp() override
    {
        ConflictTest::SetUp();
        addCustomer(20, "Cy", "Tan");
    }
    QString person(int customer = 20, const QString &date = kMondayText)
    {
        return ClsBusLogic().AppointmentConflictPerson("9:00 AM", "10:00 AM", date, customer);
    }
};

TEST_F(CustomerConflictTest, AnyTimedAppointmentThatDayIsReported)
{
    EXPECT_EQ(person(), "");
    addAppointment(100, kMonday, "", "11:00:00", {10}, {20}); // a sale
    EXPECT_EQ(person(), "");
    addAppointment(101, kMonday, "14:00:00", "15:00:00", {10}, {20});
    exec("UPDATE tblAppTimes SET DateStamp = NULL"); // the check refreshes the copy itself
    EXPECT_EQ(person(), "Cy Tan already has an appointment on Monday, 14th February 2005 at 2:00 PM - 3:00 PM");
    EXPECT_EQ(person(20, "2/15/2005"), "");
    EXPECT_EQ(person(21), "");
}

} // namespace
