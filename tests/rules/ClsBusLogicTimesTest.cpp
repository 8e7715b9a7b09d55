#include "RulesTest.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/schedule/ScheduleTables.h"

#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/vb/VbError.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

using TimeTextsTest = RulesTest;

TEST_F(TimeTextsTest, LabelTableRunsFromMidnightToTheClosingLabel)
{
    ASSERT_EQ(gstrTimes.size(), 289);
    const QList<std::pair<int, QString>> cases{{0, "0:00 AM"},    {1, "0:05 AM"},   {11, "0:55 AM"},
                                               {108, "9:00 AM"},  {143, "11:55 AM"}, {144, "12:00 PM"},
                                               {145, "12:05 PM"}, {156, "1:00 PM"},  {287, "11:55 PM"},
                                               {288, "12:00 PM"}};
    for (const auto &[index, label] : cases)
        EXPECT_EQ(gstrTimes.at(index), label) << index;
}

TEST_F(TimeTextsTest, RowTopsAreTheLowerEdgesOfTheRowsAndOneClosingEntry)
{
    // 8 to 18 with four rows an hour: 40 rows, entries 0 to 40.
    ASSERT_EQ(glngRowTops.size(), 41);
    EXPECT_EQ(glngRowTops.at(0), 240);
    EXPECT_EQ(glngRowTops.at(39), 40 * 240);
    EXPECT_EQ(glngRowTops.at(40), 41 * 240);

    DayStartHour = 0;
    DayFinishHour = 24;
    SlotsPerHour = 12;
    CellHeight = 90;
    ScheduleTables::BuildRowTops();
    ASSERT_EQ(glngRowTops.size(), 289);
    for (int k = 1; k < glngRowTops.size(); ++k)
        ASSERT_GT(glngRowTops.at(k), glngRowTops.at(k - 1));
    EXPECT_EQ(glngRowTops.last(), 289 * 90);
}

TEST_F(TimeTextsTest, TimeToYCellFindsTheStepOfTheLabel)
{
    const QList<std::pair<QString, int>> cases{
        {"9:05 AM", 13},   {"8:00 AM", 0},   {"7:00 AM", -12}, {"9:05:00 AM", 13},
        {"9:05 am", 0},    {"", 0},          {"13:05", 61},    {"9:05", 13},
        {"12:00 PM", 48},  // noon, never the closing label
        {"12:30 AM", -90}, {"12:05 AM", -95}, {"12:00 AM", -96}, {"12:05:00 AM", -95},
        {"0:30", -90},     {"11:55 PM", 191}, {"9:07 AM", 0}, // no label of its own
    };
    ClsBusLogic logic;
    for (const auto &[text, step] : cases)
        EXPECT_EQ(logic.TimeToYCell(text), step) << qPrintable(text);
}

TEST_F(TimeTextsTest, TimeToYCellAccurateCountsMinutesAsFifthsOfAStep)
{
    const QList<std::pair<QString, float>> cases{
        {"9:07 AM", 13.4f},  {"9:04 AM", 12.8f},   {"9:09 AM", 13.8f}, {"9:05:59 AM", 13.0f},
        {"9:05 AM", 13.0f},  {"12:30 AM", -90.0f}, {"13:07", 61.4f},   {"8:00 AM", 0.0f},
        // The closing label is the end of the day: the last minutes of the day keep their place.
        {"11:55 PM", 191.0f}, {"11:56 PM", 191.2f}, {"11:59 PM", 191.8f},
    };
    ClsBusLogic logic;
    for (const auto &[text, step] : cases)
        EXPECT_FLOAT_EQ(logic.TimeToYCellAccurate(text), step) << qPrintable(text);
}

TEST_F(TimeTextsTest, TimeAddAndSubtractWrapPastMidnight)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.TimeAdd("11:50 PM", 15), "12:05 AM");
    EXPECT_EQ(logic.TimeSubtract("1:05 PM", 15), "12:50 PM");
    EXPECT_EQ(logic.TimeAdd("9:05:30 AM", 0), "9:05 AM");
    EXPECT_EQ(logic.TimeSubtract("12:10 AM", 20), "11:50 PM");
    EXPECT_EQ(logic.TimeAdd("9:00 AM", 90), "10:30 AM");
    EXPECT_THROW(logic.TimeAdd("not a time", 5), VbError);
}

