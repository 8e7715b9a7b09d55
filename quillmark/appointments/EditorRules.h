#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <optional>

class VbArray;

// The rules of the appointment editor that need no window: the id lists kept beside its lists,
// the positions its time lists open at, the media names it lists and the minutes before the start
// at which a stored reminder falls due.
namespace EditorRules {

// --- id lists (Long lists from 0, parallel to a list box) ---

// A list that holds a single 0, or that has no items, counts as empty.
bool IDsEmpty(const VbArray &ids);
// Appends an id: an empty list is re-made with the one element, any other grows by one.
void AppendID(VbArray &ids, int id);
// Element 0 as a number; 0 for a list without items.
int FirstID(const VbArray &ids);
// Element i as a number; 0 outside the list.
int IDAt(const VbArray &ids, int i);
// The list back to a single 0.
void ClearIDs(VbArray &ids);

// --- time lists ---

// Where the start and finish lists open (entry positions, fractional; the list rounds them).
struct TimePositions
{
    float Start = 0;
    float Finish = 0;
};
// A new appointment at schedule row yCell (rows of 60 / slotsPerHour minutes from the day's first
// hour) lasting `duration` minutes.
TimePositions NewAppointmentPositions(float yCell, int duration, int slotsPerHour);
// A stored appointment whose box has its top at row `topCell` and spans `cellSpan` rows.
TimePositions StoredAppointmentPositions(double topCell, double cellSpan, int slotsPerHour);
// A row count handed over as text: an empty text is 0, any other is read as the regional number
// it was written as (VbError 13 when it is none).
double HandedOverRows(const QString &text);

// --- reminders ---

// The media list's text of a tblSounds.Sound value: the file name after the last "\" or "/" with
// its last three characters cut ("chime." for ...\chime.wav); nullopt for a null or blank value
// and for a name shorter than three characters.
std::optional<QString> MediaListName(const QString &sound);
// The smallest number of minutes from 0 to 1439 that the reminder lies before the start, on the
// minute (the seconds do not count); a reminder after the start wraps over the previous midnight.
int MinutesBefore(const QTime &start, const QTime &reminder);
// The reminder `minutes` before the start, on the minute; one that would fall before midnight of
// the appointment's day is kept on that day at 0:00.
QTime ReminderBefore(const QTime &start, int minutes);

// --- labour times of goods ---

// The minutes of a labour time text (tblGS.GSTime): blanks go, "h" becomes the separator, the
// letters of "hrs" and "mins" go, so "1h 30m", "1 hr 30 mins" and "1h30" all read 1:30. Only hours
// below 24, a colon and minutes below 60 count; any other text, and a null value, is 0 minutes.
int LabourMinutes(const QVariant &labourTime);
// The finish entry for a tallied finish time: the latest entry not later than `finish`, the last
// entry when every one is earlier, the first when every one is later (entries are "h:mm AM" texts).
int TalliedFinishIndex(const QStringList &entries, const QTime &finish);

} // namespace EditorRules
