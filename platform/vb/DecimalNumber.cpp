#include "platform/vb/DecimalNumber.h"

#include "platform/locale/RegionalSettings.h"

#include <cmath>
#include <cstdlib>
#include <limits>

void DecimalNumber::normalise()
{
    int lead = 0;
    while (lead < digits.size() && digits.at(lead) == u'0')
        ++lead;
    digits.remove(0, lead);
    int trail = 0;
    while (trail < digits.size() && digits.at(digits.size() - 1 - trail) == u'0')
        ++trail;
    digits.chop(trail);
    exponent += trail;
    if (digits.isEmpty()) {
        exponent = 0;
        negative = false;
    }
}

DecimalNumber DecimalNumber::fromDouble(double value)
{
    DecimalNumber n;
    if (!std::isfinite(value) || value == 0.0)
        return n;
    n.negative = value < 0;
    // "d.dddddddddddddde+XX"
    const QString text = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = text.indexOf(u'e');
    QString mantissa = text.left(e);
    mantissa.remove(u'.');
    n.digits = mantissa;
    n.exponent = text.mid(e + 1).toInt() - 14;
    n.normalise();
    return n;
}

DecimalNumber DecimalNumber::fromScaled(qint64 value, int scale)
{
    DecimalNumber n;
    n.negative = value < 0;
    // the magnitude of the most negative value still fits an unsigned 64-bit number
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    n.digits = QString::number(magnitude);
    n.exponent = -scale;
    n.normalise();
    return n;
}

double DecimalNumber::toDouble() const
{
    if (isZero())
        return 0.0;
    const QByteArray text = (negative ? "-" : "") + digits.toLatin1() + 'e' + QByteArray::number(exponent);
    return std::strtod(text.constData(), nullptr);
}

DecimalNumber DecimalNumber::shifted(int power) const
{
    DecimalNumber n = *this;
    if (!n.isZero())
        n.exponent += power;
    return n;
}

