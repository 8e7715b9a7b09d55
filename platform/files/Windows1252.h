#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 ("ANSI") code page of the Windows programs whose files and settings we read.
// Qt 6.4 offers no decoder for it everywhere, so the table is our own.

// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same number, as Windows does.
QString FromWindows1252(const QByteArray &bytes);

// Encodes to Windows-1252; a character the code page lacks becomes "?".
QByteArray ToWindows1252(const QString &text);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(const QByteArray &bytes);

// The text of a file's bytes: UTF-16 (little or big endian) when they begin with its byte-order
// mark, UTF-8 when valid (a leading byte-order mark dropped), otherwise Windows-1252. The marks
// are not part of the text.
QString DecodeText(const QByteArray &bytes);