TEST_F(TimeTextsTest, TimeWithoutSecsDropsSecondsAndDots)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.TimeWithoutSecs("9:05:00 AM", false, false), "9:05 AM");
    EXPECT_EQ(logic.TimeWithoutSecs("13:05:00", true, false), "13:05");
    EXPECT_EQ(logic.TimeWithoutSecs("13:05:00", true, true), "1:05 PM");
    EXPECT_EQ(logic.TimeWithoutSecs("09:00:00", false, false), "9:00 AM");
    EXPECT_EQ(logic.TimeWithoutSecs("09:00:00", true, false), "09:00");

    auto dotted = RegionalSettings::forName("en_US");
    dotted.amDesignator = "a.m.";
    dotted.pmDesignator = "p.m.";
    LocaleOverride locale(dotted);
    EXPECT_EQ(logic.TimeWithoutSecs("1:05 p.m.", false, false), "1:05 PM");
}

TEST_F(TimeTextsTest, TimeWithoutSecsTakesTheDesignatorFromTheTimesOwnHourWhereTheLocaleHasNone)
{
    LocaleOverride locale("de_DE");
    ClsBusLogic logic;
    const struct
    {
        const char *time;
        const char *text;
    } cases[] = {
        {"00:00:00", "12:00 AM"}, {"11:59:00", "11:59 AM"}, {"12:00:00", "12:00 PM"},
        {"14:30:00", "2:30 PM"},  {"23:59:00", "11:59 PM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(logic.TimeWithoutSecs(c.time, false, false), c.text) << c.time;
    EXPECT_EQ(logic.TimeWithoutSecs("14:30:00", true, false), "14:30");
}

TEST_F(TimeTextsTest, TimeTextsKeepTheUsersDesignatorsOfAnyScript)
{
    RegionalSettings japan = RegionalSettings::forName("ja_JP");
    japan.setTimePattern("h:mm:ss tt");
    LocaleOverride locale(japan);
    ClsBusLogic logic;
    EXPECT_EQ(logic.TimeWithoutSecs("10:00:00", false, false), "10:00 \u5348\u524D");
    EXPECT_EQ(logic.TimeWithoutSecs("14:30:00", false, false), "2:30 \u5348\u5F8C");
    EXPECT_EQ(logic.TimeAdd("10:00 \u5348\u524D", 90), "11:30 \u5348\u524D");
    EXPECT_EQ(logic.TimeToYCell("2:30 \u5348\u5F8C"), logic.TimeToYCell("2:30 PM"));
    EXPECT_FLOAT_EQ(logic.TimeToYCellAccurate("2:30 \u5348\u5F8C"), logic.TimeToYCellAccurate("2:30 PM"));
}

TEST_F(TimeTextsTest, TimeTextsKeepTheTimeSeparatorOfTheUsersFormat)
{
    RegionalSettings finland = RegionalSettings::forName("fi_FI");
    finland.setTimePattern("h.mm.ss tt");
    LocaleOverride locale(finland);
    ClsBusLogic logic;
    EXPECT_EQ(logic.TimeWithoutSecs("14:30:00", false, false), "2.30 IP");
    EXPECT_EQ(logic.TimeAdd("2.30 IP", 45), "3.15 IP");
    EXPECT_EQ(logic.TimeToYCell("2.30 IP"), logic.TimeToYCell("2:30 PM"));
}

TEST_F(TimeTextsTest, HourAndMinuteTexts)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.Time24HrTo12Hr(0), "0");
    EXPECT_EQ(logic.Time24HrTo12Hr(12), "12");
    EXPECT_EQ(logic.Time24HrTo12Hr(13), "1");
    EXPECT_EQ(logic.Time24HrTo12Hr(24), "12");
    EXPECT_EQ(logic.TimeHrSegs(1, 12), "00");
    EXPECT_EQ(logic.TimeHrSegs(0, 12), "00");
    EXPECT_EQ(logic.TimeHrSegs(2, 12), "05");
    EXPECT_EQ(logic.TimeHrSegs(12, 12), "55");
    EXPECT_EQ(logic.TimeHrSegs(2, 4), "15");
    EXPECT_EQ(logic.TimeHrSegs(3, 4), "30");
}

