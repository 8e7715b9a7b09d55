#pragma once

#include "platform/vb/VbDate.h"
#include "quillmark/core/Appointments.h"

#include <QString>
#include <QVariant>

class CheckConnection;
class ClsResourseS;
class FlexGrid;
class HierGrid;
class Recordset;
class QComboBox;
class QListWidget;
class QWidget;
class VbArray;

// The business rules that the schedule, the appointment editor and the list windows share. The
// class holds no state: create an object where one is needed and drop it afterwards. Conversion
// and look-up members catch no errors; a failure is raised to the calling window as VbError.
//
// Time texts are "h:mm AM" (9:05 AM, 12:30 PM) with the locale's designator, upper-cased and
// without dots. A step (cell) is a 5-minute label index of gstrTimes less DayStartHour x 12.
//
// The members that take controls or reach the desktop (LoadTimes, DeleteAppItem, the grid sizing
// and list look-ups, LoadAttachments, SmallFonts, AlwaysOnTop, CanPlayWavs) are built with the
// shared components (quillmark/components/ClsBusLogic_lists.cpp and _desktop.cpp): only windows
// call them, and the rules library itself links no widgets.
class ClsBusLogic
{
public:
    // --- map links and desktop checks ---

    // The text with every blank written as "%20".
    QVariant TextToHtml(const QString &text);
    // The web address of a customer's map on the map service of the system's locale (1033: the
    // street map, 2057: the address map); "" for any other locale. Values are percent-encoded.
    QString GetMapURL(const QString &Address, const QString &suburb, const QString &pocode, const QString &state);
    // text with every strToReplace (exact, case counts) replaced by replacewith.
    QString SpaceTo20(const QString &text, const QString &strToReplace, const QString &replacewith);
    // Does nothing with its texts and returns "".
    QString SpaceToPlus(const QString &text, const QString &strToReplace, const QString &replacewith);
    // Opens the address in the user's web browser; nothing is reported.
    void Map(QString &address);
    // True when the desktop runs at 96 logical dots per inch.
    bool SmallFonts();
    // Keeps the window above the others (OnTop) or puts it back in the normal order.
    void AlwaysOnTop(QWidget &FrmID, bool OnTop);
    // True when the system has a sound output device; otherwise says so ("SoundCard Check").
    bool CanPlayWavs();

    // --- time texts ---

    // mTime less the minutes, wrapping past midnight.
    QString TimeSubtract(const QString &mTime, int MinutesToSubtract);
    // mTime plus the minutes, wrapping past midnight (11:50 PM + 15 is 12:05 AM).
    QString TimeAdd(const QString &mTime, int MinutesToAdd);
    // The hour on the 12-hour clock as text: "0" for 0, "12" for 12, "1" for 13, "12" for 24.
    QString Time24HrTo12Hr(int mTime);
    // The two-digit minute at which segment Numerator (from 1) of an hour in Denominator parts begins.
    QString TimeHrSegs(int Numerator, int Denominator);
    // mTime without seconds: "h:mm AM" (NoAMPM False, or both True) or 24-hour "hh:mm".
    QString TimeWithoutSecs(const QString &mTime, bool NoAMPM, bool Only12Hour);

    // --- date texts ---

    // "Monday, 14th February 2005", or "14th February 2005" with NoDayName.
    QString FullDateName(VbDate mDate, bool NoDayName);
    // "Sunday" (1) to "Saturday" (7); "" otherwise.
    QString DayName(int n);
    // "Monday" (0) to "Sunday" (6); "" otherwise.
    QString DayName2(int n);
    // "st", "nd", "rd" or "th" for a day number.
    QString NumPlacing(int n);

    // --- steps of the day and positions on the schedule ---

    // The step of a time text; 0 for an empty text or one without a label.
    int TimeToYCell(const QString &mTime);
    // The same for an hour (0 to 23) and minute.
    int TimeToYCell(int hour, int minute);
    // The step of a time text with the minutes as a fraction (9:07 AM is 1.4 steps after 9:00 AM).
    float TimeToYCellAccurate(const QString &mTime);
    // The same for a time of day in seconds (the seconds of its minute count for nothing).
    float TimeToYCellAccurate(int seconds);
    // The label of a position (twips from the top of the day) counted in CellHeight units.
    QString YCellToTime(const QString &yCell);
    QString YCellToTimeAccurate(const QString &yCell);
    // The row above the first row edge of glngRowTops below y; 0 when none is below it.
    int YaxisToYCell(int y);
    // x / CellWidth, rounded (halves to even).
    int XaxisToXCell(int x);
    // Typed minutes and hours: values over 59 (over 24) are refused with a message and capped.
    int MinuteCheck(int MyMin);
    int HourCheck(int MyHour);

    // --- calendar arithmetic ---

    bool IsLeapYear(int &year);
    int DaysInMonth(int newYear, int newMonth, int newDay);
    // Weekday numbers count 1 = Sunday to 7 = Saturday.
    int FirstDayOfMonth(int newYear, int newMonth, int newDay);
    int DateToWeekday(int newYear, int newMonth, int newDay);
    // "1st" to "4th".
    QString GetQuarterOfYear(VbDate TodayDate);
    // Whole days from the day of StartDate to the day of EndDate (negative when EndDate is earlier).
    int DaysInPeriod(VbDate StartDate, VbDate EndDate);
    // The date-add interval and step of a repeat period ("Daily" 0 to "Yearly" 6); other indexes
    // leave both unchanged.
    void PeriodFreq(int index, int &Frequency, QString &Interval);

