#include "platform/vb/Conversion.h"

#include "platform/locale/RegionalSettings.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/DecimalNumber.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

bool isValBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

double textToDouble(const QString &text)
{
    DecimalNumber n;
    if (!parseLocaleNumber(text, RegionalSettings::user(), &n))
        throw VbError(vbErrTypeMismatch);
    const double d = n.toDouble();
    if (!std::isfinite(d))
        throw VbError(vbErrOverflow);
    return d;
}

bool isTrueText(const QString &t) { return t.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0; }
bool isFalseText(const QString &t) { return t.trimmed().compare(QLatin1String("False"), Qt::CaseInsensitive) == 0; }

double variantToDouble(const QVariant &value)
{
    if (value.isNull() && value.metaType().id() != QMetaType::QString)
        throw VbError(vbErrInvalidUseOfNull);
    const int type = value.metaType().id();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    if (value.metaType() == QMetaType::fromType<VbDate>())
        return value.value<VbDate>().serial();
    switch (type) {
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return CDate(value).serial();
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString t = value.toString();
        if (isTrueText(t))
            return -1.0;
        if (isFalseText(t))
            return 0.0;
        return textToDouble(t);
    }
    default:
        break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        throw VbError(vbErrTypeMismatch);
    return d;
}

} // namespace

double Val(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text)
        if (!isValBlank(c))
            t += c;

    if (t.startsWith(u'&')) {
        int base = 8, i = 1;
        if (t.size() > 1 && t.at(1).toUpper() == u'H') {
            base = 16;
            i = 2;
        } else if (t.size() > 1 && t.at(1).toUpper() == u'O') {
            i = 2;
        }
        QString digits;
        for (; i < t.size(); ++i) {
            const int v = t.at(i).isDigit() ? t.at(i).digitValue()
                          : (base == 16 && t.at(i).toUpper() >= u'A' && t.at(i).toUpper() <= u'F')
                              ? t.at(i).toUpper().unicode() - 'A' + 10 : -1;
            if (v < 0 || v >= base)
                break;
            digits += t.at(i);
        }
        if (digits.isEmpty())
            return 0.0;
        bool ok = false;
        const quint64 v = digits.toULongLong(&ok, base);
        if (!ok || v > 0xFFFFFFFFull)
            throw VbError(vbErrOverflow);
        return v <= 0xFFFF ? double(qint16(quint16(v))) : double(qint32(quint32(v)));
    }

    int i = 0;
    const int n = int(t.size());
    QByteArray number;
    if (i < n && (t.at(i) == u'-' || t.at(i) == u'+'))
        number += char(t.at(i++).unicode());
    bool digits = false, point = false;
    while (i < n) {
        const QChar c = t.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            number += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits)
        return 0.0;
    if (i < n && (t.at(i).toUpper() == u'E' || t.at(i).toUpper() == u'D')) {
        int j = i + 1;
        QByteArray exp = "e";
        if (j < n && (t.at(j) == u'-' || t.at(j) == u'+'))
            exp += char(t.at(j++).unicode());
        bool expDigits = false;
        while (j < n && t.at(j).isDigit() && t.at(j).unicode() < 128) {
            exp += char(t.at(j++).unicode());
            expDigits = true;
        }
        if (expDigits)
            number += exp;
    }
    const double d = std::strtod(number.constData(), nullptr);
    if (!std::isfinite(d))
        throw VbError(vbErrOverflow);
    return d;
}

bool IsNumeric(const QString &text)
{
    // Only what CDbl converts: a number beyond the range of Double is not numeric.
    DecimalNumber n;
    return parseLocaleNumber(text, RegionalSettings::user(), &n) && std::isfinite(n.toDouble());
}

bool IsNumeric(const QVariant &value)
{
    if (value.isNull() && value.metaType().id() != QMetaType::QString)
        return false;
    if (value.metaType() == QMetaType::fromType<Currency>())
        return true;
    if (value.metaType() == QMetaType::fromType<VbDate>())
        return false;
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return IsNumeric(value.toString());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return false;
    case QMetaType::Bool:
        return true;
    default: {
        bool ok = false;
        value.toDouble(&ok);
        return ok;
    }
    }
}

