#include "quillmark/appointments/RepeatDates.h"

#include "platform/vb/DateTime.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

QList<QDate> series(int period, QDate start, QDate end)
{
    QList<QDate> out;
    for (VbDate d : RepeatDates::Series(period, VbDate::fromDate(start), VbDate::fromDate(end)))
        out << d.date();
    return out;
}

} // namespace

TEST(RepeatDates, PeriodsFromStartToEndBothIncluded)
{
    const struct
    {
        const char *what;
        int period;
        QDate start;
        QDate end;
        QList<QDate> dates;
    } cases[] = {
        {"weekly from a Monday to the Monday three weeks later",
         1,
         QDate(2026, 1, 5),
         QDate(2026, 1, 26),
         {QDate(2026, 1, 5), QDate(2026, 1, 12), QDate(2026, 1, 19), QDate(2026, 1, 26)}},
        {"monthly keeps the shorter day from February on",
         3,
         QDate(2026, 1, 31),
         QDate(2026, 4, 30),
         {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 28), QDate(2026, 4, 28)}},
        {"monthly in a leap year",
         3,
         QDate(2028, 1, 31),
         QDate(2028, 4, 30),
         {QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 29), QDate(2028, 4, 29)}},
        {"an end before the start", 0, QDate(2026, 3, 10), QDate(2026, 3, 9), {}},
        {"a one-day span", 0, QDate(2026, 3, 10), QDate(2026, 3, 10), {QDate(2026, 3, 10)}},
        {"fortnightly stops before a step past the end",
         2,
         QDate(2026, 3, 1),
         QDate(2026, 3, 28),
         {QDate(2026, 3, 1), QDate(2026, 3, 15)}},
        {"yearly over 29 February",
         6,
         QDate(2028, 2, 29),
         QDate(2030, 3, 1),
         {QDate(2028, 2, 29), QDate(2029, 2, 28), QDate(2030, 2, 28)}},
        {"no such period", 7, QDate(2026, 3, 1), QDate(2026, 3, 28), {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(series(c.period, c.start, c.end), c.dates) << c.what;
}
