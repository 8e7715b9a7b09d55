#include "platform/vb/DateTime.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Currency.h"
#include "platform/vb/VbError.h"

#include <QRegularExpression>

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// A VB serial from a calendar day number and the seconds of that day.
double serialOf(qint64 day, double secondOfDay)
{
    const double fraction = secondOfDay / 86400.0;
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

// The instant of a date in seconds since the epoch (for hour, minute and second arithmetic).
qint64 secondsOf(VbDate d)
{
    return d.dayNumber() * 86400 + QTime(0, 0).secsTo(d.time());
}

VbDate fromSeconds(qint64 seconds)
{
    const qint64 day = floorDiv(seconds, 86400);
    return VbDate(serialOf(day, double(seconds - day * 86400)));
}

VbDate checked(VbDate d, int error)
{
    if (!d.isInRange())
        throw VbError(error);
    return d;
}

int expandYear(int year)
{
    if (year >= 0 && year <= 29)
        return year + 2000;
    if (year >= 30 && year <= 99)
        return year + 1900;
    return year;
}

int resolveFirstDay(int firstDayOfWeek)
{
    if (firstDayOfWeek == vbUseSystemDayOfWeek) {
        const int windowsDay = RegionalSettings::user().firstDayOfWeek; // 0 Monday .. 6 Sunday
        return (windowsDay + 1) % 7 + 1;
    }
    if (firstDayOfWeek < vbSunday || firstDayOfWeek > vbSaturday)
        throw VbError(vbErrInvalidProcedureCall);
    return firstDayOfWeek;
}

int resolveFirstWeek(int firstWeekOfYear)
{
    if (firstWeekOfYear == vbUseSystem)
        return RegionalSettings::user().firstWeekOfYear + 1;
    if (firstWeekOfYear < vbFirstJan1 || firstWeekOfYear > vbFirstFullWeek)
        throw VbError(vbErrInvalidProcedureCall);
    return firstWeekOfYear;
}

// 1 = Sunday .. 7 = Saturday of a day number (day 0, 30 December 1899, was a Saturday).
int sundayWeekday(qint64 day)
{
    return int(((day + 6) % 7 + 7) % 7) + 1;
}

int weekdayOf(qint64 day, int firstDay)
{
    return (sundayWeekday(day) - firstDay + 7) % 7 + 1;
}

qint64 dayNumberOf(int year, int month, int day)
{
    return kEpoch.daysTo(QDate(year, month, day));
}

int weekOfYear(qint64 day, int firstDay, int firstWeek)
{
    int year = kEpoch.addDays(day).year();
    auto weekOneStart = [&](int y) {
        const qint64 jan1 = dayNumberOf(y, 1, 1);
        const int wd = weekdayOf(jan1, firstDay);
        qint64 start = jan1 - (wd - 1);
        if (firstWeek == vbFirstFourDays && wd > 4)
            start += 7;
        else if (firstWeek == vbFirstFullWeek && wd != 1)
            start += 7;
        return start;
    };
    qint64 start = weekOneStart(year);
    if (day < start)
        start = weekOneStart(year - 1);
    return int((day - start) / 7) + 1;
}

QString interval(const QString &text)
{
    return text.trimmed().toLower();
}

// --- reading texts -------------------------------------------------------------------------

struct DateToken
{
    int value = 0;
    int length = 0;   // digits written; 0 for a month name
    bool isMonthName = false;
};

int monthOfName(const QString &word, const RegionalSettings &l)
{
    static const QStringList englishMonths = {"january", "february", "march", "april", "may", "june", "july",
                                              "august", "september", "october", "november", "december"};
    const QString w = word.toLower();
    for (int m = 0; m < 12; ++m) {
        if (w == l.monthNames.value(m).toLower() || w == l.abbreviatedMonthNames.value(m).toLower()
            || w == englishMonths.at(m) || (w.size() >= 3 && englishMonths.at(m).startsWith(w)))
            return m + 1;
    }
    if (w == QLatin1String("sept"))
        return 9;
    return 0;
}

bool isDayName(const QString &word, const RegionalSettings &l)
{
    static const QStringList englishDays = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    const QString w = word.toLower();
    for (int d = 0; d < 7; ++d)
        if (w == l.dayNames.value(d).toLower() || w == l.abbreviatedDayNames.value(d).toLower()
            || w == englishDays.at(d) || (w.size() >= 3 && englishDays.at(d).startsWith(w)))
            return true;
    return false;
}

bool validDate(int y, int m, int d)
{
    return y >= 100 && y <= 9999 && QDate::isValid(y, m, d);
}

// Reads the date part; `day` gets the day number. False when it is no date.
bool parseDatePart(const QString &text, const RegionalSettings &l, qint64 *day)
{
    QList<DateToken> tokens;
    static const QRegularExpression wordOrNumber(QStringLiteral("(\\d+)|([^\\W\\d_]+\\.?)"),
                                                 QRegularExpression::UseUnicodePropertiesOption);
    // everything between the tokens must be a separator
    static const QRegularExpression separators(QStringLiteral("^[\\s/\\-.,]*$"));
    int pos = 0;
    auto it = wordOrNumber.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QString between = text.mid(pos, m.capturedStart() - pos);
        if (!l.dateSeparator.isEmpty())
            between.remove(l.dateSeparator);
        if (!separators.match(between).hasMatch())
            return false;
        pos = int(m.capturedEnd());
        if (!m.captured(1).isEmpty()) {
            if (m.captured(1).size() > 4)
                return false;
            tokens << DateToken{m.captured(1).toInt(), int(m.captured(1).size()), false};
        } else {
            QString word = m.captured(2);
            if (word.endsWith(u'.'))
                word.chop(1);
            const int month = monthOfName(word, l);
            if (month)
                tokens << DateToken{month, 0, true};
            else if (!isDayName(word, l))
                return false;
        }
    }
    QString rest = text.mid(pos);
    if (!l.dateSeparator.isEmpty())
        rest.remove(l.dateSeparator);
    if (!separators.match(rest).hasMatch())
        return false;

    int names = 0;
    for (const auto &t : tokens)
        names += t.isMonthName ? 1 : 0;
    if (names > 1 || tokens.isEmpty() || tokens.size() > 3)
        return false;

    // The clock is read only for a date written without its year.
    auto currentYear = [] { return Clock::current().now().date().year(); };
    auto yearOf = [](const DateToken &t) { return t.length <= 2 ? expandYear(t.value) : t.value; };
    auto accept = [&](int y, int m, int d) {
        if (!validDate(y, m, d))
            return false;
        *day = dayNumberOf(y, m, d);
        return true;
    };

    if (names == 1) {
        QList<DateToken> numbers;
        int month = 0;
        for (const auto &t : tokens) {
            if (t.isMonthName)
                month = t.value;
            else
                numbers << t;
        }
        if (numbers.size() == 2) {
            // the day and the year: a long number or one above 31 is the year
            const DateToken &a = numbers.at(0), &b = numbers.at(1);
            if (a.length > 2 || a.value > 31)
                return accept(yearOf(a), month, b.value);
            if (b.length > 2 || b.value > 31 || l.dateOrder != 2)
                return accept(yearOf(b), month, a.value);
            return accept(yearOf(a), month, b.value);
        }
        if (numbers.size() == 1) {
            const DateToken &a = numbers.at(0);
            if (a.length > 2 || a.value > 31)
                return accept(yearOf(a), month, 1);
            return accept(currentYear(), month, a.value);
        }
        return false;
    }

    if (tokens.size() == 2) {
        const DateToken &a = tokens.at(0), &b = tokens.at(1);
        if (a.length > 2 || a.value > 31) // year and month
            return accept(yearOf(a), b.value, 1);
        if (b.length > 2 || b.value > 31) // month and year
            return accept(yearOf(b), a.value, 1);
        if (l.dateOrder == 1)
            return accept(currentYear(), b.value, a.value) || accept(currentYear(), a.value, b.value);
        return accept(currentYear(), a.value, b.value) || accept(currentYear(), b.value, a.value);
    }

    if (tokens.size() == 3) {
        const DateToken &a = tokens.at(0), &b = tokens.at(1), &c = tokens.at(2);
        // a year written first: year, month, day (else year, day, month)
        if (a.length > 2 || a.value > 31)
            return accept(yearOf(a), b.value, c.value) || accept(yearOf(a), c.value, b.value);
        if (b.length > 2)
            return false;
        // the locale's order first, then the others
        QList<int> orders = {l.dateOrder, 0, 1, 2};
        for (int order : orders) {
            bool ok = false;
            switch (order) {
            case 0: ok = c.length != 0 && accept(yearOf(c), a.value, b.value); break;
            case 1: ok = c.length != 0 && accept(yearOf(c), b.value, a.value); break;
            case 2: ok = a.length <= 2 && c.length <= 2 && accept(yearOf(a), b.value, c.value); break;
            }
            if (ok)
                return true;
        }
        return false;
    }
    return false;
}