double CDbl(const QString &text)
{
    return textToDouble(text);
}

double CDbl(const QVariant &value)
{
    return variantToDouble(value);
}

float CSng(const QString &text)
{
    const double d = textToDouble(text);
    if (std::fabs(d) > std::numeric_limits<float>::max())
        throw VbError(vbErrOverflow);
    return float(d);
}

qint16 CInt(double value)
{
    if (!std::isfinite(value))
        throw VbError(vbErrOverflow);
    const double r = std::nearbyint(value);
    if (r < -32768.0 || r > 32767.0)
        throw VbError(vbErrOverflow);
    return qint16(r);
}

qint16 CInt(const QString &text) { return CInt(textToDouble(text)); }
qint16 CInt(const QVariant &value) { return CInt(variantToDouble(value)); }

qint32 CLng(double value)
{
    if (!std::isfinite(value))
        throw VbError(vbErrOverflow);
    const double r = std::nearbyint(value);
    if (r < -2147483648.0 || r > 2147483647.0)
        throw VbError(vbErrOverflow);
    return qint32(r);
}

qint32 CLng(const QString &text) { return CLng(textToDouble(text)); }
qint32 CLng(const QVariant &value) { return CLng(variantToDouble(value)); }

bool CBool(const QString &text)
{
    if (isTrueText(text))
        return true;
    if (isFalseText(text))
        return false;
    return textToDouble(text) != 0.0;
}

bool CBool(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    return variantToDouble(value) != 0.0;
}

double Int(double value)
{
    return std::floor(value);
}

double Fix(double value)
{
    return std::trunc(value);
}

double Round(double value, int decimals)
{
    if (decimals < 0)
        throw VbError(vbErrInvalidProcedureCall);
    if (!std::isfinite(value) || decimals > 22)
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (std::fabs(scaled) >= 4503599627370496.0) // 2^52: already whole at this scale
        return value;
    return std::nearbyint(scaled) / scale;
}

Currency Round(Currency value, int decimals)
{
    return value.rounded(decimals);
}

QString Str(double value)
{
    if (value == 0.0)
        return QStringLiteral(" 0");
    QString t = QString::number(value, 'g', 15);
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0) {
        t[e] = u'E';
    }
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return value < 0 ? t : u' ' + t;
}

QString CStr(double value)
{
    if (!std::isfinite(value))
        throw VbError(vbErrOverflow);
    if (value == 0.0)
        return QStringLiteral("0");
    QString t = QString::number(value, 'g', 15);
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0)
        t[e] = u'E';
    const QString dec = RegionalSettings::user().decimalSeparator;
    if (dec != QLatin1String("."))
        t.replace(u'.', dec);
    return t;
}

QString CStr(int value) { return QString::number(value); }
QString CStr(qint64 value) { return QString::number(value); }
QString CStr(Currency value) { return value.toString(); }
QString CStr(VbDate date) { return Format(date); }
QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString CStr(const QVariant &value)
{
    if (value.isNull() && value.metaType().id() != QMetaType::QString)
        return QString();
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toString();
    if (value.metaType() == QMetaType::fromType<VbDate>())
        return Format(value.value<VbDate>());
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return CStr(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return CStr(value.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return Format(CDate(value));
    default:
        return value.toString();
    }
}

QString Hex(qint64 value)
{
    if (value < 0 && value >= std::numeric_limits<qint32>::min())
        return QString::number(quint32(qint32(value)), 16).toUpper();
    return QString::number(value, 16).toUpper();
}

QString Oct(qint64 value)
{
    if (value < 0 && value >= std::numeric_limits<qint32>::min())
        return QString::number(quint32(qint32(value)), 8);
    return QString::number(value, 8);
}
