#pragma once

#include <QByteArray>
#include <QString>

// The encoders of the mail class: base64 and line encoding of attachments, encoded words of
// header texts, the message text's preparation for SMTP, the zone of the Date header and the
// domain test of addresses. Texts go over the wire as single-byte ANSI (Windows-1252) characters.

// The 65-character alphabet: the base64 digits and the fill character "=".
extern const char kBase64Alphabet[];

// Base64 of bytes in lines of 76 characters, each line ending in CR LF (also the last one).
// Empty input gives an empty result.
QByteArray Base64EncodeBytes(const QByteArray &bytes);
// Base64 of a text's ANSI bytes, as Base64EncodeBytes; an empty text gives an empty result.
QByteArray Base64EncodeText(const QString &text);
// Base64 decoding, one character per byte (ANSI); empty when a character lies outside the alphabet.
QString DecodeBase64(const QString &text);

// One line of the line encoding (at most 63 bytes, else empty): the length character, the
// characters of each 3-byte group ("==" after a last group of 1 byte, "=" after one of 2).
QByteArray UUEncodeLine(const QByteArray &bytes);

// A header text: unchanged (or in double quotes with `quote`) when it is plain 7-bit text;
// otherwise encoded words "=?ISO-8859-1?B?...?=" of at most 42 characters each, joined by CR LF
// and a TAB.
QString EncodeHeaderText(const QString &text, bool quote);

// The message text as SMTP carries it: every line break (CR LF, CR or LF) sent as CR LF, lines
// longer than 998 characters broken after their last blank at or before 998 (else at 998), and
// every line, continuation lines included, that begins with "." given one more ".". Sets
// `eightBit` when a character's ANSI code is above 126.
QString PrepareMessageText(const QString &text, bool *eightBit);

// Whether a text holds a character whose ANSI code is above 126.
bool HasEightBitCharacters(const QString &text);

// The zone of the Date header from the bias in minutes (UTC = local time + bias): -600 gives
// "+1000", 300 "-0500", -330 "+0530", 210 "-0330".
QString ZoneText(int biasMinutes);

// The domain test of addresses and host names: a dotted address (first number at most 239), or
// at least two labels whose last one occurs inside the list of top-level domains.
bool IsValidDomain(const QString &domain);
