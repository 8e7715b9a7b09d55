#include "platform/vb/Currency.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/DecimalNumber.h"
#include "platform/vb/Int128.h"
#include "platform/vb/VbError.h"

#include <cmath>
#include <limits>

namespace {

// The nearest whole number of a quotient, a half to the even neighbour.
qint64 divideRoundedEven(Int128 numerator, Int128 divisor)
{
    if (divisor < 0) {
        numerator = -numerator;
        divisor = -divisor;
    }
    Int128 q = numerator / divisor;
    Int128 r = numerator % divisor;
    if (r < 0) {
        r = -r;
        const Int128 twice = 2 * r;
        if (twice > divisor || (twice == divisor && (q % 2 != 0)))
            --q;
    } else {
        const Int128 twice = 2 * r;
        if (twice > divisor || (twice == divisor && (q % 2 != 0)))
            ++q;
    }
    if (q > std::numeric_limits<qint64>::max() || q < std::numeric_limits<qint64>::min())
        throw VbError(vbErrOverflow);
    return qint64(q);
}

qint64 unitsOfDouble(long double units)
{
    if (!std::isfinite(double(units)))
        throw VbError(vbErrOverflow);
    const long double r = std::nearbyint(units); // the default rounding: halves to even
    if (r >= 9223372036854775808.0L || r < -9223372036854775808.0L)
        throw VbError(vbErrOverflow);
    return qint64(r);
}

struct CurrencyTypes
{
    CurrencyTypes()
    {
        QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
        QMetaType::registerConverter<Currency, QString>(&Currency::toString);
    }
};
const CurrencyTypes g_registerTypes;

} // namespace

Currency Currency::fromDouble(double value)
{
    // by the double's 15 significant digits, so that 1.23445 is a half at the fifth decimal
    if (!std::isfinite(value))
        throw VbError(vbErrOverflow);
    qint64 units;
    if (!DecimalNumber::fromDouble(value).toScaled(4, &units))
        throw VbError(vbErrOverflow);
    return fromUnits(units);
}

Currency Currency::fromLongLong(qint64 whole)
{
    qint64 units;
    if (__builtin_mul_overflow(whole, Scale, &units))
        throw VbError(vbErrOverflow);
    return fromUnits(units);
}

Currency Currency::fromText(const QString &text, bool *ok)
{
    DecimalNumber n;
    if (!parseLocaleNumber(text, RegionalSettings::user(), &n)) {
        if (ok) {
            *ok = false;
            return Currency();
        }
        throw VbError(vbErrTypeMismatch);
    }
    qint64 units;
    if (!n.toScaled(4, &units)) {
        if (ok) {
            *ok = false;
            return Currency();
        }
        throw VbError(vbErrOverflow);
    }
    if (ok)
        *ok = true;
    return fromUnits(units);
}

Currency Currency::fromMoneyText(const QString &text, bool *ok)
{
    if (!HasWholeDigitGroups(text)) {
        *ok = false;
        return Currency();
    }
    return fromText(text, ok);
}

bool Currency::HasWholeDigitGroups(const QString &text)
{
    const RegionalSettings &locale = RegionalSettings::user();
    if (locale.thousandSeparator.isEmpty())
        return true;
    const QString decimal = locale.decimalSeparator;
    const int size = locale.grouping > 0 ? locale.grouping : 3;
    qsizetype end = decimal.isEmpty() ? -1 : text.indexOf(decimal);
    if (end < 0)
        end = text.size();
    // The digits of each run between grouping symbols, from the first digit on.
    int run = 0;
    bool grouped = false;
    bool digits = false;
    for (qsizetype i = 0; i < end;) {
        if (const qsizetype symbol = locale.groupingSymbolAt(text, i); symbol > 0 && digits) {
            if ((grouped && run != size) || (!grouped && run > size))
                return false;
            grouped = true;
            run = 0;
            i += symbol;
            continue;
        }
        if (text.at(i).isDigit()) {
            ++run;
            digits = true;
        } else if (digits) {
            break; // the number's digits end (a sign or symbol after them)
        }
        ++i;
    }
    return !grouped || run == size;
}

