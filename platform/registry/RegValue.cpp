#include "platform/registry/RegValue.h"

#include "platform/files/Windows1252.h"

#include <QtEndian>

RegValue RegValue::fromString(const QString &text)
{
    RegValue v;
    v.type = RegType::Sz;
    v.text = text;
    return v;
}

RegValue RegValue::fromExpandString(const QString &text)
{
    RegValue v;
    v.type = RegType::ExpandSz;
    v.text = text;
    return v;
}

RegValue RegValue::fromDword(quint32 value)
{
    RegValue v;
    v.type = RegType::Dword;
    v.dword = value;
    return v;
}

RegValue RegValue::fromQword(quint64 value)
{
    RegValue v;
    v.type = RegType::Qword;
    v.qword = value;
    return v;
}

RegValue RegValue::fromBinary(const QByteArray &bytes)
{
    RegValue v;
    v.type = RegType::Binary;
    v.bytes = bytes;
    return v;
}

RegValue RegValue::fromMultiString(const QStringList &strings)
{
    RegValue v;
    v.type = RegType::MultiSz;
    v.strings = strings;
    return v;
}

RegValue RegValue::fromRaw(quint32 type, const QByteArray &data)
{
    RegValue v;
    v.type = static_cast<RegType>(type);
    switch (v.type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        v.text = FromWindows1252(data);
        break;
    case RegType::Dword: {
        QByteArray b = data.left(4);
        b.append(QByteArray(4 - b.size(), '\0'));
        v.dword = qFromLittleEndian<quint32>(b.constData());
        break;
    }
    case RegType::Qword: {
        QByteArray b = data.left(8);
        b.append(QByteArray(8 - b.size(), '\0'));
        v.qword = qFromLittleEndian<quint64>(b.constData());
        break;
    }
    case RegType::MultiSz: {
        const QString all = FromWindows1252(data);
        for (const QString &s : all.split(QChar(0))) {
            if (s.isEmpty())
                break; // the empty string before the final NUL ends the list
            v.strings << s;
        }
        break;
    }
    default:
        v.bytes = data;
        break;
    }
    return v;
}

QByteArray RegValue::rawBytes() const
{
    switch (type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        return ToWindows1252(text);
    case RegType::Dword: {
        QByteArray b(4, '\0');
        qToLittleEndian(dword, b.data());
        return b;
    }
    case RegType::Qword: {
        QByteArray b(8, '\0');
        qToLittleEndian(qword, b.data());
        return b;
    }
    case RegType::MultiSz: {
        QByteArray b;
        for (const QString &s : strings) {
            b += ToWindows1252(s);
            b += '\0';
        }
        b += '\0';
        return b;
    }
    default:
        return bytes;
    }
}

bool RegValue::operator==(const RegValue &other) const
{
    if (type != other.type)
        return false;
    switch (type) {
    case RegType::Sz:
    case RegType::ExpandSz:
        return text == other.text;
    case RegType::Dword:
        return dword == other.dword;
    case RegType::Qword:
        return qword == other.qword;
    case RegType::MultiSz:
        return strings == other.strings;
    default:
        return bytes == other.bytes;
    }
}