    // Fills combo with the labels from index yCell to the finish hour (Finish, or DayFinishHour
    // when 0) and selects startIndex (capped at the last entry; none when it is -1 or below).
    void LoadTimes(int yCell, int mHrSegs, QComboBox &combo, float startIndex, int Finish);

    // --- resources ---

    // The position of the first resource whose EmployeeID is the id; a null QVariant when none is.
    QVariant ArrIndexOfEmployee(ClsResourseS &Resources, int EmployeeID);

    // --- conflict checks: a warning text, or "" when there is nothing to warn about ---
    // Each check connects on its own; the forms taking a CheckConnection run a sequence of checks
    // on one connection.

    // The resource already has an overlapping appointment (other than AppID) that day.
    QString AppointmentConflict(const QString &StartTime, const QString &FinishTime, const QString &SingleDate,
                                const QString &ReminderTime, int EmployeeID, int AppID);
    QString AppointmentConflict(CheckConnection &checks, const QString &StartTime, const QString &FinishTime,
                                const QString &SingleDate, const QString &ReminderTime, int EmployeeID, int AppID);
    // The day is the resource's day off, or the times lie outside its working hours.
    QString AppointmentConflictTimeOff(const QString &StartTime, const QString &FinishTime, const QString &Thedate,
                                       const QString &ReminderTime, int EmployeeID);
    QString AppointmentConflictTimeOff(CheckConnection &checks, const QString &StartTime, const QString &FinishTime,
                                       const QString &Thedate, const QString &ReminderTime, int EmployeeID);
    // The customer already has a timed appointment that day.
    QString AppointmentConflictPerson(const QString &StartTime, const QString &FinishTime, const QString &Thedate,
                                      int CustId);
    QString AppointmentConflictPerson(CheckConnection &checks, const QString &StartTime, const QString &FinishTime,
                                      const QString &Thedate, int CustId);

    // --- deletion ---

    // Removes the selected line of lst and the id at the same index of arr.
    void DeleteAppItem(QListWidget &lst, VbArray &arr);
    // Deletes the appointment's rows of tblAppTimes, tblAppCustomers, tblAppResources, tblAppType,
    // tblAppTasks and tblAttachments, all or none; sales, cancellations and SMS rows stay.
    void DeleteAppointmentData(int ID);

    // --- appointment texts ---

    // The caption of an appointment box: customers, time line, goods and services, description,
    // resources, one a line.
    QString AppContent(int mSharedAppID);
    // The same caption from an appointment's rows read already (with the others of its day).
    QString AppContentOf(const Appointments::BoxTexts &texts);
    // The details text: time line, customers with phone numbers, goods and services, note, resources.
    QString AppContentExtended(int mSharedAppID);

    // --- grid sizing and list look-ups ---

    // True when an entry of lst, blanks trimmed, equals itemName, blanks trimmed (case counts).
    bool IsListed(QListWidget &lst, const QString &itemName);
    // Shares the grid's width equally among its columns, less 20 twips each (80 with room for a
    // vertical scroll bar, NoScroll False).
    void ResizeRows(FlexGrid &Grid, bool NoScroll);
    // Sizes every column to its widest text plus 120 twips.
    void AutoFitFlexGrid(FlexGrid &Grid);
    // Sizes the columns lFirstCol to lLastCol (-1: the first, the last of all bands) to their
    // widest text plus the width of "WW". Returns an empty variant.
    QVariant FG_AutosizeCols(HierGrid &myGrid, int lFirstCol, int lLastCol, bool &bCheckFont);

    // --- attachments ---

    // Fills lstAttach with the entries of an attachment list text (entries joined by "**_**");
    // blank entries are skipped, the others added unchanged.
    void LoadAttachments(const QString &AttachString, QListWidget &lstAttach);
    // Writes an attachment list text into the Attachments field of the record set's current row;
    // the caller then writes the row. An error of the record set (no Attachments field, no
    // current row) is raised to the caller as a VbError.
    void SaveAttachments(const QString &AttachString, Recordset &rs);

    // --- list exports (a list text: cells followed by TAB, lines ended by CR LF) ---

    // Writes export.xlsx in the program folder and opens it in the spreadsheet program. A cell is
    // a number or a date where the spreadsheet reads its text so when typed; digits a number
    // would lose, the numbers only VB reads ("&H10", "1D2") and a "+" followed by digits alone (a
    // phone number) stay text.
    void ExportToExcel(const QString &txt);
    // Writes export.html in the program folder and opens it in the web browser.
    void ExportToHTML(const QString &txt);
    // The web page of a list: a table, the first line its header row.
    QString TxtToHtmlTable(const QString &txt);
    // The page frame around a body (CR LF written as "<br>").
    QString TextToHTMLFormat(const QString &body, const QString &Title);
    // Writes Word.doc (rich text, the list as plain paragraphs) and opens it in the word processor.
    void ExportToWord(const QString &txt);
    // Writes Word.rtf and opens it in the word processor.
    void ExportRTFToWord(const QString &rtf);
    // Writes export.txt and opens it in the text editor.
    void ExportToText(const QString &txt);
    // The text without / \ : ? * " < > |.
    QString BadFolderCharacters(const QString &text);

    // --- SMS tracking report ---

    // The SMS log as a list text (cells joined by TAB), all batches newest first (intBatchNum 0)
    // or one batch; first and last names filtered by their beginning when not empty.
    QString SMSTrackingArrToString(int &intBatchNum, const QString &txtFirstName, const QString &txtSurname);

private:
    // The upper-cased address without its street-type words.
    QString StripStreetTypes(const QString &text);
};
