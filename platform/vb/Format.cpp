#include "platform/vb/Format.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/DecimalNumber.h"
#include "platform/vb/VbError.h"

#include <QList>

#include <cmath>

namespace {

// --- pattern kinds and named formats ----------------------------------------------------------

enum class Named {
    None, GeneralDate, LongDate, MediumDate, ShortDate, LongTime, MediumTime, ShortTime,
    GeneralNumber, Currency, Fixed, Standard, Percent, Scientific, YesNo, TrueFalse, OnOff
};

Named namedFormat(const QString &pattern)
{
    static const QList<QPair<QString, Named>> names = {
        {"general date", Named::GeneralDate}, {"long date", Named::LongDate},
        {"medium date", Named::MediumDate}, {"short date", Named::ShortDate},
        {"long time", Named::LongTime}, {"medium time", Named::MediumTime},
        {"short time", Named::ShortTime}, {"general number", Named::GeneralNumber},
        {"currency", Named::Currency}, {"fixed", Named::Fixed}, {"standard", Named::Standard},
        {"percent", Named::Percent}, {"scientific", Named::Scientific}, {"yes/no", Named::YesNo},
        {"true/false", Named::TrueFalse}, {"on/off", Named::OnOff},
    };
    const QString p = pattern.trimmed().toLower();
    for (const auto &n : names)
        if (p == n.first)
            return n.second;
    return Named::None;
}

bool isDateNamed(Named n)
{
    return n >= Named::GeneralDate && n <= Named::ShortTime;
}

QStringList splitSections(const QString &pattern)
{
    QStringList out;
    QString current;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"') {
            quoted = !quoted;
            current += c;
        } else if (c == u'\\' && !quoted && i + 1 < pattern.size()) {
            current += c;
            current += pattern.at(++i);
        } else if (c == u';' && !quoted) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

// Whether a pattern has digit placeholders outside quotes.
bool hasDigitPlaceholders(const QString &pattern)
{
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\')
            ++i;
        else if (c == u'0' || c == u'#')
            return true;
    }
    return false;
}

// --- dates ------------------------------------------------------------------------------------

enum class T {
    Literal, D, DD, DDD, DDDD, ShortDate, LongDate, W, WW, M, MM, MMM, MMMM, Minute, Minute2, Q,
    Y, YY, YYYY, H, HH, N, NN, S, SS, LongTime, General, AmPmFixed, AmPmLocale, DateSep, TimeSep
};

struct DateToken
{
    T type;
    QString text; // literal text; for AmPmFixed the before-noon text
    QString pm;   // for AmPmFixed the after-noon text
};

bool isTimeOrDateToken(T t)
{
    return t != T::Literal && t != T::DateSep && t != T::TimeSep;
}