QString stripDots(QString s)
{
    s.remove(u'.');
    s.remove(u' ');
    return s.toLower();
}

// Where a designator stands on its own in a text: after a digit, a blank or the start, and
// before a blank, a digit or the end ("em" is no designator inside "december"); -1 when nowhere.
qsizetype designatorAt(const QString &text, const QString &designator)
{
    for (qsizetype at = text.indexOf(designator, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(designator, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + designator.size();
        const bool startsFree = at == 0 || text.at(at - 1).isSpace() || text.at(at - 1).isDigit();
        const bool endsFree = end == text.size() || text.at(end).isSpace() || text.at(end).isDigit();
        if (startsFree && endsFree)
            return at;
    }
    return -1;
}

// Finds and removes a designator; returns 0 none, 1 before noon, 2 after noon.
int takeDesignator(QString *text, const RegionalSettings &l)
{
    static const QRegularExpression designator(
        QStringLiteral("(?<=\\d|\\s|^)\\s*([AaPp])\\.?\\s?([Mm])?\\.?(?=\\s|$)"));
    // the locale's own designators first (they may be words such as "vorm."), as written and
    // without their dots ("ip." and "IP")
    for (int which = 1; which <= 2; ++which) {
        const QString d = which == 1 ? l.amDesignator : l.pmDesignator;
        if (d.isEmpty() || stripDots(d) == QLatin1String("am") || stripDots(d) == QLatin1String("pm"))
            continue;
        for (const QString &form : {d, QString(d).remove(u'.').trimmed()}) {
            const qsizetype at = form.isEmpty() ? -1 : designatorAt(*text, form);
            if (at >= 0) {
                text->remove(at, form.size());
                return which;
            }
        }
    }
    auto m = designator.match(*text);
    while (m.hasMatch()) {
        // "a" alone only right after a time ("9:30a"), never a word such as "Apr"
        const QString letter = m.captured(1).toLower();
        text->remove(m.capturedStart(), m.capturedLength());
        return letter == QLatin1String("a") ? 1 : 2;
    }
    return 0;
}

// A text with the time written with ":" where the locale writes another time separator ("14.30"
// becomes "14:30"). Only the groups of digits that are the time change, never the rest (a date
// may be written with the same separator). Where the date and time separators are the same,
// three groups are a date, two groups without a year are a time ("3.4" is 03:04), and a date,
// a blank and a group of two or three is a date and its time; a group that ends with the
// separator ("3.4.") is a date. Three groups that are no date in the locale's order
// ("14.30.00"), or that stand with a designator ("2.30.00 ip."), are a time.
QString withTimeColons(const QString &text, const RegionalSettings &l, bool designator)
{
    const QString sep = l.timeSeparator;
    if (sep.isEmpty() || sep == QLatin1String(":") || !text.contains(sep))
        return text;
    const QString s = QRegularExpression::escape(sep);
    // groups of digits joined by the separator, not part of a longer run of them
    const QRegularExpression runRx(QStringLiteral("(?<![\\d%1])\\d+(?:%1\\d+)+(%1)?(?!\\d)").arg(s));
    struct Run
    {
        qsizetype start, length;
        QStringList groups;
        bool trailingSeparator;
    };
    QList<Run> runs;
    for (auto it = runRx.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        QString digits = m.captured(0);
        const bool trailing = !m.captured(1).isEmpty();
        if (trailing)
            digits.chop(sep.size());
        runs << Run{m.capturedStart(), digits.size(), digits.split(sep), trailing};
    }
    auto timeLike = [](const Run &r) {
        if (r.trailingSeparator || r.groups.size() > 3)
            return false;
        for (const QString &g : r.groups)
            if (g.size() > 2)
                return false;
        return true;
    };
    auto withColons = [&](const Run &r) {
        QString out = text;
        out.replace(r.start, r.length, r.groups.join(u':'));
        return out;
    };

    if (sep != l.dateSeparator) {
        // the separator is the time's alone
        for (const Run &r : runs)
            if (timeLike(r))
                return withColons(r);
        return text;
    }
    if (runs.size() == 1 && runs.first().groups.size() == 2 && timeLike(runs.first())) {
        const Run &r = runs.first();
        const bool withYear = r.groups.at(0).toInt() > 31 || r.groups.at(1).toInt() > 31;
        return withYear ? text : withColons(r);
    }
    if (runs.size() == 1 && runs.first().groups.size() == 3 && timeLike(runs.first())) {
        // a date in the locale's order, else a time ("10.30.00" is no 10 of the 30th month)
        const Run &r = runs.first();
        const int a = r.groups.at(0).toInt(), b = r.groups.at(1).toInt(), c = r.groups.at(2).toInt();
        const bool date = l.dateOrder == 0   ? QDate::isValid(expandYear(c), a, b)
                          : l.dateOrder == 1 ? QDate::isValid(expandYear(c), b, a)
                                             : QDate::isValid(expandYear(a), b, c);
        if (designator || !date)
            return withColons(r);
    }
    if (runs.size() == 2 && runs.at(0).groups.size() == 3 && !runs.at(0).trailingSeparator && timeLike(runs.at(1))) {
        const Run &date = runs.at(0), &time = runs.at(1);
        const QString between = text.mid(date.start + date.length, time.start - date.start - date.length);
        if (!between.isEmpty() && between.trimmed().isEmpty())
            return withColons(time);
    }
    return text;
}

// Reads a text; `hadTime` (when given) tells whether it held a time of day.
bool parseText(const QString &input, VbDate *result, bool *hadTime = nullptr)
{
    const RegionalSettings &l = RegionalSettings::user();
    QString text = input.trimmed();
    if (text.isEmpty())
        return false;
    // "2026-12-26T09:30:00"
    static const QRegularExpression isoT(QStringLiteral("(\\d)T(\\d)"));
    text.replace(isoT, QStringLiteral("\\1 \\2"));

    const int designator = takeDesignator(&text, l);

    static const QRegularExpression timeRx(
        QStringLiteral("(\\d{1,2})\\s*:\\s*(\\d{1,2})(?:\\s*:\\s*(\\d{1,2})(?:[.,](\\d+))?)?"));
    bool hasTime = false;
    int hour = 0, minute = 0;
    double second = 0;
    QString work = withTimeColons(text, l, designator != 0);
    auto tm = timeRx.match(work);
    if (tm.hasMatch()) {
        hasTime = true;
        hour = tm.captured(1).toInt();
        minute = tm.captured(2).toInt();
        second = tm.captured(3).toInt();
        if (!tm.captured(4).isEmpty())
            second += (QStringLiteral("0.") + tm.captured(4)).toDouble();
        work.remove(tm.capturedStart(), tm.capturedLength());
        text = work;
    } else if (designator) {
        // "1 PM": the number next to the designator is the hour
        static const QRegularExpression hourRx(QStringLiteral("(?:^|\\s)(\\d{1,2})\\s*$"));
        auto hm = hourRx.match(text);
        if (!hm.hasMatch())
            return false;
        hasTime = true;
        hour = hm.captured(1).toInt();
        text.remove(hm.capturedStart(1), hm.capturedLength(1));
    }
    if (designator && !hasTime)
        return false;
    if (hasTime) {
        // an hour past 12 is on the 24-hour clock whatever designator follows ("13:07 PM")
        if (designator && hour <= 12) {
            if (designator == 1 && hour == 12)
                hour = 0;
            else if (designator == 2 && hour < 12)
                hour += 12;
        }
        if (hour > 23 || minute > 59 || second >= 60)
            return false;
    }

    qint64 day = 0;
    const QString datePart = text.trimmed();
    static const QRegularExpression onlySeparators(QStringLiteral("^[\\s,]*$"));
    if (!onlySeparators.match(datePart).hasMatch()) {
        if (!parseDatePart(datePart, l, &day))
            return false;
    } else if (!hasTime) {
        return false;
    }
    *result = VbDate(serialOf(day, hour * 3600.0 + minute * 60.0 + second));
    if (hadTime)
        *hadTime = hasTime;
    return true;
}

} // namespace

VbDate DateSerial(int year, int month, int day)
{
    year = expandYear(year);
    const qint64 months = qint64(year) * 12 + (month - 1);
    const qint64 y = floorDiv(months, 12);
    const int m = int(months - y * 12) + 1;
    if (y < 100 || y > 9999)
        throw VbError(vbErrOverflow);
    const qint64 dayNumber = dayNumberOf(int(y), m, 1) + (qint64(day) - 1);
    return checked(VbDate(double(dayNumber)), vbErrOverflow);
}

VbDate TimeSerial(int hour, int minute, int second)
{
    const qint64 total = qint64(hour) * 3600 + qint64(minute) * 60 + second;
    return checked(fromSeconds(total), vbErrOverflow);
}

bool tryParseDate(const QString &text, VbDate *result)
{
    VbDate d;
    if (!parseText(text, &d) || !d.isInRange())
        return false;
    if (result)
        *result = d;
    return true;
}

bool tryParseDay(const QString &text, VbDate *result)
{
    VbDate d;
    bool hadTime = false;
    if (!parseText(text, &d, &hadTime) || hadTime || !d.isInRange())
        return false;
    if (result)
        *result = d;
    return true;
}

VbDate CDate(const QString &text)
{
    VbDate d;
    if (!tryParseDate(text, &d))
        throw VbError(vbErrTypeMismatch);
    return d;
}

VbDate CDate(const char *text)
{
    return CDate(QString::fromUtf8(text));
}

VbDate CDate(double serial)
{
    return checked(VbDate(serial), vbErrOverflow);
}

VbDate CDate(const QVariant &value)
{
    if (value.isNull() && value.metaType().id() != QMetaType::QString)
        throw VbError(vbErrInvalidUseOfNull);
    if (value.metaType() == QMetaType::fromType<VbDate>())
        return value.value<VbDate>();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return CDate(value.value<Currency>().toDouble());
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return VbDate::fromDate(value.toDate());
    case QMetaType::QTime:
        return VbDate::fromTime(value.toTime());
    case QMetaType::QDateTime:
        return VbDate::fromDateTime(value.toDateTime());
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return CDate(value.toString());
    case QMetaType::Bool:
        return VbDate(value.toBool() ? -1.0 : 0.0);
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw VbError(vbErrTypeMismatch);
        return CDate(d);
    }
    }
}

