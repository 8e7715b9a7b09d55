#pragma once

#include <QDateTime>

// The interval of the automatic sync as its picker shows it: the last two digits of the year are
// the days, the hour and the minute are hours and minutes.

// minute * 60 + hour * 3600 + (year modulo 100) * 86400.
qint32 ScheduleToSeconds(const QDateTime &value);
// 0 (or less) gives the zero date (30 December 1899, 00:00); otherwise 1 January of the year 2000 + days,
// at the hours and minutes; left-over seconds are dropped.
QDateTime SecondsToSchedule(qint32 seconds);