DecimalNumber DecimalNumber::rounded(int decimals, bool halfEven) const
{
    if (isZero() || exponent >= -decimals)
        return *this;
    // keep the digits down to 10^-decimals
    const int drop = -decimals - exponent; // digits to remove from the right
    DecimalNumber n = *this;
    if (drop > digits.size()) {
        n.digits.clear();
        n.normalise();
        return n;
    }
    const QString kept = digits.left(digits.size() - drop);
    const QString rest = digits.right(drop);
    bool up = false;
    if (rest.at(0) > u'5') {
        up = true;
    } else if (rest.at(0) == u'5') {
        bool beyond = false;
        for (int i = 1; i < rest.size(); ++i)
            if (rest.at(i) != u'0')
                beyond = true;
        if (beyond || !halfEven)
            up = true;
        else
            up = !kept.isEmpty() && (kept.back().digitValue() % 2 == 1);
    }
    QString d = kept.isEmpty() ? QStringLiteral("0") : kept;
    if (up) {
        int i = int(d.size()) - 1;
        while (i >= 0) {
            if (d.at(i) == u'9') {
                d[i] = u'0';
                --i;
            } else {
                d[i] = QChar(d.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0)
            d.prepend(u'1');
    }
    n.digits = d;
    n.exponent = -decimals;
    n.normalise();
    return n;
}

QString DecimalNumber::integerDigits() const
{
    if (isZero() || magnitude() < 0)
        return QString();
    if (exponent >= 0)
        return digits + QString(exponent, u'0');
    return digits.left(digits.size() + exponent);
}

QString DecimalNumber::fractionDigits(int count) const
{
    QString out;
    for (int p = -1; p >= -count; --p) {
        // digit at power p
        const int index = int(digits.size()) - 1 - (p - exponent);
        if (isZero() || index < 0 || index >= digits.size())
            out += u'0';
        else
            out += digits.at(index);
    }
    return out;
}

bool DecimalNumber::toScaled(int scale, qint64 *result) const
{
    const DecimalNumber r = rounded(scale, true).shifted(scale);
    if (r.isZero()) {
        *result = 0;
        return true;
    }
    const QString whole = r.integerDigits();
    if (whole.size() > 19)
        return false;
    bool ok = false;
    const quint64 magnitude = whole.toULongLong(&ok);
    if (!ok)
        return false;
    if (r.negative) {
        if (magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
            return false;
        *result = qint64(quint64(0) - magnitude);
    } else {
        if (magnitude > quint64(std::numeric_limits<qint64>::max()))
            return false;
        *result = qint64(magnitude);
    }
    return true;
}

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == u'\r' || c == u'\n';
}

// "&H1F", "&O17", "&17": VB reads 16-bit values as signed 16-bit numbers, larger ones as 32-bit.
bool parseRadix(const QString &t, DecimalNumber *result)
{
    if (t.size() < 2 || t.at(0) != u'&')
        return false;
    int base = 8;
    int i = 1;
    if (t.at(1).toUpper() == u'H') {
        base = 16;
        i = 2;
    } else if (t.at(1).toUpper() == u'O') {
        i = 2;
    }
    if (i >= t.size())
        return false;
    bool ok = false;
    const quint64 v = t.mid(i).toULongLong(&ok, base);
    if (!ok || v > 0xFFFFFFFFull)
        return false;
    qint64 value = v <= 0xFFFF ? qint64(qint16(quint16(v))) : qint64(qint32(quint32(v)));
    *result = DecimalNumber::fromScaled(value, 0);
    return true;
}

} // namespace

bool parseLocaleNumber(const QString &text, const RegionalSettings &locale, DecimalNumber *result)
{
    QString t = text;
    int a = 0, b = int(t.size());
    while (a < b && isBlank(t.at(a)))
        ++a;
    while (b > a && isBlank(t.at(b - 1)))
        --b;
    t = t.mid(a, b - a);
    if (t.isEmpty())
        return false;
    if (t.at(0) == u'&')
        return parseRadix(t, result);

    const QString dec = locale.decimalSeparator.isEmpty() ? QStringLiteral(".") : locale.decimalSeparator;
    const QString thou = locale.thousandSeparator;
    const bool thouIsBlank = thou.size() == 1 && isBlank(thou.at(0));
    const QString sym = locale.currencySymbol;

    bool negative = false;
    bool signSeen = false;
    bool parens = false;
    bool symbolSeen = false;
    int i = 0;
    const int n = int(t.size());
    auto skipBlanks = [&] {
        while (i < n && isBlank(t.at(i)))
            ++i;
    };
    auto takeSymbol = [&] {
        if (!symbolSeen && !sym.isEmpty() && t.mid(i, sym.size()) == sym) {
            symbolSeen = true;
            i += int(sym.size());
            skipBlanks();
            return true;
        }
        return false;
    };
    auto takeSign = [&] {
        if (!signSeen && i < n && (t.at(i) == u'-' || t.at(i) == u'+')) {
            signSeen = true;
            negative = t.at(i) == u'-';
            ++i;
            skipBlanks();
            return true;
        }
        return false;
    };

    // prefix: currency symbol, sign, parenthesis in any order
    for (bool more = true; more;) {
        more = false;
        if (takeSymbol() || takeSign())
            more = true;
        if (!parens && !signSeen && i < n && t.at(i) == u'(') {
            parens = true;
            ++i;
            skipBlanks();
            more = true;
        }
    }

    QString intDigits, fracDigits;
    bool anyDigit = false;
    bool decimalSeen = false;
    while (i < n) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            (decimalSeen ? fracDigits : intDigits) += c;
            anyDigit = true;
            ++i;
        } else if (!decimalSeen && t.mid(i, dec.size()) == dec) {
            decimalSeen = true;
            i += int(dec.size());
        } else if (const qsizetype symbol = locale.groupingSymbolAt(t, i);
                   !decimalSeen && anyDigit && (symbol > 0 || (thouIsBlank && isBlank(c)))) {
            const int next = i + (symbol > 0 ? int(symbol) : 1);
            if (next >= n || !t.at(next).isDigit())
                break;
            i = next;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;

    int exp = 0;
    if (i < n && (t.at(i).toUpper() == u'E' || t.at(i).toUpper() == u'D')) {
        int j = i + 1;
        bool expNegative = false;
        if (j < n && (t.at(j) == u'+' || t.at(j) == u'-')) {
            expNegative = t.at(j) == u'-';
            ++j;
        }
        QString e;
        while (j < n && t.at(j).isDigit() && t.at(j).unicode() < 128)
            e += t.at(j++);
        if (e.isEmpty())
            return false;
        if (e.size() > 6)
            return false;
        exp = e.toInt() * (expNegative ? -1 : 1);
        i = j;
    }

    skipBlanks();
    // suffix: currency symbol, sign, closing parenthesis
    for (bool more = true; more;) {
        more = false;
        if (takeSymbol() || takeSign())
            more = true;
        if (parens && i < n && t.at(i) == u')') {
            parens = false;
            ++i;
            skipBlanks();
            more = true;
            negative = true;
            signSeen = true;
        }
    }
    if (i != n || parens)
        return false;

    DecimalNumber r;
    r.negative = negative;
    r.digits = intDigits + fracDigits;
    r.exponent = exp - int(fracDigits.size());
    r.normalise();
    *result = r;
    return true;
}
