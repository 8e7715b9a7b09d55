#include "RulesTest.h"

#include "quillmark/core/clsADOfuncts.h"
#include "quillmark/rules/ClsBusLogic.h"

#include "platform/db/Connection.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

const int kApp = 200;

// An appointment on 5 January 2005 from 9 to 10 with customers Ann Smith and Ann Smithers,
// resources Res A and Res B, the good Cut and the description Bring photo.
class AppTextsTest : public RulesDbTest
{
protected:
    void SetUp() override
    {
        RulesDbTest::SetUp();
        addResource(12, "Rea", "One", "Res A");
        addResource(13, "Reb", "Two", "Res B");
        addCustomer(30, "Ann", "Smith", "555 1234");
        addCustomer(31, "Ann", "Smithers");
        addAppointment(kApp, QDate(2005, 1, 5), "09:00:00", "10:00:00", {12, 13}, {30, 31});
        exec("INSERT INTO tblGS (ID, GSTitle, Active) VALUES (40, 'Cut', 1)");
        addGood(40);
        setTask(-1, "Bring photo");
    }

    void addGood(int serviceID, int app = kApp)
    {
        exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID, Price) VALUES (?, 12, 30, ?, 0)",
             {app, serviceID});
    }
    void setTask(int taskID, const QString &text)
    {
        exec("DELETE FROM tblAppTasks WHERE SharedAppID = ?", {kApp});
        exec("INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (?, ?, ?)", {kApp, taskID, text});
    }

    QString caption(int app = kApp) { return ClsBusLogic().AppContent(app); }
    QString details(int app = kApp) { return ClsBusLogic().AppContentExtended(app); }
};

TEST_F(AppTextsTest, CaptionListsCustomersTimeGoodsDescriptionAndResources)
{
    EXPECT_EQ(caption(), "Ann Smith\r\nAnn Smithers\r\n9:00 AM-10:00 AM 05th Jan\r\nCut\r\nBring photo\r\nRes A\r\n"
                         "Res B\r\n");
}

TEST_F(AppTextsTest, CaptionComparesWholeNamesWithoutRegardToCase)
{
    // The customers in the other order: the shorter name is not lost inside the longer one.
    exec("DELETE FROM tblAppCustomers");
    exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, 31), (?, 30)", {kApp, kApp});
    addCustomer(32, "ANN", "SMITH");
    exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, 32)", {kApp});
    // A title that is part of a customer's name is listed; one equal to an earlier line is not.
    exec("INSERT INTO tblGS (ID, GSTitle, Active) VALUES (41, 'Smith', 1), (42, 'CUT', 1), (43, 'Res A', 1)");
    addGood(41);
    addGood(42);
    addGood(43);

    EXPECT_EQ(caption(), "Ann Smithers\r\nAnn Smith\r\n9:00 AM-10:00 AM 05th Jan\r\nCut\r\nSmith\r\nRes A\r\n"
                         "Bring photo\r\nRes A\r\nRes B\r\n");
}

TEST_F(AppTextsTest, CaptionDayHasTwoDigitsAndItsSuffix)
{
    const QList<std::pair<int, QString>> days{{1, "01st"}, {2, "02nd"}, {3, "03rd"}, {11, "11th"}, {22, "22nd"}};
    for (const auto &[day, text] : days) {
        exec("UPDATE tblAppTimes SET RealDate = ?, DateStamp = ?, TimeStamp = '13:05:00', Duration = '00:00:00'",
             {QDate(2005, 3, day), QDate(2005, 3, day)});
        EXPECT_TRUE(caption().contains("\r\n1:05 PM-12:00 AM " + text + " Mar\r\n")) << qPrintable(caption());
    }
}

TEST_F(AppTextsTest, CaptionTimeLineNeedsBothItsTimesAndItsDay)
{
    // Times met before on a day that cannot be read, then that day with times that cannot be.
    EXPECT_TRUE(caption().contains("\r\n9:00 AM-10:00 AM 05th Jan\r\n")) << qPrintable(caption());
    exec("UPDATE tblAppTimes SET DateStamp = 'someday'");
    EXPECT_EQ(caption(), "Ann Smith\r\nAnn Smithers\r\nCut\r\nBring photo\r\nRes A\r\nRes B\r\n");
    exec("UPDATE tblAppTimes SET DateStamp = ?, TimeStamp = 'late'", {QDate(2005, 1, 5)});
    EXPECT_EQ(caption(), "Ann Smith\r\nAnn Smithers\r\nCut\r\nBring photo\r\nRes A\r\nRes B\r\n");
}