QList<DateToken> tokenizeDate(const QString &p)
{
    QList<DateToken> out;
    auto literal = [&](const QString &s) {
        if (!out.isEmpty() && out.back().type == T::Literal)
            out.back().text += s;
        else
            out << DateToken{T::Literal, s, {}};
    };
    int i = 0;
    const int n = int(p.size());
    while (i < n) {
        const QChar c = p.at(i);
        const QChar lc = c.toLower();
        if (c == u'"') {
            const qsizetype end = p.indexOf(u'"', i + 1);
            const int stop = end < 0 ? n : int(end);
            literal(p.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < n)
                literal(QString(p.at(i + 1)));
            i += 2;
            continue;
        }
        if (p.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out << DateToken{T::AmPmFixed, p.mid(i, 2), p.mid(i + 3, 2)};
            i += 5;
            continue;
        }
        if (p.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            out << DateToken{T::AmPmFixed, p.mid(i, 1), p.mid(i + 2, 1)};
            i += 3;
            continue;
        }
        if (p.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0) {
            out << DateToken{T::AmPmLocale, {}, {}};
            i += 4;
            continue;
        }
        if (c == u'/') {
            out << DateToken{T::DateSep, {}, {}};
            ++i;
            continue;
        }
        if (c == u':') {
            out << DateToken{T::TimeSep, {}, {}};
            ++i;
            continue;
        }
        if (QStringLiteral("dwmqyhnstc").contains(lc)) {
            int j = i;
            while (j < n && p.at(j).toLower() == lc)
                ++j;
            int run = j - i;
            i = j;
            auto add = [&](T t) { out << DateToken{t, {}, {}}; };
            switch (lc.unicode()) {
            case 'd':
                while (run > 0) {
                    const int take = qMin(run, 6);
                    static const T ds[] = {T::D, T::DD, T::DDD, T::DDDD, T::ShortDate, T::LongDate};
                    add(ds[take - 1]);
                    run -= take;
                }
                break;
            case 'w':
                while (run > 0) {
                    add(run >= 2 ? T::WW : T::W);
                    run -= qMin(run, 2);
                }
                break;
            case 'm':
                while (run > 0) {
                    const int take = qMin(run, 4);
                    static const T ms[] = {T::M, T::MM, T::MMM, T::MMMM};
                    add(ms[take - 1]);
                    run -= take;
                }
                break;
            case 'q':
                for (int k = 0; k < run; ++k)
                    add(T::Q);
                break;
            case 'y':
                while (run > 0) {
                    if (run >= 4) { add(T::YYYY); run -= 4; }
                    else if (run >= 2) { add(T::YY); run -= 2; }
                    else { add(T::Y); run -= 1; }
                }
                break;
            case 'h':
                while (run > 0) { add(run >= 2 ? T::HH : T::H); run -= qMin(run, 2); }
                break;
            case 'n':
                while (run > 0) { add(run >= 2 ? T::NN : T::N); run -= qMin(run, 2); }
                break;
            case 's':
                while (run > 0) { add(run >= 2 ? T::SS : T::S); run -= qMin(run, 2); }
                break;
            case 't':
                if (run >= 5) {
                    add(T::LongTime);
                    run -= 5;
                }
                if (run > 0)
                    literal(p.mid(i - run, run));
                break;
            case 'c':
                for (int k = 0; k < run; ++k)
                    add(T::General);
                break;
            }
            continue;
        }
        literal(QString(c));
        ++i;
    }
    // "m" right after an hour, or right before a second, is the minute
    for (int k = 0; k < out.size(); ++k) {
        if (out[k].type != T::M && out[k].type != T::MM)
            continue;
        bool minute = false;
        for (int b = k - 1; b >= 0; --b) {
            if (!isTimeOrDateToken(out[b].type))
                continue;
            minute = out[b].type == T::H || out[b].type == T::HH;
            break;
        }
        for (int f = k + 1; !minute && f < out.size(); ++f) {
            if (!isTimeOrDateToken(out[f].type))
                continue;
            minute = out[f].type == T::S || out[f].type == T::SS;
            break;
        }
        if (minute)
            out[k].type = out[k].type == T::M ? T::Minute : T::Minute2;
    }
    return out;
}

