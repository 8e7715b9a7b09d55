// General routines: phone numbers, path texts and the 1-based array with its separate count.
#include "paxtel/Paxtel.h"
#include "paxtel/PaxtelError.h"

namespace Paxtel {

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i;
    }
    return -1;
}

bool holdsArray(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QVariantList;
}

} // namespace

void clsGeneral::AddDirSep(QString &strPathName) const noexcept
{
    qsizetype end = strPathName.size();
    while (end > 0 && strPathName.at(end - 1) == QLatin1Char(' '))
        --end;
    strPathName.truncate(end);
    if (strPathName.isEmpty() || !isSeparator(strPathName.back()))
        strPathName.append(QLatin1Char('/'));
}

bool clsGeneral::IsValidPhoneNum(QString &PhoneNumber, const QString &IntlPrefix) const noexcept
{
    // Keep the digits, and a "+" only as the very first character of the given text.
    QString number;
    for (qsizetype i = 0; i < PhoneNumber.size(); ++i) {
        const QChar c = PhoneNumber.at(i);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (i == 0 && c == QLatin1Char('+')))
            number.append(c);
    }

    if (!number.startsWith(QLatin1Char('+'))) {
        if (IntlPrefix == QLatin1String("+61")) {
            // Australian numbers without a country code are accepted only as mobile numbers.
            if (!number.startsWith(QLatin1String("04")))
                return false;
            number = IntlPrefix + number.mid(1);
        } else {
            if (number.startsWith(QLatin1Char('0')))
                number.remove(0, 1);
            number.prepend(IntlPrefix);
        }
    }

    bool valid;
    if (number.startsWith(QLatin1String("+61")))
        valid = number.startsWith(QLatin1String("+614")) && number.size() == 12;
    else
        valid = number.size() >= 11 && number.size() <= 16;
    PhoneNumber = number;
    return valid;
}

QString clsGeneral::PathDir(const QString &sPath) const noexcept
{
    const qsizetype at = lastSeparator(sPath);
    return at < 0 ? QString() : sPath.left(at);
}

QString clsGeneral::PathFile(const QString &sPath) const noexcept
{
    const qsizetype at = lastSeparator(sPath);
    return at < 0 ? sPath : sPath.mid(at + 1);
}

qint32 clsGeneral::AddToArray(QVariant &ArrayName, const QVariant &Content, qint32 &Count,
                              qint32 Index) const noexcept
{
    if (!holdsArray(ArrayName))
        return 0;
    try {
        QVariantList list = ArrayName.toList();
        ++Count;
        list.resize(qMax<qint32>(Count, 0));
        qint32 result = 0;
        if (Index == -1) {
            list[Count - 1] = Content;
        } else if (Index < 1 || Index > Count) {
            // The count and the array have grown already, as the caller asked for an impossible place.
            result = cSubscriptOutOfRange;
        } else {
            for (qint32 i = Count - 1; i >= Index; --i)
                list[i] = list[i - 1];
            list[Index - 1] = Content;
        }
        ArrayName = list;
        return result;
    } catch (...) {
        return cOutOfMemory;
    }
}

qint32 clsGeneral::RemoveFromArray(QVariant &ArrayName, qint32 &Count, qint32 Index) const noexcept
{
    if (!holdsArray(ArrayName))
        return 0;
    try {
        QVariantList list = ArrayName.toList();
        if (Index < 1 || Index > list.size())
            return 0;
        if (Count > list.size())
            return cSubscriptOutOfRange;
        for (qint32 i = Index; i < Count; ++i)
            list[i - 1] = list[i];
        --Count;
        list.resize(qMax<qint32>(Count, 0));
        ArrayName = list;
        return 0;
    } catch (...) {
        return cOutOfMemory;
    }
}

qint32 clsGeneral::ClearArray(QVariant &ArrayName, qint32 &Count) const noexcept
{
    if (!holdsArray(ArrayName))
        return cTypeMismatch;
    ArrayName = QVariantList();
    Count = 0;
    return 0;
}

} // namespace Paxtel
