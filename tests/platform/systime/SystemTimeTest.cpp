#include "platform/systime/SystemTime.h"

#include "support/FakeSystemClock.h"

#include <gtest/gtest.h>

TEST(SystemTime, FieldsOfTheClockAndInvalidFieldsRefused)
{
    FakeSystemClock clock(QDateTime(QDate(2007, 11, 13), QTime(0, 25, 20, 499), Qt::UTC));
    const SYSTEMTIME now = GetSystemTime();
    EXPECT_EQ(now.wYear, 2007);
    EXPECT_EQ(now.wMonth, 11);
    EXPECT_EQ(now.wDay, 13);
    EXPECT_EQ(now.wDayOfWeek, 2) << "a Tuesday";
    EXPECT_EQ(now.wMilliseconds, 499);

    SYSTEMTIME later = now;
    later.wHour = 23;
    QString reason = QStringLiteral("left over");
    EXPECT_TRUE(SetSystemTime(later, &reason));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(clock.utcNow(), QDateTime(QDate(2007, 11, 13), QTime(23, 25, 20, 499), Qt::UTC));

    for (const quint16 month : {quint16(0), quint16(13)}) {
        SYSTEMTIME bad = now;
        bad.wMonth = month;
        EXPECT_FALSE(SetSystemTime(bad, &reason));
        EXPECT_EQ(reason, QStringLiteral("the date and time are not valid"));
    }
    clock.refuse(QStringLiteral("Operation not permitted"));
    EXPECT_FALSE(SetSystemTime(now, &reason));
    EXPECT_EQ(reason, QStringLiteral("Operation not permitted"));
    EXPECT_EQ(clock.setTimes().size(), 1);
}