bool isDatePattern(const QString &pattern)
{
    for (const auto &t : tokenizeDate(pattern))
        if (isTimeOrDateToken(t.type))
            return true;
    return false;
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// A pattern in Windows' tokens (the locale's short and long date and its time format).
QString renderWindowsPattern(const QString &p, VbDate date, const RegionalSettings &l)
{
    const QDate d = date.date();
    const QTime t = date.time();
    const int dow = d.dayOfWeek() % 7; // 0 Sunday
    QString out;
    int i = 0;
    const int n = int(p.size());
    while (i < n) {
        const QChar c = p.at(i);
        if (c == u'\'') {
            int j = i + 1;
            while (j < n) {
                if (p.at(j) == u'\'') {
                    if (j + 1 < n && p.at(j + 1) == u'\'') {
                        out += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += p.at(j++);
            }
            i = j + 1;
            continue;
        }
        int j = i;
        while (j < n && p.at(j) == c)
            ++j;
        const int run = j - i;
        switch (c.unicode()) {
        case 'd':
            out += run == 1 ? QString::number(d.day()) : run == 2 ? two(d.day())
                 : run == 3 ? l.abbreviatedDayNames.value(dow) : l.dayNames.value(dow);
            break;
        case 'M':
            out += run == 1 ? QString::number(d.month()) : run == 2 ? two(d.month())
                 : run == 3 ? l.abbreviatedMonthNames.value(d.month() - 1) : l.monthNames.value(d.month() - 1);
            break;
        case 'y':
            out += run == 1 ? QString::number(d.year() % 100) : run == 2 ? two(d.year() % 100)
                 : QString::number(d.year());
            break;
        case 'g':
            break;
        case 'h': {
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += run == 1 ? QString::number(h) : two(h);
            break;
        }
        case 'H':
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            break;
        case 'm':
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            break;
        case 's':
            out += run == 1 ? QString::number(t.second()) : two(t.second());
            break;
        case 't': {
            const QString des = t.hour() < 12 ? l.amDesignator : l.pmDesignator;
            out += run == 1 ? des.left(1) : des;
            break;
        }
        default:
            out += p.mid(i, run);
            break;
        }
        i = j;
    }
    return out.trimmed();
}

QString generalDate(VbDate date, const RegionalSettings &l)
{
    const VbDate timePart = date.timeOnly();
    const bool hasTime = timePart.serial() != 0.0;
    if (date.dayNumber() == 0 && hasTime)
        return renderWindowsPattern(l.timePattern, date, l);
    if (!hasTime)
        return renderWindowsPattern(l.shortDatePattern, date, l);
    return renderWindowsPattern(l.shortDatePattern, date, l) + u' ' + renderWindowsPattern(l.timePattern, date, l);
}

QString formatDatePattern(VbDate date, const QString &pattern, int firstDayOfWeek, int firstWeekOfYear,
                          const RegionalSettings &l)
{
    const QList<DateToken> tokens = tokenizeDate(pattern);
    bool twelveHour = false;
    for (const auto &t : tokens)
        if (t.type == T::AmPmFixed || t.type == T::AmPmLocale)
            twelveHour = true;
    const QDate d = date.date();
    const QTime tm = date.time();
    const int dow = d.dayOfWeek() % 7;
    const int hour = twelveHour ? (tm.hour() % 12 == 0 ? 12 : tm.hour() % 12) : tm.hour();
    const bool pm = tm.hour() >= 12;
    QString out;
    for (const auto &t : tokens) {
        switch (t.type) {
        case T::Literal: out += t.text; break;
        case T::D: out += QString::number(d.day()); break;
        case T::DD: out += two(d.day()); break;
        case T::DDD: out += l.abbreviatedDayNames.value(dow); break;
        case T::DDDD: out += l.dayNames.value(dow); break;
        case T::ShortDate: out += renderWindowsPattern(l.shortDatePattern, date, l); break;
        case T::LongDate: out += renderWindowsPattern(l.longDatePattern, date, l); break;
        case T::W: out += QString::number(Weekday(date, firstDayOfWeek)); break;
        case T::WW: out += QString::number(DatePart(QStringLiteral("ww"), date, firstDayOfWeek, firstWeekOfYear)); break;
        case T::M: out += QString::number(d.month()); break;
        case T::MM: out += two(d.month()); break;
        case T::MMM: out += l.abbreviatedMonthNames.value(d.month() - 1); break;
        case T::MMMM: out += l.monthNames.value(d.month() - 1); break;
        case T::Minute:
        case T::N: out += QString::number(tm.minute()); break;
        case T::Minute2:
        case T::NN: out += two(tm.minute()); break;
        case T::Q: out += QString::number((d.month() - 1) / 3 + 1); break;
        case T::Y: out += QString::number(d.dayOfYear()); break;
        case T::YY: out += two(d.year() % 100); break;
        case T::YYYY: out += QString::number(d.year()); break;
        case T::H: out += QString::number(hour); break;
        case T::HH: out += two(hour); break;
        case T::S: out += QString::number(tm.second()); break;
        case T::SS: out += two(tm.second()); break;
        case T::LongTime: out += renderWindowsPattern(l.timePattern, date, l); break;
        case T::General: out += generalDate(date, l); break;
        case T::AmPmFixed: out += pm ? t.pm : t.text; break;
        case T::AmPmLocale: out += pm ? l.pmDesignator : l.amDesignator; break;
        case T::DateSep: out += l.dateSeparator; break;
        case T::TimeSep: out += l.timeSeparator; break;
        }
    }
    return out;
}

QString formatDate(VbDate date, const QString &pattern, int firstDayOfWeek, int firstWeekOfYear)
{
    const RegionalSettings &l = RegionalSettings::user();
    switch (namedFormat(pattern)) {
    case Named::None: break;
    case Named::GeneralDate: return generalDate(date, l);
    case Named::LongDate: return renderWindowsPattern(l.longDatePattern, date, l);
    case Named::MediumDate: return formatDatePattern(date, QStringLiteral("dd-mmm-yy"), firstDayOfWeek, firstWeekOfYear, l);
    case Named::ShortDate: return renderWindowsPattern(l.shortDatePattern, date, l);
    case Named::LongTime: return renderWindowsPattern(l.timePattern, date, l);
    case Named::MediumTime: return formatDatePattern(date, QStringLiteral("hh:nn AMPM"), firstDayOfWeek, firstWeekOfYear, l).trimmed();
    case Named::ShortTime: return formatDatePattern(date, QStringLiteral("hh:nn"), firstDayOfWeek, firstWeekOfYear, l);
    default: return QString(); // numeric named formats: the caller formats the serial
    }
    if (pattern.isEmpty())
        return generalDate(date, l);
    return formatDatePattern(date, pattern, firstDayOfWeek, firstWeekOfYear, l);
}

// --- numbers ----------------------------------------------------------------------------------

struct NumElem
{
    enum Type { Lit, Digit, Point, Exp } type;
    QString text;        // literal text; for Digit the placeholder
    bool expPlus = false; // E+ shows "+" for positive exponents
    int expDigits = 0;   // minimum exponent digits
};

struct NumSection
{
    QList<NumElem> elems;
    bool grouping = false;
    int scale = 0; // thousands scaling
    bool percent = false;
    bool hasExp = false;
};

NumSection parseSection(const QString &p)
{
    NumSection s;
    bool pointSeen = false;
    bool digitSeen = false;
    int commaRun = 0;
    auto lit = [&](const QString &text) {
        if (!s.elems.isEmpty() && s.elems.back().type == NumElem::Lit)
            s.elems.back().text += text;
        else
            s.elems << NumElem{NumElem::Lit, text};
    };
    auto flushCommas = [&](bool beforeDigit) {
        if (commaRun == 0)
            return;
        if (beforeDigit && digitSeen)
            s.grouping = true;
        else if (digitSeen)
            s.scale += commaRun;
        else
            lit(QString(commaRun, u','));
        commaRun = 0;
    };
    const int n = int(p.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        if (c == u'"') {
            const qsizetype end = p.indexOf(u'"', i + 1);
            const int stop = end < 0 ? n : int(end);
            flushCommas(false);
            lit(p.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\') {
            flushCommas(false);
            if (i + 1 < n)
                lit(QString(p.at(++i)));
        } else if (c == u'0' || c == u'#') {
            if (!pointSeen)
                flushCommas(true);
            s.elems << NumElem{NumElem::Digit, QString(c)};
            digitSeen = true;
        } else if (c == u',' && !pointSeen && !s.hasExp) {
            ++commaRun;
        } else if (c == u'.' && !pointSeen && !s.hasExp) {
            flushCommas(false);
            s.elems << NumElem{NumElem::Point, {}};
            pointSeen = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < n && (p.at(i + 1) == u'+' || p.at(i + 1) == u'-') && !s.hasExp) {
            flushCommas(false);
            NumElem e{NumElem::Exp, QString(c)};
            e.expPlus = p.at(i + 1) == u'+';
            i += 2;
            while (i < n && (p.at(i) == u'0' || p.at(i) == u'#')) {
                if (p.at(i) == u'0')
                    ++e.expDigits;
                ++i;
            }
            --i;
            s.elems << e;
            s.hasExp = true;
        } else if (c == u'%') {
            flushCommas(false);
            lit(QStringLiteral("%"));
            s.percent = true;
        } else {
            flushCommas(false);
            lit(QString(c));
        }
    }
    flushCommas(false);
    return s;
}

QString groupDigits(const QString &digits, const RegionalSettings &l)
{
    const int g = l.grouping > 0 ? l.grouping : 3;
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % g == 0)
            out += l.thousandSeparator;
        out += digits.at(i);
    }
    return out;
}

// Formats a value that is not negative with one section; `rounded` gets the value shown.
QString formatSection(DecimalNumber v, const QString &pattern, const RegionalSettings &l, DecimalNumber *shown = nullptr)
{
    const NumSection s = parseSection(pattern);
    v.negative = false;
    if (s.percent)
        v = v.shifted(2);
    if (s.scale)
        v = v.shifted(-3 * s.scale);

    // the placeholders of the whole part and of the fraction
    QList<int> intPos, fracPos;
    bool afterPoint = false;
    int expIndex = -1;
    for (int i = 0; i < s.elems.size(); ++i) {
        const NumElem &e = s.elems.at(i);
        if (e.type == NumElem::Point)
            afterPoint = true;
        else if (e.type == NumElem::Exp)
            expIndex = i;
        else if (e.type == NumElem::Digit && expIndex < 0)
            (afterPoint ? fracPos : intPos) << i;
    }
    const int fracCount = int(fracPos.size());

    int exponent = 0;
    DecimalNumber r;
    if (s.hasExp && !v.isZero()) {
        const int intCount = qMax(1, int(intPos.size()));
        exponent = v.magnitude() - (intCount - 1);
        r = v.shifted(-exponent).rounded(fracCount);
        if (r.magnitude() > intCount - 1) {
            ++exponent;
            r = v.shifted(-exponent).rounded(fracCount);
        }
    } else {
        r = v.rounded(fracCount);
    }
    if (shown)
        *shown = r;

    // whole digits, padded to the placeholders from the first "0"
    QString whole = r.integerDigits();
    int minWhole = 0;
    for (int k = 0; k < intPos.size(); ++k) {
        if (s.elems.at(intPos.at(k)).text == QLatin1String("0")) {
            minWhole = int(intPos.size()) - k;
            break;
        }
    }
    if (whole.size() < minWhole)
        whole = QString(minWhole - whole.size(), u'0') + whole;

    // fraction digits, trailing zeros of "#" placeholders dropped
    QString fraction = r.fractionDigits(fracCount);
    int keep = fracCount;
    while (keep > 0 && s.elems.at(fracPos.at(keep - 1)).text == QLatin1String("#") && fraction.at(keep - 1) == u'0')
        --keep;

    // which whole digits each placeholder shows: the first takes all that are left over
    QHash<int, QString> wholeAt;
    if (!intPos.isEmpty()) {
        if (s.grouping) {
            wholeAt.insert(intPos.first(), groupDigits(whole, l));
        } else {
            QString rest = whole;
            for (int k = int(intPos.size()) - 1; k >= 1; --k) {
                if (!rest.isEmpty()) {
                    wholeAt.insert(intPos.at(k), rest.right(1));
                    rest.chop(1);
                }
            }
            wholeAt.insert(intPos.first(), rest);
        }
    }

    QString out;
    int fracIndex = 0;
    afterPoint = false;
    for (int i = 0; i < s.elems.size(); ++i) {
        const NumElem &e = s.elems.at(i);
        switch (e.type) {
        case NumElem::Lit:
            out += e.text;
            break;
        case NumElem::Point:
            out += l.decimalSeparator;
            afterPoint = true;
            break;
        case NumElem::Digit:
            if (expIndex >= 0 && i > expIndex)
                break;
            if (!afterPoint) {
                out += wholeAt.value(i);
            } else {
                if (fracIndex < keep)
                    out += fraction.at(fracIndex);
                ++fracIndex;
            }
            break;
        case NumElem::Exp: {
            out += e.text;
            if (exponent < 0)
                out += u'-';
            else if (e.expPlus)
                out += u'+';
            QString digits = QString::number(std::abs(exponent));
            if (digits.size() < e.expDigits)
                digits = QString(e.expDigits - digits.size(), u'0') + digits;
            out += digits;
            break;
        }
        }
    }
    return out;
}

QString formatNumberPattern(const DecimalNumber &value, const QString &pattern, const RegionalSettings &l)
{
    const QStringList sections = splitSections(pattern);
    if (value.isZero() && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatSection(value, sections.at(2), l);
    if (value.negative) {
        if (sections.size() >= 2 && !sections.at(1).isEmpty())
            return formatSection(value, sections.at(1), l);
        DecimalNumber shown;
        const QString text = formatSection(value, sections.at(0), l, &shown);
        return shown.isZero() ? text : l.negativeSign + text;
    }
    return formatSection(value, sections.at(0), l);
}

QString currencyText(const DecimalNumber &value, const RegionalSettings &l, int digits = -1,
                     bool parensForNegative = false, bool useLocaleNegative = true,
                     bool group = true, bool leadingZero = true)
{
    const int d = digits < 0 ? l.currencyDigits : digits;
    QString pattern = group ? QStringLiteral("#,##") : QStringLiteral("#");
    pattern += leadingZero ? u'0' : u'#';
    if (d > 0)
        pattern += u'.' + QString(d, u'0');
    DecimalNumber shown;
    const QString number = formatSection(value, pattern, l, &shown);
    static const char *positive[] = {"$n", "n$", "$ n", "n $"};
    static const char *negative[] = {"($n)", "-$n", "$-n", "$n-", "(n$)", "-n$", "n-$", "n$-",
                                     "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)"};
    QString shape;
    if (value.negative && !shown.isZero()) {
        if (useLocaleNegative)
            shape = QString::fromLatin1(negative[qBound(0, l.negativeCurrencyOrder, 15)]);
        else
            shape = parensForNegative ? QStringLiteral("($n)") : QStringLiteral("-$n");
        if (!useLocaleNegative) {
            // keep the locale's placement of the symbol
            const QString pos = QString::fromLatin1(positive[qBound(0, l.positiveCurrencyOrder, 3)]);
            shape = parensForNegative ? u'(' + pos + u')' : u'-' + pos;
        }
    } else {
        shape = QString::fromLatin1(positive[qBound(0, l.positiveCurrencyOrder, 3)]);
    }
    QString out;
    for (QChar c : shape) {
        if (c == u'$')
            out += l.currencySymbol;
        else if (c == u'n')
            out += number;
        else if (c == u'-')
            out += l.negativeSign;
        else
            out += c;
    }
    return out.trimmed();
}

// The general number form: CStr's digits without grouping.
QString generalNumber(const DecimalNumber &value, const RegionalSettings &l)
{
    if (value.isZero())
        return QStringLiteral("0");
    const int mag = value.magnitude();
    QString sign = value.negative ? l.negativeSign : QString();
    if (mag >= 15 || mag < -4) {
        // scientific: d.dddE+XX
        QString mantissa = value.digits.left(1);
        if (value.digits.size() > 1)
            mantissa += l.decimalSeparator + value.digits.mid(1);
        const QString e = QStringLiteral("%1").arg(std::abs(mag), 2, 10, QLatin1Char('0'));
        return sign + mantissa + (mag < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + e;
    }
    QString whole = value.integerDigits();
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const int decimals = value.exponent < 0 ? -value.exponent : 0;
    QString out = sign + whole;
    if (decimals > 0)
        out += l.decimalSeparator + value.fractionDigits(decimals);
    return out;
}

QString formatNumber(const DecimalNumber &value, const QString &pattern)
{
    const RegionalSettings &l = RegionalSettings::user();
    switch (namedFormat(pattern)) {
    case Named::None: break;
    case Named::GeneralNumber: return generalNumber(value, l);
    case Named::Currency: return currencyText(value, l);
    case Named::Fixed: return formatNumberPattern(value, QStringLiteral("0.00"), l);
    case Named::Standard: return formatNumberPattern(value, QStringLiteral("#,##0.00"), l);
    case Named::Percent: return formatNumberPattern(value, QStringLiteral("0.00%"), l);
    case Named::Scientific: return formatNumberPattern(value, QStringLiteral("0.00E+00"), l);
    case Named::YesNo: return value.isZero() ? QStringLiteral("No") : QStringLiteral("Yes");
    case Named::TrueFalse: return value.isZero() ? QStringLiteral("False") : QStringLiteral("True");
    case Named::OnOff: return value.isZero() ? QStringLiteral("Off") : QStringLiteral("On");
    default: break;
    }
    if (pattern.isEmpty())
        return generalNumber(value, l);
    return formatNumberPattern(value, pattern, l);
}

// "<" lower case, ">" upper case, "@" a character or a blank, "&" a character or nothing; the
// placeholders are filled from the right unless the pattern has "!".
QString formatText(const QString &text, const QString &pattern)
{
    QString t = text;
    QString p;
    bool leftToRight = false;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == u'<') {
            t = t.toLower();
        } else if (!quoted && c == u'>') {
            t = t.toUpper();
        } else if (!quoted && c == u'!') {
            leftToRight = true;
        } else if (!quoted && (c == u'@' || c == u'&')) {
            p += c;
        } else if (!quoted && c == u'\\' && i + 1 < pattern.size()) {
            p += QChar(0xE000); // a literal marker followed by the character
            p += pattern.at(++i);
        } else {
            p += QChar(0xE000);
            p += c;
        }
    }
    int placeholders = 0;
    for (int i = 0; i < p.size(); ++i) {
        if (p.at(i) == QChar(0xE000))
            ++i;
        else
            ++placeholders;
    }
    if (placeholders == 0) {
        QString literal;
        for (int i = 1; i < p.size(); i += 2)
            literal += p.at(i);
        return literal.isEmpty() ? t : literal;
    }
    QString out;
    if (!leftToRight) {
        // the extra characters go before the first placeholder
        int pos = int(t.size());
        QList<QString> parts;
        for (int i = int(p.size()) - 1; i >= 0; --i) {
            if (i > 0 && p.at(i - 1) == QChar(0xE000)) {
                parts.prepend(QString(p.at(i)));
                --i;
                continue;
            }
            QString piece;
            if (pos > 0)
                piece = t.at(--pos);
            else if (p.at(i) == u'@')
                piece = QStringLiteral(" ");
            parts.prepend(piece);
        }
        out = t.left(pos) + parts.join(QString());
    } else {
        int pos = 0;
        for (int i = 0; i < p.size(); ++i) {
            if (p.at(i) == QChar(0xE000)) {
                out += p.at(++i);
                continue;
            }
            if (pos < t.size())
                out += t.at(pos++);
            else if (p.at(i) == u'@')
                out += u' ';
        }
        out += t.mid(pos);
    }
    return out;
}

DecimalNumber decimalOf(double value)
{
    if (!std::isfinite(value))
        throw VbError(vbErrOverflow);
    return DecimalNumber::fromDouble(value);
}

} // namespace

QString Format(VbDate date, const QString &pattern, int firstDayOfWeek, int firstWeekOfYear)
{
    const Named named = namedFormat(pattern);
    if (named != Named::None && !isDateNamed(named))
        return formatNumber(decimalOf(date.serial()), pattern);
    if (named == Named::None && hasDigitPlaceholders(pattern) && !isDatePattern(pattern))
        return formatNumber(decimalOf(date.serial()), pattern);
    return formatDate(date, pattern, firstDayOfWeek, firstWeekOfYear);
}

QString Format(double value, const QString &pattern)
{
    const Named named = namedFormat(pattern);
    if (isDateNamed(named) || (named == Named::None && !hasDigitPlaceholders(pattern) && isDatePattern(pattern)))
        return formatDate(CDate(value), pattern, vbSunday, vbFirstJan1);
    return formatNumber(decimalOf(value), pattern);
}

QString Format(Currency value, const QString &pattern)
{
    const Named named = namedFormat(pattern);
    if (isDateNamed(named) || (named == Named::None && !hasDigitPlaceholders(pattern) && isDatePattern(pattern)))
        return formatDate(CDate(value.toDouble()), pattern, vbSunday, vbFirstJan1);
    if (pattern.isEmpty())
        return value.toString();
    return formatNumber(DecimalNumber::fromScaled(value.units(), 4), pattern);
}

QString Format(const QString &text, const QString &pattern)
{
    if (pattern.isEmpty())
        return text;
    const Named named = namedFormat(pattern);
    const bool datePattern = isDateNamed(named)
        || (named == Named::None && !hasDigitPlaceholders(pattern) && isDatePattern(pattern));
    DecimalNumber number;
    const bool numeric = parseLocaleNumber(text, RegionalSettings::user(), &number);
    if (datePattern) {
        VbDate d;
        if (tryParseDate(text, &d))
            return Format(d, pattern);
        if (numeric)
            return Format(number.toDouble(), pattern);
        return text;
    }
    if (numeric)
        return formatNumber(number, pattern);
    if (named == Named::None && !hasDigitPlaceholders(pattern))
        return formatText(text, pattern);
    return text;
}

QString Format(const char *text, const QString &pattern)
{
    return Format(QString::fromUtf8(text), pattern);
}

QString Format(const QVariant &value, const QString &pattern)
{
    if (value.isNull() && value.metaType().id() != QMetaType::QString) {
        const QStringList sections = splitSections(pattern);
        if (sections.size() >= 4)
            return formatSection(DecimalNumber(), sections.at(3), RegionalSettings::user());
        return QString();
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return Format(value.value<Currency>(), pattern);
    if (value.metaType() == QMetaType::fromType<VbDate>())
        return Format(value.value<VbDate>(), pattern);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Format(CDate(value), pattern);
    case QMetaType::Bool:
        if (pattern.isEmpty())
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return Format(value.toBool() ? -1.0 : 0.0, pattern);
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return Format(value.toString(), pattern);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        if (pattern.isEmpty())
            return value.toString();
        return Format(value.toDouble(), pattern);
    default: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            return Format(d, pattern);
        return Format(value.toString(), pattern);
    }
    }
}

