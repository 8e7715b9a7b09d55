#include "quillmark/appointments/EditorRules.h"
#include "quillmark/core/Arrays.h"

#include <gtest/gtest.h>

using namespace EditorRules;

TEST(EditorRules, TimeListPositions)
{
    // The day from 8 in quarter hours: row 8 is 10:00 AM (entry 24); an hour later the finish
    // list's entry 35 is 11:00 AM.
    const TimePositions fresh = NewAppointmentPositions(8, 60, 4);
    EXPECT_FLOAT_EQ(fresh.Start, 24);
    EXPECT_FLOAT_EQ(fresh.Finish, 35);
    const TimePositions halfHours = NewAppointmentPositions(3, 45, 2);
    EXPECT_FLOAT_EQ(halfHours.Start, 18);
    EXPECT_FLOAT_EQ(halfHours.Finish, 26);
    const TimePositions stored = StoredAppointmentPositions(8, 4, 4);
    EXPECT_FLOAT_EQ(stored.Start, 24);
    EXPECT_FLOAT_EQ(stored.Finish, 35);
    EXPECT_DOUBLE_EQ(HandedOverRows(QString()), 0);
    EXPECT_DOUBLE_EQ(HandedOverRows(QStringLiteral("12")), 12);
}

TEST(EditorRules, MediaListNames)
{
    const struct
    {
        QString sound;
        std::optional<QString> listed;
    } cases[] = {
        {QStringLiteral("C:\\Media\\Sounds\\chime.wav"), QStringLiteral("chime.")},
        {QStringLiteral("bell.wav"), QStringLiteral("bell.")},
        {QStringLiteral("/home/ann/media/gong.ogg"), QStringLiteral("gong.")},
        {QString(), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("C:\\a\\ab"), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MediaListName(c.sound), c.listed) << qPrintable(c.sound);
}

TEST(EditorRules, MinutesBeforeTheStart)
{
    const QTime start(9, 0);
    const struct
    {
        QTime reminder;
        int minutes;
    } cases[] = {
        {QTime(8, 0), 60}, {QTime(8, 45), 15},   {QTime(7, 30), 90},
        {QTime(9, 0), 0},  {QTime(9, 10), 1430}, {QTime(8, 59, 40), 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MinutesBefore(start, c.reminder), c.minutes) << qPrintable(c.reminder.toString());
    // Over midnight: a reminder the evening before an early start.
    EXPECT_EQ(MinutesBefore(QTime(0, 10), QTime(23, 50)), 20);
}

TEST(EditorRules, IdListsTreatASingleZeroAsEmpty)
{
    VbArray ids;
    EXPECT_TRUE(IDsEmpty(ids));
    EXPECT_EQ(FirstID(ids), 0);
    ClearIDs(ids);
    EXPECT_TRUE(IDsEmpty(ids));
    AppendID(ids, 7);
    EXPECT_EQ(ids.UBound(), 0);
    EXPECT_FALSE(IDsEmpty(ids));
    AppendID(ids, 9);
    EXPECT_EQ(ids.UBound(), 1);
    EXPECT_EQ(IDAt(ids, 1), 9);
    EXPECT_EQ(IDAt(ids, 2), 0);
    EXPECT_EQ(FirstID(ids), 7);
}

TEST(EditorRules, LabourTimesReadAsHoursAndMinutes)
{
    const struct
    {
        QVariant text;
        int minutes;
    } cases[] = {
        {QStringLiteral("1h 30m"), 90},
        {QStringLiteral("1 hr 30 mins"), 90},
        {QStringLiteral("1h30"), 90},
        {QStringLiteral("0:30"), 30},
        {QStringLiteral("1:15"), 75},
        {QStringLiteral("25:00"), 0},
        {QStringLiteral("1:75"), 0},
        {QStringLiteral("one hour"), 0},
        {QString(), 0},
        {QVariant(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LabourMinutes(c.text), c.minutes) << qPrintable(c.text.toString());
}

TEST(EditorRules, TheTalliedFinishIsTheLatestEntryNotLaterThanIt)
{
    const QStringList entries{"9:05 AM", "9:10 AM", "9:15 AM"};
    EXPECT_EQ(TalliedFinishIndex(entries, QTime(10, 0)), 2); // after the last
    EXPECT_EQ(TalliedFinishIndex(entries, QTime(9, 15)), 2); // equal to the last
    EXPECT_EQ(TalliedFinishIndex(entries, QTime(9, 12)), 1); // between two
    EXPECT_EQ(TalliedFinishIndex(entries, QTime(1, 0)), 0);  // every entry later
}

TEST(EditorRules, AReminderStaysOnTheAppointmentsDay)
{
    EXPECT_EQ(ReminderBefore(QTime(9, 0), 15), QTime(8, 45));
    // Before midnight of the day: kept at 0:00 rather than moved to the evening.
    EXPECT_EQ(ReminderBefore(QTime(0, 5), 10), QTime(0, 0));
}