bool IsDate(const QString &text)
{
    return tryParseDate(text, nullptr);
}

bool IsDate(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.metaType() == QMetaType::fromType<VbDate>())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return IsDate(value.toString());
    default:
        return false;
    }
}

VbDate DateValue(const QString &text)
{
    return CDate(text).dateOnly();
}

VbDate TimeValue(const QString &text)
{
    return CDate(text).timeOnly();
}

int Year(VbDate date) { return date.year(); }
int Month(VbDate date) { return date.month(); }
int Day(VbDate date) { return date.day(); }
int Hour(VbDate date) { return date.hour(); }
int Minute(VbDate date) { return date.minute(); }
int Second(VbDate date) { return date.second(); }

int Weekday(VbDate date, int firstDayOfWeek)
{
    return weekdayOf(date.dayNumber(), resolveFirstDay(firstDayOfWeek));
}

QString WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek)
{
    if (weekday < 1 || weekday > 7)
        throw VbError(vbErrInvalidProcedureCall);
    const int first = resolveFirstDay(firstDayOfWeek);
    const int sundayBased = (weekday - 1 + first - 1) % 7; // 0 Sunday
    const RegionalSettings &l = RegionalSettings::user();
    return (abbreviate ? l.abbreviatedDayNames : l.dayNames).value(sundayBased);
}

