#pragma once

#include <QString>
#include <QtGlobal>

struct RegionalSettings;

// A number as exact decimal digits, the common ground of the readers and of Format: the value
// is (negative ? -1 : 1) * digits * 10^exponent, digits without leading or trailing zeros
// (empty for zero).
struct DecimalNumber
{
    bool negative = false;
    QString digits;
    int exponent = 0;

    // A double by its 15 significant digits, as VB shows doubles.
    static DecimalNumber fromDouble(double value);
    // An exact scaled integer (Currency: scale 4).
    static DecimalNumber fromScaled(qint64 value, int scale);

    bool isZero() const { return digits.isEmpty(); }
    double toDouble() const;
    // The power of ten of the first digit (1234.5 -> 3, 0.05 -> -2); 0 for zero.
    int magnitude() const { return isZero() ? 0 : exponent + int(digits.size()) - 1; }
    // Rounded to `decimals` places: a half away from zero, or to the even neighbour.
    DecimalNumber rounded(int decimals, bool halfEven = false) const;
    // Multiplied by 10^power (exact).
    DecimalNumber shifted(int power) const;
    // The digits of the whole part ("" below 1) and `count` digits of the fraction (cut).
    QString integerDigits() const;
    QString fractionDigits(int count) const;
    // The value times 10^scale, rounded to even, as an integer; false when it does not fit.
    bool toScaled(int scale, qint64 *result) const;

    void normalise();
};

// Reads a text as a number by the rules of a locale (VB's IsNumeric / CDbl / CCur): blanks
// around it, a leading or trailing sign, parentheses, the currency symbol, thousands separators,
// the decimal separator, an exponent (E or D), "&H" and "&O" numbers.
bool parseLocaleNumber(const QString &text, const RegionalSettings &locale, DecimalNumber *result);
