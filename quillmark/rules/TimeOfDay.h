#pragma once

#include "platform/vb/VbDate.h"

#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

// Times of day as the business rules compare them: whole seconds since midnight, with the end of
// the day (24:00) as 86400. The label table writes the midnight hour as "0:05 AM" and closes
// with "12:00 PM" (index 288), which stands for the end of the day, never for noon.
namespace TimeOfDay {

constexpr int EndOfDay = 86400;

// Seconds since midnight of a time (the date part ignored).
int SecondsOfDay(VbDate time);

// The hour on the 12-hour clock as the labels write it: "0" for 0, "12" for 12, "1" for 13, "12"
// for 24 (the end of the day).
QString Hour12(int hour);

// The schedule's time label of an hour (0 to 24) and minute: "h:mm AM", the hour as Hour12 gives
// it, two-digit minutes, " AM" before noon and " PM" from noon on ("0:05 AM", "9:30 AM",
// "12:00 PM", "1:03 PM"; the end of the day is "12:00 PM"). The label table gstrTimes is built
// from it, so every label made here is one the table holds, whatever designators the locale has.
QString Label(int hour, int minute);
QString Label(const QTime &time);

// A time text of the midnight hour in the labels' form ("12:05 AM" is "0:05 AM"); other texts
// unchanged.
QString LabelForm(const QString &text);

// gstrTimes(index); VbError 9 (subscript out of range) for an index outside the table.
const QString &LabelAt(int index);

// The time of day of gstrTimes(index) in seconds; the closing label is the end of the day.
int LabelSeconds(int index);

// A finish time text in seconds: midnight, and the closing label's text when it is not after the
// start, stand for the end of the day.
int FinishSeconds(const QString &finishTime, int startSeconds);

// Seconds since midnight of a stored time read by arithmetic: a QTime, or a text of exactly
// "HH:MM:SS" or "HH:MM" (two digits each, a time of the day); nullopt for any other value, which
// is read as a date instead.
std::optional<int> StoredSeconds(const QVariant &value);

// True while gstrTimes is the label table of every 5 minutes of the day (index k for k * 5
// minutes, the closing label at 288), as the schedule builds it; a label's index is then found by
// arithmetic.
bool StandardLabels();

// A stored finish time (a database value); midnight stands for the end of the day.
int StoredFinishSeconds(const QVariant &finishTime);

// Seconds since midnight of a time as people type it: an hour with or without minutes ("9",
// "9:30", "930", "9.30"), followed by AM or PM in any case, with or without a blank or dots ("9am",
// "9:30 P.M.", "9 p"), or without them on the 24-hour clock ("17:30", "24:00" for the end of the
// day); nullopt for any other text.
std::optional<int> TypedSeconds(const QString &text);

// The value a time in seconds is bound with: a QTime, or "24:00:00" for the end of the day
// (stored times are 'HH:MM:SS' texts, so it compares after every time of the day).
QVariant SqlTime(int seconds);

} // namespace TimeOfDay
