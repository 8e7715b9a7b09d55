#pragma once

#include "platform/vb/VbDate.h"

#include <QString>
#include <QVariant>

// VB's date functions on VbDate. Texts are read and names given by the user's regional
// settings (platform/locale).

// First day of the week (Weekday, DateDiff "ww", DatePart, WeekdayName, Format).
constexpr int vbUseSystemDayOfWeek = 0;
constexpr int vbSunday = 1;
constexpr int vbMonday = 2;
constexpr int vbTuesday = 3;
constexpr int vbWednesday = 4;
constexpr int vbThursday = 5;
constexpr int vbFriday = 6;
constexpr int vbSaturday = 7;
// First week of the year (DatePart "ww", Format "ww").
constexpr int vbUseSystem = 0;
constexpr int vbFirstJan1 = 1;
constexpr int vbFirstFourDays = 2;
constexpr int vbFirstFullWeek = 3;

// DateSerial: the date of a year, month and day, carrying overflow as VB does: month 13 is
// January of the next year, month 0 December of the year before, day 0 the last day of the month
// before, day 32 runs into the next month, negative values count back. Years 0 to 29 are
// 2000 to 2029 and 30 to 99 are 1930 to 1999. Out of range: VbError 6.
VbDate DateSerial(int year, int month, int day);
// TimeSerial: a time on day 0, carrying overflow into the days (TimeSerial(25, 0, 0) is
// 31 December 1899 01:00, serial 1.041666; TimeSerial(0, -1, 0) is 29 December 1899 23:59).
VbDate TimeSerial(int hour, int minute, int second);

// CDate and the readers of texts. A text is read as VB reads it under the user's locale: a date
// in the locale's order ("12/26/2026" en_US, "26/12/2026" en_GB, "26.12.2026" de_DE; a year
// first when it has four digits, "2026-12-26"; the other order when the locale's order gives no
// valid date; month names and abbreviations; two parts are a month and day of the current
// year), a time ("9:30", "9:30 AM", "09:30:15", "1 PM", the locale's designators with or
// without dots), or a date and a time in either order. Where the locale writes dates and times
// with the same separator ("27.12.2026", "14.30"), three groups are a date, two groups without a
// year are a time, and a date followed by two or three groups is a date and its time. Numbers
// given as numbers are serials.
VbDate CDate(const QString &text);   // unreadable: VbError 13
VbDate CDate(const char *text);
VbDate CDate(double serial);         // out of range: VbError 6
VbDate CDate(const QVariant &value); // QDate/QTime/QDateTime, VbDate, numbers, texts; null: VbError 94
bool IsDate(const QString &text);
bool IsDate(const QVariant &value);
// The date part (DateValue) and the time part (TimeValue) of a text; VbError 13 when unreadable.
VbDate DateValue(const QString &text);
VbDate TimeValue(const QString &text);
// Reads a text; false when it is not a date (no exception).
bool tryParseDate(const QString &text, VbDate *result);
// Reads a text that is a date without a time of day; false for any other text (no exception).
bool tryParseDay(const QString &text, VbDate *result);

// Parts of a date.
int Year(VbDate date);
int Month(VbDate date);
int Day(VbDate date);
int Hour(VbDate date);
int Minute(VbDate date);
int Second(VbDate date);
// 1 to 7, 1 being `firstDayOfWeek` (default Sunday: Weekday of a Monday is 2).
int Weekday(VbDate date, int firstDayOfWeek = vbSunday);

// The locale's name of weekday `weekday` (1 = `firstDayOfWeek`; VB's default is the system's
// first day, so WeekdayName(1) is "Monday" in en_GB: pass vbSunday to count from Sunday) and of
// month `month` (1 = January). Out of range: VbError 5.
QString WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbUseSystemDayOfWeek);
QString MonthName(int month, bool abbreviate = false);

// DateAdd with the interval texts "yyyy", "q", "m", "y", "d", "w", "ww", "h", "n", "s" (any
// case). The number is cut to a whole number (Fix). Months, quarters and years keep the day
// where the month has it and otherwise take the month's last day (31 January + 1 month is
// 28/29 February). Unknown interval or result out of range: VbError 5.
VbDate DateAdd(const QString &interval, double number, VbDate date);
// DateDiff: the number of interval boundaries crossed from `date1` to `date2` (negative when
// date2 is the earlier): "yyyy" counts year changes (31 Dec to 1 Jan is 1), "m" month changes,
// "q" quarter changes, "d"/"y" midnights, "h"/"n" hour and minute changes, "s" seconds, "w" whole
// weeks (days / 7, cut), "ww" the `firstDayOfWeek`s passed.
qint64 DateDiff(const QString &interval, VbDate date1, VbDate date2,
                int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);
// DatePart: "yyyy", "q", "m", "y" (day of the year), "d", "w" (Weekday), "ww" (week of the year
// by `firstWeekOfYear`), "h", "n", "s".
int DatePart(const QString &interval, VbDate date,
             int firstDayOfWeek = vbSunday, int firstWeekOfYear = vbFirstJan1);