TEST_F(AppTextsTest, CaptionTimeLineFollowsAChangeOfTheRegionalSettings)
{
    EXPECT_TRUE(caption().contains("\r\n9:00 AM-10:00 AM 05th Jan\r\n")) << qPrintable(caption());
    {
        RegionalSettings german = RegionalSettings::forName("de_DE");
        german.abbreviatedMonthNames[0] = "Jän";
        LocaleOverride locale(german);
        EXPECT_TRUE(caption().contains(" 05th Jän\r\n")) << qPrintable(caption());
    }
    EXPECT_TRUE(caption().contains("\r\n9:00 AM-10:00 AM 05th Jan\r\n")) << qPrintable(caption());
}

TEST_F(AppTextsTest, CaptionWithoutCustomersHasNoTimeLine)
{
    exec("DELETE FROM tblAppCustomers");
    EXPECT_EQ(caption(), "Cut\r\nBring photo\r\n");
}

TEST_F(AppTextsTest, CaptionNeverHoldsAnEmptyLine)
{
    exec("INSERT INTO tblGS (ID, GSTitle, Active) VALUES (44, '', 1), (45, NULL, 1)");
    addGood(44);
    addGood(45);
    exec("UPDATE tblEmployees SET DisplayName = '' WHERE ID = 13");
    setTask(-1, "");
    const QString text = caption();
    EXPECT_EQ(text, "Ann Smith\r\nAnn Smithers\r\n9:00 AM-10:00 AM 05th Jan\r\nCut\r\nRes A\r\n");
    EXPECT_FALSE(text.contains("\r\n\r\n"));
}

TEST_F(AppTextsTest, CaptionSkipsWhatFailsAndKeepsTheRest)
{
    exec("DROP TABLE tblGS"); // the goods and services cannot be read
    exec("UPDATE tblAppTimes SET TimeStamp = 'late'");
    EXPECT_EQ(caption(), "Ann Smith\r\nAnn Smithers\r\nBring photo\r\nRes A\r\nRes B\r\n");
    EXPECT_THROW(details(), VbError);
}

TEST_F(AppTextsTest, DescriptionComesFromTheStandardListWhenTheTextIsEmpty)
{
    exec("INSERT INTO tblTasks (ID, Tasks, IsDeleted) VALUES (50, 'Colour', 0)");
    setTask(50, "");
    EXPECT_TRUE(caption().contains("\r\nCut\r\nColour\r\nRes A\r\n"));
    EXPECT_TRUE(details().contains("Note: Colour\r\n"));
    setTask(51, ""); // names no row
    EXPECT_FALSE(details().contains("Note: "));
    setTask(-1, "");
    EXPECT_FALSE(details().contains("Note: "));
}

TEST_F(AppTextsTest, DetailsTextLineByLine)
{
    EXPECT_EQ(details(), "09:00 - 10:00, 5th Jan\r\n\r\nCustomers: \r\nAnn Smith - 555 1234\r\nAnn Smithers - \r\n"
                         "\r\nGS: \r\nCut\r\nNote: Bring photo\r\n\r\nResources: \r\nRes A\r\nRes B\r\n");
}

TEST_F(AppTextsTest, DetailsTextWithoutGoodsNoteOrResources)
{
    exec("DELETE FROM tblAppSales");
    exec("DELETE FROM tblAppTasks");
    EXPECT_EQ(details(), "09:00 - 10:00, 5th Jan\r\n\r\nCustomers: \r\nAnn Smith - 555 1234\r\nAnn Smithers - \r\n"
                         "\r\nResources: \r\nRes A\r\nRes B\r\n");

    // The customer rows come with the resources, so without customers there is no time line either.
    exec("DELETE FROM tblAppCustomers");
    EXPECT_EQ(details(), "\r\n\r\nResources: \r\nRes A\r\nRes B\r\n");
    exec("DELETE FROM tblAppResources");
    EXPECT_EQ(details(), "\r\n\r\nResources: \r\n");
}

TEST_F(AppTextsTest, DetailsTextLeavesOutATimeLineItCannotBuild)
{
    exec("UPDATE tblAppTimes SET TimeStamp = NULL");
    const QString text = details();
    EXPECT_TRUE(text.startsWith("Customers: \r\nAnn Smith - 555 1234\r\n")) << qPrintable(text);
    EXPECT_FALSE(text.contains("\r\n\r\n\r\n"));
}

TEST_F(AppTextsTest, NoConnectionGivesEmptyTexts)
{
    clsADOfuncts::setOpenAttemptForTests([](const QString &, Connection &) { return false; });
    clsADOfuncts::setRetryWaitForTests([] {});
    MsgBoxScript script;
    script.expect("Another user may be editing", vbNo).expect("Another user may be editing", vbNo);
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(details(), "");
    clsADOfuncts::setOpenAttemptForTests({});
    clsADOfuncts::setRetryWaitForTests({});
}

} // namespace