TEST_F(TimeTextsTest, PositionsBecomeLabelsAndCells)
{
    ClsBusLogic logic;
    EXPECT_EQ(logic.YCellToTime("25920"), "9:00 AM"); // 108 x 240
    EXPECT_EQ(logic.YCellToTime("300"), "0:05 AM");   // 1.25 rounds to 1
    EXPECT_EQ(logic.YCellToTime("600"), "0:10 AM");   // 2.5 rounds to 2
    EXPECT_EQ(logic.YCellToTimeAccurate("840"), "0:20 AM"); // 3.5 rounds to 4
    EXPECT_THROW(logic.YCellToTime(QString::number(289 * 240)), VbError);

    EXPECT_EQ(logic.YaxisToYCell(0), -1);
    EXPECT_EQ(logic.YaxisToYCell(239), -1);
    EXPECT_EQ(logic.YaxisToYCell(240), 0);
    EXPECT_EQ(logic.YaxisToYCell(41 * 240), 0); // at the closing entry
    EXPECT_EQ(logic.YaxisToYCell(50000), 0);
    glngRowTops.clear();
    EXPECT_EQ(logic.YaxisToYCell(100), 0);

    EXPECT_EQ(logic.XaxisToXCell(150), 2);
    EXPECT_EQ(logic.XaxisToXCell(250), 2);
    EXPECT_EQ(logic.XaxisToXCell(350), 4);
}

TEST_F(TimeTextsTest, MembersThatReadTheLabelTableRaiseBeforeItIsBuilt)
{
    gstrTimes.clear();
    ClsBusLogic logic;
    QComboBox combo;
    combo.addItem("kept");
    EXPECT_THROW(logic.TimeToYCell("9:00 AM"), VbError);
    EXPECT_THROW(logic.TimeToYCellAccurate("9:00 AM"), VbError);
    EXPECT_THROW(logic.LoadTimes(96, 12, combo, 0, 0), VbError);
    EXPECT_EQ(combo.count(), 1);
}

TEST_F(TimeTextsTest, MinuteAndHourChecksCapWithAMessage)
{
    ClsBusLogic logic;
    {
        MsgBoxScript script; // no box for values in range
        EXPECT_EQ(logic.MinuteCheck(59), 59);
        EXPECT_EQ(logic.HourCheck(24), 24);
    }
    MsgBoxScript script;
    script.expect("You cannot have :60 in a hour.", vbOK).expect("You cannot have :25 in a day.", vbOK);
    EXPECT_EQ(logic.MinuteCheck(60), 59);
    EXPECT_EQ(logic.HourCheck(25), 24);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown().at(0).prompt, "You cannot have :60 in a hour.");
    EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    EXPECT_EQ(script.shown().at(1).prompt, "You cannot have :25 in a day.");
}

TEST_F(TimeTextsTest, LoadTimesListsTheDayAndSelectsWithinIt)
{
    ClsBusLogic logic;
    QComboBox combo;
    logic.LoadTimes(96, 12, combo, 500, 0);
    ASSERT_EQ(combo.count(), 121);
    EXPECT_EQ(combo.itemText(0), "8:00 AM");
    EXPECT_EQ(combo.itemText(120), "6:00 PM");
    EXPECT_EQ(combo.currentIndex(), 120);

    logic.LoadTimes(96, 12, combo, -1, 0);
    EXPECT_EQ(combo.count(), 121);
    EXPECT_EQ(combo.currentIndex(), -1);

    logic.LoadTimes(97, 12, combo, 2.5f, 0); // finish combo: five minutes later, 2.5 selects 2
    EXPECT_EQ(combo.itemText(0), "8:05 AM");
    EXPECT_EQ(combo.currentIndex(), 2);

    logic.LoadTimes(216, 12, combo, 0, 18);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "6:00 PM");

    logic.LoadTimes(96, 12, combo, 276, 24); // working hours run to the closing label
    EXPECT_EQ(combo.count(), 193);
    EXPECT_EQ(combo.currentText(), "12:00 PM");
    EXPECT_EQ(combo.currentIndex(), 192);

    logic.LoadTimes(230, 12, combo, 0, 18); // beyond the finish: an empty list
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);

    EXPECT_THROW(logic.LoadTimes(289, 12, combo, 0, 0), VbError);
    EXPECT_THROW(logic.LoadTimes(96, 12, combo, 0, 25), VbError);
}

} // namespace
