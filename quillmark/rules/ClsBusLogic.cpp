#include "quillmark/rules/ClsBusLogic.h"

#include "quillmark/core/ModVariables.h"
#include "quillmark/rules/ClsResourseS.h"
#include "quillmark/rules/TimeOfDay.h"

#include "platform/db/Recordset.h"
#include "platform/interaction/MsgBox.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Vb.h"

#include <optional>

namespace {

// Whether a time text holds the letter A or P of the labels' designators.
bool HasLabelDesignator(const QString &text)
{
    return text.contains(QLatin1Char('A'), Qt::CaseInsensitive)
        || text.contains(QLatin1Char('P'), Qt::CaseInsensitive);
}

// A formatted time as the time texts write it: in upper case, the designator without its dots
// ("1:05 p.m." is "1:05 PM"). A dot between digits separates the hour from the minutes ("2.30 ip."
// is "2.30 IP") and stays.
QString TimeTextForm(const QString &formatted)
{
    QString out;
    for (qsizetype i = 0; i < formatted.size(); ++i) {
        const QChar c = formatted.at(i);
        const bool separator =
            i > 0 && i + 1 < formatted.size() && formatted.at(i - 1).isDigit() && formatted.at(i + 1).isDigit();
        if (c != QLatin1Char('.') || separator)
            out += c;
    }
    return out.toUpper();
}

// Whether a time text holds the user's AM or PM symbol where it is not "AM" or "PM": in any
// script, as the time texts write it ("午前", "IP" for "ip.").
bool HasOwnDesignator(const QString &text)
{
    const RegionalSettings &l = RegionalSettings::user();
    for (const QString &symbol : {l.amDesignator, l.pmDesignator}) {
        const QString written = TimeTextForm(symbol).trimmed();
        if (!written.isEmpty() && written != QLatin1String("AM") && written != QLatin1String("PM")
            && text.contains(written, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Whether a time text holds a designator: the user's AM or PM symbol, or the letter A or P.
bool HasDesignatorLetter(const QString &text)
{
    return HasLabelDesignator(text) || HasOwnDesignator(text);
}

} // namespace

// --- time texts ---

QString ClsBusLogic::TimeSubtract(const QString &mTime, int MinutesToSubtract)
{
    return TimeAdd(mTime, -MinutesToSubtract);
}

QString ClsBusLogic::TimeAdd(const QString &mTime, int MinutesToAdd)
{
    const bool hasDesignator = !Format(Now(), QStringLiteral("AMPM")).isEmpty();
    const VbDate time = DateAdd(QStringLiteral("n"), MinutesToAdd, TimeValue(mTime)).timeOnly();
    QString result = TimeTextForm(Format(time, QStringLiteral("hh:mm AMPM")));
    if (hasDesignator)
        result = TimeWithoutSecs(result, false, false);
    return Trim(result);
}

QString ClsBusLogic::Time24HrTo12Hr(int mTime)
{
    return TimeOfDay::Hour12(mTime);
}

QString ClsBusLogic::TimeHrSegs(int Numerator, int Denominator)
{
    if (Numerator <= 1)
        return QStringLiteral("00");
    const double minutes = double(Numerator - 1) / double(Denominator) * 60.0;
    return Right(QStringLiteral("00") + CStr(CLng(minutes)), 2);
}

QString ClsBusLogic::TimeWithoutSecs(const QString &mTime, bool NoAMPM, bool Only12Hour)
{
    const QString pattern = (!NoAMPM || Only12Hour) ? QStringLiteral("h:mm AMPM") : QStringLiteral("hh:mm");
    QString result = TimeTextForm(Format(mTime, pattern));
    // The designator follows the time's own hour: the result holds it on the 12-hour clock.
    if (!NoAMPM && !HasDesignatorLetter(result))
        result += Hour(TimeValue(mTime)) > 11 ? QStringLiteral("PM") : QStringLiteral("AM");
    return result;
}

// --- date texts ---

QString ClsBusLogic::FullDateName(VbDate mDate, bool NoDayName)
{
    const int d = Day(mDate);
    const QString core = QString::number(d) + NumPlacing(d) + QLatin1Char(' ') + MonthName(Month(mDate))
                         + QLatin1Char(' ') + QString::number(Year(mDate));
    if (NoDayName)
        return core;
    return WeekdayName(Weekday(mDate), false, vbSunday) + QStringLiteral(", ") + core;
}

QString ClsBusLogic::DayName(int n)
{
    static const char *const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    return n >= 1 && n <= 7 ? QString::fromLatin1(names[n - 1]) : QString();
}

QString ClsBusLogic::DayName2(int n)
{
    return n >= 0 && n <= 6 ? DayName(n == 6 ? 1 : n + 2) : QString();
}

QString ClsBusLogic::NumPlacing(int n)
{
    if (n == 11 || n == 12 || n == 13)
        return QStringLiteral("th");
    switch (QString::number(n).back().unicode()) {
    case '1': return QStringLiteral("st");
    case '2': return QStringLiteral("nd");
    case '3': return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

// --- steps of the day and positions on the schedule ---

int ClsBusLogic::TimeToYCell(const QString &mTime)
{
    if (mTime.isEmpty())
        return 0;
    QString text = mTime;
    if (text.size() > 9)
        text = TimeWithoutSecs(text, false, false);
    // A text without the labels' designators (on the 24-hour clock, or with the user's own
    // symbols) is read as a time of day and found by its hour and minute.
    if (!HasLabelDesignator(text) || HasOwnDesignator(text)) {
        const VbDate t = TimeValue(text);
        return TimeToYCell(Hour(t), Minute(t));
    }
    text = TimeOfDay::LabelForm(text);
    if (gstrTimes.isEmpty())
        throw VbError(vbErrSubscriptOutOfRange);
    const int index = gstrTimes.indexOf(text);
    return index < 0 ? 0 : index - DayStartHour * 12;
}

int ClsBusLogic::TimeToYCell(int hour, int minute)
{
    if (gstrTimes.isEmpty())
        throw VbError(vbErrSubscriptOutOfRange);
    // In the schedule's own table the label of h:mm stands at (h * 60 + mm) / 5; a time off the
    // 5-minute marks has none.
    if (TimeOfDay::StandardLabels())
        return minute % 5 != 0 ? 0 : (hour * 60 + minute) / 5 - DayStartHour * 12;
    const int index = gstrTimes.indexOf(TimeOfDay::Label(hour, minute));
    return index < 0 ? 0 : index - DayStartHour * 12;
}

float ClsBusLogic::TimeToYCellAccurate(const QString &mTime)
{
    QString text = mTime;
    if (text.size() > 9)
        text = TimeWithoutSecs(text, false, false);
    // A text without a designator is a 24-hour time and is read as one.
    return TimeToYCellAccurate(TimeOfDay::SecondsOfDay(TimeValue(text)));
}

float ClsBusLogic::TimeToYCellAccurate(int seconds)
{
    if (gstrTimes.isEmpty())
        throw VbError(vbErrSubscriptOutOfRange);

    // The first label after the time. In the schedule's own table that is the next 5-minute mark.
    int found = -1;
    if (TimeOfDay::StandardLabels() && seconds >= 0 && seconds < TimeOfDay::EndOfDay) {
        found = seconds / 300 + 1;
    } else {
        // The labels ascend through the day, so the search may begin at T's own 5-minute mark; the
        // full search from the first label is kept for a table that does not ascend there.
        int first = qBound(0, seconds / 300, int(gstrTimes.size()) - 1);
        if (first > 0 && TimeOfDay::LabelSeconds(first - 1) > seconds)
            first = 0;
        for (int k = first; k < gstrTimes.size(); ++k) {
            if (TimeOfDay::LabelSeconds(k) > seconds) {
                found = k;
                break;
            }
        }
    }
    if (found < 0)
        return 0;

    static const float fractions[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    const int minute = (seconds / 60) % 60;
    return float(found - DayStartHour * 12) - fractions[(minute % 10) % 5];
}

QString ClsBusLogic::YCellToTime(const QString &yCell)
{
    if (CellHeight == 0)
        throw VbError(vbErrDivisionByZero);
    return TimeOfDay::LabelAt(CLng(CDbl(yCell) / CellHeight));
}

QString ClsBusLogic::YCellToTimeAccurate(const QString &yCell)
{
    if (CellHeight == 0)
        throw VbError(vbErrDivisionByZero);
    return TimeOfDay::LabelAt(CInt(double(CSng(yCell) / float(CellHeight))));
}

int ClsBusLogic::YaxisToYCell(int y)
{
    for (int k = 0; k < glngRowTops.size(); ++k) {
        if (glngRowTops.at(k) > y)
            return k - 1;
    }
    return 0;
}

int ClsBusLogic::XaxisToXCell(int x)
{
    if (CellWidth == 0)
        throw VbError(vbErrDivisionByZero);
    return CLng(double(x) / CellWidth);
}

int ClsBusLogic::MinuteCheck(int MyMin)
{
    if (MyMin <= 59)
        return MyMin;
    MsgBox(QStringLiteral("You cannot have :") + QString::number(MyMin) + QStringLiteral(" in a hour."),
           vbInformation);
    return 59;
}

int ClsBusLogic::HourCheck(int MyHour)
{
    if (MyHour <= 24)
        return MyHour;
    MsgBox(QStringLiteral("You cannot have :") + QString::number(MyHour) + QStringLiteral(" in a day."),
           vbInformation);
    return 24;
}

// --- calendar arithmetic ---

bool ClsBusLogic::IsLeapYear(int &year)
{
    return DateSerial(year, 2, 29) != DateSerial(year, 3, 1);
}

int ClsBusLogic::DaysInMonth(int newYear, int newMonth, int newDay)
{
    Q_UNUSED(newDay);
    return int(DateSerial(newYear, newMonth + 1, 1) - DateSerial(newYear, newMonth, 1));
}

int ClsBusLogic::FirstDayOfMonth(int newYear, int newMonth, int newDay)
{
    Q_UNUSED(newDay);
    return Weekday(DateSerial(newYear, newMonth, 1));
}

int ClsBusLogic::DateToWeekday(int newYear, int newMonth, int newDay)
{
    return Weekday(DateSerial(newYear, newMonth, newDay));
}

QString ClsBusLogic::GetQuarterOfYear(VbDate TodayDate)
{
    const int m = CInt(Format(TodayDate, QStringLiteral("mm")));
    if (m <= 3)
        return QStringLiteral("1st");
    if (m <= 6)
        return QStringLiteral("2nd");
    if (m <= 9)
        return QStringLiteral("3rd");
    return QStringLiteral("4th");
}

int ClsBusLogic::DaysInPeriod(VbDate StartDate, VbDate EndDate)
{
    // The calendar days themselves: no round trip through date texts, which could read a day
    // and month the wrong way round.
    return int(EndDate.dayNumber() - StartDate.dayNumber());
}

void ClsBusLogic::PeriodFreq(int index, int &Frequency, QString &Interval)
{
    struct Period
    {
        const char *interval;
        int step;
    };
    static const Period periods[] = {{"d", 1}, {"d", 7}, {"d", 14}, {"m", 1}, {"m", 3}, {"m", 6}, {"m", 12}};
    if (index < 0 || index > 6)
        return;
    Interval = QString::fromLatin1(periods[index].interval);
    Frequency = periods[index].step;
}

// --- resources ---

namespace {

// The value of an id of plain digits, as the database gives ids; nullopt for any other text.
std::optional<qint64> plainDigits(const QString &id)
{
    if (id.isEmpty() || id.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : id) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QVariant ClsBusLogic::ArrIndexOfEmployee(ClsResourseS &Resources, int EmployeeID)
{
    for (int i = 0; i < Resources.EmployeeCount(); ++i) {
        const QString id = Resources.Employee(i)->EmployeeID;
        // An id of plain digits is compared without the regional number rules it cannot need.
        if (const std::optional<qint64> digits = plainDigits(id)) {
            if (*digits == EmployeeID)
                return i;
            continue;
        }
        // A slot emptied by RemoveEmployee holds a record without an id: it matches nothing.
        if (IsNumeric(id) && CDbl(id) == double(EmployeeID))
            return i;
    }
    return QVariant();
}

// --- attachments ---

void ClsBusLogic::SaveAttachments(const QString &AttachString, Recordset &rs)
{
    rs.setValue(QStringLiteral("Attachments"), AttachString);
}