QString Format(bool value, const QString &pattern)
{
    return Format(QVariant(value), pattern);
}

QString FormatNumber(double value, int digits, int includeLeadingDigit, int useParensForNegative, int groupDigits)
{
    const RegionalSettings &l = RegionalSettings::user();
    const int d = digits < 0 ? l.digits : digits;
    const bool lead = includeLeadingDigit == vbUseDefault ? l.leadingZero : includeLeadingDigit != 0;
    const bool parens = useParensForNegative == vbUseDefault ? l.negativeNumberOrder == 0 : useParensForNegative != 0;
    const bool group = groupDigits == vbUseDefault ? true : groupDigits != 0;
    QString pattern = group ? QStringLiteral("#,##") : QStringLiteral("#");
    pattern += lead ? u'0' : u'#';
    if (d > 0)
        pattern += u'.' + QString(d, u'0');
    const DecimalNumber n = decimalOf(value);
    DecimalNumber shown;
    const QString text = formatSection(n, pattern, l, &shown);
    if (!n.negative || shown.isZero())
        return text;
    return parens ? u'(' + text + u')' : l.negativeSign + text;
}

QString FormatCurrency(Currency value, int digits, int includeLeadingDigit, int useParensForNegative, int groupDigits)
{
    const RegionalSettings &l = RegionalSettings::user();
    const bool lead = includeLeadingDigit == vbUseDefault ? l.leadingZero : includeLeadingDigit != 0;
    const bool group = groupDigits == vbUseDefault ? true : groupDigits != 0;
    const bool localeNegative = useParensForNegative == vbUseDefault;
    return currencyText(DecimalNumber::fromScaled(value.units(), 4), l, digits, useParensForNegative != 0,
                        localeNegative, group, lead);
}

QString FormatCurrency(double value, int digits, int includeLeadingDigit, int useParensForNegative, int groupDigits)
{
    const RegionalSettings &l = RegionalSettings::user();
    const bool lead = includeLeadingDigit == vbUseDefault ? l.leadingZero : includeLeadingDigit != 0;
    const bool group = groupDigits == vbUseDefault ? true : groupDigits != 0;
    const bool localeNegative = useParensForNegative == vbUseDefault;
    return currencyText(decimalOf(value), l, digits, useParensForNegative != 0, localeNegative, group, lead);
}

QString FormatPercent(double value, int digits, int includeLeadingDigit, int useParensForNegative, int groupDigits)
{
    return FormatNumber(value * 100.0, digits, includeLeadingDigit, useParensForNegative, groupDigits) + u'%';
}