QString MonthName(int month, bool abbreviate)
{
    if (month < 1 || month > 12)
        throw VbError(vbErrInvalidProcedureCall);
    const RegionalSettings &l = RegionalSettings::user();
    return (abbreviate ? l.abbreviatedMonthNames : l.monthNames).value(month - 1);
}

VbDate DateAdd(const QString &intervalText, double number, VbDate date)
{
    const QString iv = interval(intervalText);
    if (!std::isfinite(number) || std::fabs(number) > 1e12)
        throw VbError(vbErrInvalidProcedureCall);
    const qint64 n = qint64(std::trunc(number));
    auto addMonths = [&](qint64 months) {
        const QDate d = date.date();
        const qint64 total = qint64(d.year()) * 12 + (d.month() - 1) + months;
        const qint64 y = floorDiv(total, 12);
        const int m = int(total - y * 12) + 1;
        if (y < 100 || y > 9999)
            throw VbError(vbErrInvalidProcedureCall);
        const int day = qMin(d.day(), QDate(int(y), m, 1).daysInMonth());
        return VbDate::fromDateTime(QDate(int(y), m, day), date.time());
    };
    VbDate r;
    if (iv == QLatin1String("yyyy"))
        r = addMonths(n * 12);
    else if (iv == QLatin1String("q"))
        r = addMonths(n * 3);
    else if (iv == QLatin1String("m"))
        r = addMonths(n);
    else if (iv == QLatin1String("d") || iv == QLatin1String("y") || iv == QLatin1String("w"))
        r = fromSeconds(secondsOf(date) + n * 86400);
    else if (iv == QLatin1String("ww"))
        r = fromSeconds(secondsOf(date) + n * 7 * 86400);
    else if (iv == QLatin1String("h"))
        r = fromSeconds(secondsOf(date) + n * 3600);
    else if (iv == QLatin1String("n"))
        r = fromSeconds(secondsOf(date) + n * 60);
    else if (iv == QLatin1String("s"))
        r = fromSeconds(secondsOf(date) + n);
    else
        throw VbError(vbErrInvalidProcedureCall);
    return checked(r, vbErrInvalidProcedureCall);
}

