#pragma once

#include "quillmark/core/SettingsRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The general options of the settings window, read from and written to the rows that
// SettingsRows::General returns (rows 1 to 3, then rows 7 on), by position. Rows 11 and 16 are
// passed over; row 13 is carried through as it was read.
struct GeneralSettings
{
    int StartHour = 8;             // row 1, 0 to 23
    int FinishHour = 18;           // row 2, 1 to 24
    int SlotsPerHour = 4;          // row 3, one of SlotChoices()
    bool ShowLogin = false;        // row 7
    bool ScrollToTime = false;     // row 8
    bool SkipWeekends = false;     // row 9
    int WaitListDuration = 60;     // row 10, minutes; 0 when the stored text is no whole number
    int AppDuration = 60;          // row 12: 15, 30, or 60 for anything else
    QVariant Row13;                // row 13 as read
    bool SnapToGrid = false;       // row 14
    int SkinIndex = 0;             // row 15: 0 ("a") to 7 ("h")
    bool NoHelpfulPrompts = false; // row 17
    bool ShowSales = false;        // row 18
    bool ShowAppointments = false; // row 19

    // The values of the rows as SettingsRows::General read them. A row that is missing or does
    // not read as its kind keeps the default above; hours and slots outside their lists are
    // brought to the nearest hour of the list and to 15-minute slots, a skin letter outside "a"
    // to "h" to the first skin, a check row is ticked when it reads as True ("1", "-1", "True").
    static GeneralSettings FromRows(const SettingsRows::Rows &rows);
    // The rows to store for these values: each stored row at a written position with its new
    // text ("1"/"0" for the check rows), rows 11 and 16 left out, row 13 with the value read.
    // Positions past the stored rows are not written.
    SettingsRows::Rows ToRows(const SettingsRows::Rows &stored) const;
    // Whether the start or finish hour, the slots per hour, Show Sales or Show Appointments of
    // these rows differ from the stored ones: the changes that make the main window redraw.
    static bool ViewChanged(const SettingsRows::Rows &stored, const SettingsRows::Rows &written);
};

// "8:00  AM": the hour on the 12-hour clock, ":00 ", " AM" before noon and " PM" from noon on.
// Midnight reads "12:00  AM" at both ends of the day (hours 0 and 24).
QString HourEntry(int hour);
// The start list (hours 0 to 23) and the finish list (1 to 24).
QStringList StartHourEntries();
QStringList FinishHourEntries();
// The slots per hour of the Segments list, in list order: 1, 2, 3, 4, 6, 12.
QList<int> SlotChoices();
// "60 Minutes" ... "5 Minutes".
QStringList SegmentEntries();
// 15 to 360 in steps of 15.
QStringList WaitListEntries();
// "60", "30", "15".
QStringList AppDurationEntries();
// The stored letter of a skin position: "a" for 0 to "h" for 7.
QString SkinIndexToLetter(int index);
