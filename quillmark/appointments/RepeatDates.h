#pragma once

#include "platform/vb/VbDate.h"

#include <QList>
#include <QStringList>

// The automatic series of a repeating appointment: the start date and each date one period after
// the one before it, up to and including the end date; none when the end lies before the start.
// Periods by list position: 0 "Daily", 1 "Weekly", 2 "Fortnightly", 3 "Monthly", 4 "Quartly",
// 5 "Half Yearly", 6 "Yearly" (ClsBusLogic::PeriodFreq). Month steps count from the date before,
// so a day the next month lacks becomes its last day and the series keeps that shorter day.
// Times of day are dropped. Any other period gives no dates.
namespace RepeatDates {

QList<VbDate> Series(int period, VbDate start, VbDate end);

// The periods as the period lists show them, by position.
QStringList PeriodNames();

} // namespace RepeatDates