double Currency::toDouble() const
{
    return double(m_units) / double(Scale);
}

qint64 Currency::toLongLong() const
{
    return divideRoundedEven(m_units, Scale);
}

QString Currency::toString() const
{
    const DecimalNumber n = DecimalNumber::fromScaled(m_units, 4);
    if (n.isZero())
        return QStringLiteral("0");
    QString whole = n.integerDigits();
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString fraction = n.fractionDigits(4);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = n.negative ? QStringLiteral("-") : QString();
    out += whole;
    if (!fraction.isEmpty())
        out += RegionalSettings::user().decimalSeparator + fraction;
    return out;
}

Currency Currency::rounded(int decimals) const
{
    if (decimals < 0)
        throw VbError(vbErrInvalidProcedureCall);
    if (decimals >= 4)
        return *this;
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return fromUnits(divideRoundedEven(m_units, step) * step);
}

Currency Currency::operator-() const
{
    if (m_units == std::numeric_limits<qint64>::min())
        throw VbError(vbErrOverflow);
    return fromUnits(-m_units);
}

Currency &Currency::operator+=(Currency other)
{
    if (__builtin_add_overflow(m_units, other.m_units, &m_units))
        throw VbError(vbErrOverflow);
    return *this;
}

Currency &Currency::operator-=(Currency other)
{
    if (__builtin_sub_overflow(m_units, other.m_units, &m_units))
        throw VbError(vbErrOverflow);
    return *this;
}

Currency &Currency::operator*=(qint64 factor)
{
    if (__builtin_mul_overflow(m_units, factor, &m_units))
        throw VbError(vbErrOverflow);
    return *this;
}

Currency &Currency::operator*=(double factor)
{
    // the factor by its 15 significant digits, so that 0.1 is a tenth and not 0.1000000000000000055
    const DecimalNumber f = DecimalNumber::fromDouble(factor);
    if (!std::isfinite(factor))
        throw VbError(vbErrOverflow);
    if (f.isZero()) {
        m_units = 0;
        return *this;
    }
    bool ok = false;
    Int128 digits = f.digits.toLongLong(&ok);
    if (!ok)
        throw VbError(vbErrOverflow);
    if (f.negative)
        digits = -digits;
    Int128 product = Int128(m_units) * digits;
    if (f.exponent >= 0) {
        for (int i = 0; i < f.exponent; ++i) {
            product *= 10;
            if (product > std::numeric_limits<qint64>::max() || product < std::numeric_limits<qint64>::min())
                throw VbError(vbErrOverflow);
        }
        if (product > std::numeric_limits<qint64>::max() || product < std::numeric_limits<qint64>::min())
            throw VbError(vbErrOverflow);
        m_units = qint64(product);
        return *this;
    }
    Int128 divisor = 1;
    for (int i = 0; i < -f.exponent; ++i) {
        divisor *= 10;
        if (divisor > (Int128(1) << 100)) {
            // far below a ten-thousandth of a unit
            m_units = qint64(product / divisor);
            return *this;
        }
    }
    m_units = divideRoundedEven(product, divisor);
    return *this;
}

Currency &Currency::operator/=(qint64 divisor)
{
    if (divisor == 0)
        throw VbError(vbErrDivisionByZero);
    m_units = divideRoundedEven(m_units, divisor);
    return *this;
}

Currency &Currency::operator/=(double divisor)
{
    if (divisor == 0.0)
        throw VbError(vbErrDivisionByZero);
    m_units = unitsOfDouble(static_cast<long double>(m_units) / static_cast<long double>(divisor));
    return *this;
}

Currency operator*(Currency a, Currency b)
{
    return Currency::fromUnits(divideRoundedEven(Int128(a.m_units) * b.m_units, Currency::Scale));
}

double operator/(Currency a, Currency b)
{
    if (b.m_units == 0)
        throw VbError(vbErrDivisionByZero);
    return double(a.m_units) / double(b.m_units);
}