qint64 DateDiff(const QString &intervalText, VbDate date1, VbDate date2, int firstDayOfWeek, int firstWeekOfYear)
{
    const QString iv = interval(intervalText);
    resolveFirstWeek(firstWeekOfYear);
    const QDate a = date1.date(), b = date2.date();
    if (iv == QLatin1String("yyyy"))
        return b.year() - a.year();
    if (iv == QLatin1String("q"))
        return (qint64(b.year()) * 4 + (b.month() - 1) / 3) - (qint64(a.year()) * 4 + (a.month() - 1) / 3);
    if (iv == QLatin1String("m"))
        return (qint64(b.year()) * 12 + b.month()) - (qint64(a.year()) * 12 + a.month());
    const qint64 d1 = date1.dayNumber(), d2 = date2.dayNumber();
    if (iv == QLatin1String("d") || iv == QLatin1String("y"))
        return d2 - d1;
    if (iv == QLatin1String("w"))
        return (d2 - d1) / 7;
    if (iv == QLatin1String("ww")) {
        const int first = resolveFirstDay(firstDayOfWeek);
        const qint64 s1 = d1 - (weekdayOf(d1, first) - 1);
        const qint64 s2 = d2 - (weekdayOf(d2, first) - 1);
        return (s2 - s1) / 7;
    }
    const qint64 t1 = secondsOf(date1), t2 = secondsOf(date2);
    if (iv == QLatin1String("h"))
        return floorDiv(t2, 3600) - floorDiv(t1, 3600);
    if (iv == QLatin1String("n"))
        return floorDiv(t2, 60) - floorDiv(t1, 60);
    if (iv == QLatin1String("s"))
        return t2 - t1;
    throw VbError(vbErrInvalidProcedureCall);
}

int DatePart(const QString &intervalText, VbDate date, int firstDayOfWeek, int firstWeekOfYear)
{
    const QString iv = interval(intervalText);
    const QDate d = date.date();
    if (iv == QLatin1String("yyyy"))
        return d.year();
    if (iv == QLatin1String("q"))
        return (d.month() - 1) / 3 + 1;
    if (iv == QLatin1String("m"))
        return d.month();
    if (iv == QLatin1String("y"))
        return d.dayOfYear();
    if (iv == QLatin1String("d"))
        return d.day();
    if (iv == QLatin1String("w"))
        return Weekday(date, firstDayOfWeek);
    if (iv == QLatin1String("ww"))
        return weekOfYear(date.dayNumber(), resolveFirstDay(firstDayOfWeek), resolveFirstWeek(firstWeekOfYear));
    if (iv == QLatin1String("h"))
        return date.hour();
    if (iv == QLatin1String("n"))
        return date.minute();
    if (iv == QLatin1String("s"))
        return date.second();
    throw VbError(vbErrInvalidProcedureCall);
}

