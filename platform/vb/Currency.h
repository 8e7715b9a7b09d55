#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>

// VB's Currency: a 64-bit count of ten-thousandths, four decimals exactly, range
// -922,337,203,685,477.5808 to 922,337,203,685,477.5807. Sums and differences are exact;
// products and quotients are rounded at the fourth decimal, a half to the even neighbour, as VB
// rounds. A result outside the range raises VbError 6 (Overflow); a division by zero raises
// VbError 11.
//     Currency price = Currency::fromText("12.50");  Currency total = price * 3;  // 37.5
// Money the database holds as REAL is read with fromDouble; Format(total, "Currency") shows it.
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // A whole amount: Currency(12) is 12.0000.
    constexpr Currency(int whole) : m_units(qint64(whole) * Scale) {}

    // From the count of ten-thousandths (12.5 is 125000).
    static constexpr Currency fromUnits(qint64 units) { Currency c; c.m_units = units; return c; }
    // From a double, rounded at the fourth decimal (halves to even); NaN, infinities and values
    // out of range raise VbError 6.
    static Currency fromDouble(double value);
    static Currency fromLongLong(qint64 whole);
    // CCur of a text: read by the user locale's rules (blanks around it, a sign, the thousands
    // separator, the currency symbol, parentheses for a negative amount). `ok` (when given) says
    // whether the text was a number; without `ok` an unreadable text raises VbError 13, an
    // amount out of range VbError 6. An unreadable text with `ok` gives 0.
    static Currency fromText(const QString &text, bool *ok = nullptr);
    // An amount typed where money is asked for: fromText (with `ok`) of a text whose digit
    // grouping symbols stand where the locale groups digits (HasWholeDigitGroups); any other
    // text is no amount.
    static Currency fromMoneyText(const QString &text, bool *ok);
    // Whether every digit grouping symbol of a number text stands before the decimal symbol with
    // a whole group of digits (three) after it and the first group one to three digits long.
    // In a locale that groups with ",": true for "1,049.90", "49.90" and "$1,234", false for
    // "49,90" and "1,04", where the comma was meant as a decimal symbol.
    static bool HasWholeDigitGroups(const QString &text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const;
    // The whole part, rounded as CLng rounds (halves to even); raises VbError 6 out of range.
    qint64 toLongLong() const;
    // CStr of the amount: the shortest text, locale decimal separator, no thousands separator,
    // no trailing zeros ("12.5", "-0.0001", "3").
    QString toString() const;
    // The amount with the given decimals (0 to 4), rounded to even at the last one.
    Currency rounded(int decimals) const;

    static constexpr Currency max() { return fromUnits(Q_INT64_C(9223372036854775807)); }
    static constexpr Currency min() { return fromUnits(-Q_INT64_C(9223372036854775807) - 1); }

    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    Currency operator-() const;
    Currency &operator+=(Currency other);
    Currency &operator-=(Currency other);
    Currency &operator*=(qint64 factor);
    Currency &operator*=(double factor);
    Currency &operator/=(qint64 divisor);
    Currency &operator/=(double divisor);

    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    friend Currency operator*(Currency a, qint64 b) { return a *= b; }
    friend Currency operator*(qint64 a, Currency b) { return b *= a; }
    friend Currency operator*(Currency a, int b) { return a *= qint64(b); }
    friend Currency operator*(int a, Currency b) { return b *= qint64(a); }
    friend Currency operator*(Currency a, double b) { return a *= b; }
    friend Currency operator*(double a, Currency b) { return b *= a; }
    // Currency times Currency, exact to the rounding at the fourth decimal.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, qint64 b) { return a /= b; }
    friend Currency operator/(Currency a, int b) { return a /= qint64(b); }
    friend Currency operator/(Currency a, double b) { return a /= b; }
    // The quotient of two amounts as a number (VB gives a Double).
    friend double operator/(Currency a, Currency b);

    friend constexpr bool operator==(Currency a, Currency b) { return a.m_units == b.m_units; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.m_units <=> b.m_units; }

private:
    qint64 m_units = 0;
};

Q_DECLARE_METATYPE(Currency)

// CCur: conversions of numbers and texts to Currency (texts as Currency::fromText).
inline Currency CCur(double value) { return Currency::fromDouble(value); }
inline Currency CCur(int value) { return Currency(value); }
inline Currency CCur(qint64 value) { return Currency::fromLongLong(value); }
inline Currency CCur(const QString &text) { return Currency::fromText(text); }
inline Currency CCur(const char *text) { return Currency::fromText(QString::fromUtf8(text)); }
