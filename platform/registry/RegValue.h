#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Registry value types, with the numbers Windows gives them. A value of any other type number is
// kept as raw bytes in `RegValue::bytes`.
enum class RegType : quint32 { None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, MultiSz = 7, Qword = 11 };

// One typed registry value.
struct RegValue
{
    RegType type = RegType::None;
    QString text;        // Sz, ExpandSz (may hold NUL characters, kept as stored)
    quint32 dword = 0;   // Dword
    quint64 qword = 0;   // Qword
    QByteArray bytes;    // Binary, None and every other type
    QStringList strings; // MultiSz

    static RegValue fromString(const QString &text);
    static RegValue fromExpandString(const QString &text);
    static RegValue fromDword(quint32 value);
    static RegValue fromQword(quint64 value);
    static RegValue fromBinary(const QByteArray &bytes);
    static RegValue fromMultiString(const QStringList &strings);
    // A value of any type number from its raw data bytes, as the Win32 calls hand them over.
    static RegValue fromRaw(quint32 type, const QByteArray &data);

    // The raw data bytes of the value as the Win32 calls see them: texts in the ANSI code page
    // (Windows-1252) without a terminating NUL, a DWORD or QWORD little-endian, a multi-string as
    // each text followed by NUL and one more NUL at the end.
    QByteArray rawBytes() const;

    bool operator==(const RegValue &other) const;
};
