#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class FlexGrid;

// The state the windows of the main program hand to each other, and the small routines many of
// them call. Everything starts as zero, False or empty text; nothing here is saved (the settings
// rows are written back by the settings window).

// --- login and database ---
inline QString gstrDBPath;              // full path of the database file (DBPath.txt)
inline QString gstrConnString;          // connection string of that file
inline short gintUserPermission = 0;    // 1 Administrator, 2 Edit & View Reports, 3 Edit, 4 View; 0 without login
inline bool gblnDefaultAdmin = false;   // the shipped administrator account is in use
inline bool gblnMainLoaded = false;     // the main window has been loaded
inline bool gblnMainLoadGuard = false;  // the main window's load is in progress
inline bool gblnLoginUnloaded = false;  // the login form has been closed once in this run
inline bool gblnWebLinkDialog = false;  // attachment lists add web links through the web-link dialog
inline bool gblnWebLinkBusy = false;    // an editor's web-link dialog is open (its activation then waits)
inline bool gblnTallyTimeByGS = false;  // AdditionalSettings.txt: tally time by goods and services
inline bool gblnCanPlayWavs = false;    // the PC has a wave output device
inline short gintSMSPollMinutes = 0;    // minutes between automatic SMS reply checks
inline short gintSMSPollCountdown = 0;  // minutes left until the next check
inline short gintSMSPollsLeft = 0;      // checks still to run
inline bool gblnSMSNoticeFetched = false; // the SMS gateway's broadcast notice was fetched in this run

// --- positional settings (rows 1 to 5 kept behind these for the whole run) ---
inline int DayStartHour = 0;
inline int DayFinishHour = 0;
inline int SlotsPerHour = 0;
inline int CellHeight = 0;  // twips
inline int CellWidth = 0;   // twips
inline short gintBaseCellHeight = 0;  // rows 4 and 5 as read at start of work: the 100 % zoom
inline short gintBaseCellWidth = 0;
inline QString gstrSqlDateFormat;          // row 6
inline bool gblnMonthFirst = false;        // the short date puts the month before the day
inline bool gblnShowLoginOnStartUp = false; // row 7
inline bool gblnScrollToTime = false;      // row 8
inline bool gblnSkipWeekends = false;      // row 9
inline short gintWaitListDuration = 0;     // row 10, minutes
inline bool gblnReportsNeedAuthorise = false; // row 11
inline short gintAppDuration = 0;          // row 12, minutes
inline short gintSettingRow13 = 0;         // row 13, carried unchanged
inline bool gblnSnapToGrid = false;        // row 14
inline QString gstrSkin;                   // name of the current skin
inline QStringList gstrSkins;              // the skin names at 1 to 8; 0 stays empty
inline bool gblnNoHelpfulPrompts = false;  // row 17
inline bool gblnShowSales = false;         // row 18
inline bool gblnShowAppointments = false;  // row 19

// --- schedule geometry and the hand-over from the schedule to the appointment editor ---
inline QStringList gstrTimes;        // time label of every 5-minute cell of the day
inline QVector<int> glngRowTops;     // top of every schedule row, twips
inline QList<int> gstrTasks;         // tblTasks.ID of each entry of a standard-task list, same order
inline float gsngXCell = 0;          // resource column of the appointment being created or opened
inline float gsngYCell = 0;          // its start row (5-minute cell)
inline bool gblnNewAppointment = false;
inline QString gstrAppColumn;
inline QString gstrAppTopCell;
inline QString gstrAppCellSpan;
inline int glngNewAppCustomerID = 0;
inline int glngSharedAppID = 0;
inline QString gstrAppDate;          // the date of the appointment opened from a box or the finder
inline QString gstrDateDelim;        // "#", the delimiter of date literals

// --- the schedule's appointment boxes, read by other windows ---
inline int glngAppLabelIndex = 0;    // index of the next appointment box to create
inline int glngSelectedAppIndex = 0; // the selected box (0: the hidden template, none)
inline int glngOpenedAppLabel = 0;   // the box last opened in the editor

// Puts every variable above back to its starting value (zero, False or empty), as a new run of
// the program has them; tests call it so that none depends on what another left behind.
void ResetProgramVariables();

// --- shared routines ---

// Full path and file name of the running program file.
QString AppExePath();
// Tests stand a program file of their own in for the running one (a test program is no copy of
// the main program); an empty path puts the running one back.
void setAppExePathForTests(const QString &path);

// The main window's caption: the program file's name without its extension, ", V" and the
// version as major.minor.revision ("Quillmark, V1.0.0"). The SMS logon names the program by it.
QString MainWindowCaption();

// The text of a date for an SQL date literal: formatted with `pattern` when it is not empty
// (Sunday first, the week of 1 January first), then every ".", ";" and "-" becomes "/".
QString ToSqlDateText(const QVariant &date, const QString &pattern);

// True when the text, without ",", "$", the locale currency symbol and ".", is a number, and its
// digit grouping symbols stand between whole groups of digits (Currency::HasWholeDigitGroups).
bool IsCurrencyNumeric(const QString &text);

// The number of display slots that many 5-minute cells fill.
float CellsToSlots(float cells);

QString YesNoText(const QVariant &flag);

// "" for null, a date as "d/m/yyyy" (with the system date separator), the value as text otherwise.
QString FieldToText(const QVariant &value);

// A record value in its display form, as a grid shows it: "" for null, True/False, and the
// stored date and time texts ("2004-03-07", "09:00:00", both with a space) as dates under the
// regional settings; any other value as its text.
QString DisplayText(const QVariant &value);

// "Miss", "Mr", "Mrs", "Ms", "Dr (f)", "Dr (M)", "Prof (f)", "Prof (M)" for 1 to 8; "" otherwise.
QString SalutationName(const QVariant &code);
// The salutation codes of men: "Mr", "Dr (M)" and "Prof (M)".
inline bool IsMaleSalutation(int code)
{
    return code == 2 || code == 6 || code == 8;
}

QString CurrencySymbol();

// The folder that holds the system-wide settings files the program reads and writes
// (TRSpeaker.ini): the user's configuration folder of the program, without a final "/".
QString WindowsDirectory();

// Fills `grid` with a header row of the field names and one row per record of the query (its
// values bound from `params`), showing fields 0 to `lastField`. Leaves the grid unchanged when no
// connection could be made or the query fails.
// Defined with the windows (core/windows/ModVariables_grid.cpp): only windows hand in a grid.
void FillGridFromSql(const QString &sql, const QVariantList &params, FlexGrid *grid, int lastField);
