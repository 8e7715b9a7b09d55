#include "paxtel/GatewayText.h"

#include "paxtel/Paxtel.h"
#include "paxtel/PaxtelError.h"
#include "paxtel/TextRules.h"

#include <cmath>

namespace Paxtel {

namespace {

constexpr qint32 cOverflow = 6;

qint32 RoundToInt32(double value)
{
    const double rounded = std::nearbyint(value); // the default rounding mode halves to even
    if (!std::isfinite(rounded) || rounded < -2147483648.0 || rounded > 2147483647.0)
        Raise(cOverflow, QStringLiteral("Overflow"));
    return qint32(rounded);
}

} // namespace

double LeadingNumber(const QString &text)
{
    QString s;
    for (QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;
    }
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto digit = [&](qsizetype at) { return at < n && s.at(at) >= QLatin1Char('0') && s.at(at) <= QLatin1Char('9'); };
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    while (digit(i))
        ++i;
    if (i < n && s.at(i) == QLatin1Char('.')) {
        ++i;
        while (digit(i))
            ++i;
    }
    if (i < n && QStringLiteral("eEdD").contains(s.at(i))) {
        qsizetype j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            ++j;
        if (digit(j)) {
            while (digit(j))
                ++j;
            i = j;
        }
    }
    QString number = s.left(i);
    number.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

qint32 LeadingInt32(const QString &text)
{
    return RoundToInt32(LeadingNumber(text));
}

std::optional<qint32> CreditCount(const QString &text)
{
    const qsizetype ok = text.indexOf(QLatin1String("OK"));
    const qsizetype start = ok < 0 ? 1 : ok + 2;
    const qsizetype credit = text.indexOf(QLatin1String("credit"));
    if (credit < start)
        return std::nullopt;
    const QString count = TrimSpaces(text.mid(start, credit - start));
    try {
        return LeadingInt32(count);
    } catch (const PaxtelError &) {
        return std::nullopt;
    }
}

qint32 FieldInt32(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        Raise(cTypeMismatch, QStringLiteral("Type mismatch"));
    return RoundToInt32(value);
}

} // namespace Paxtel
