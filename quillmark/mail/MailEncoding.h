#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The encoders of the mail class: base64 and line encoding of attachments, encoded words and
// quoted strings of header texts, parameter values of file names, the message text's preparation
// for SMTP, the zone of the Date header and the domain test of addresses. The message goes over
// the wire as UTF-8: every header that is not plain ASCII as encoded words, the text as UTF-8
// bytes to a server that takes 8-bit data (8BITMIME), else in quoted-printable. The login answers and the server's prompts are single-byte ANSI (Windows-1252) texts.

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

// Whether a text is plain printable ASCII (blank to "~"), which a header can carry as it stands.
bool IsPlainHeaderText(const QString &text);

// A header text: unchanged (or as a quoted string with `quote`) when it is plain ASCII;
// otherwise encoded words "=?UTF-8?B?...?=" of at most 75 characters each (45 bytes of UTF-8,
// never a character cut in two), joined by CR LF and a TAB.
QString EncodeHeaderText(const QString &text, bool quote);
// The encoded words of EncodeHeaderText, one per element.
QStringList EncodedWords(const QString &text);

// The text as a quoted string: in double quotes, with every "\" and double quote escaped by "\".
QString QuotedString(const QString &text);

// The text in printable ASCII, for a parameter that readers take as it stands ("name="): a
// letter with accents loses them, any other character outside blank to "~" becomes "_".
QString PlainAsciiText(const QString &text);

// A parameter value in the extended form "UTF-8''" followed by the percent-encoded UTF-8 bytes
// (for "name*=" and "filename*=").
QString ExtendedParameterValue(const QString &text);

// The message text as SMTP carries it: every line break (CR LF, CR or LF) sent as CR LF, lines
// longer than 998 bytes of UTF-8 broken after their last blank within that length (else at
// it), and every line, continuation lines included, that begins with "." given one more ".".
// Sets `eightBit` when a character lies outside 7-bit ASCII (or is DEL).
QString PrepareMessageText(const QString &text, bool *eightBit);

// The prepared message text in quoted-printable, for a server that takes no 8-bit data: its
// UTF-8 bytes in lines of at most 76 characters, longer ones continued after a soft line break
// ("=" at the end). A line keeps the "." that PrepareMessageText put in front of it; a
// continuation line that would begin with "." begins with "=2E" instead, so the data phase
// leaves it as it is. Lines are joined by CR LF, without one at the end.
QByteArray QuotedPrintable(const QString &preparedText);

// Whether a text holds a character whose code is above 126.
bool HasEightBitCharacters(const QString &text);

// The zone of the Date header from the bias in minutes (UTC = local time + bias): -600 gives
// "+1000", 300 "-0500", -330 "+0530", 210 "-0330".
QString ZoneText(int biasMinutes);

// The domain test of addresses and host names: a dotted address (first number at most 239), or
// at least two labels whose last one occurs inside the list of top-level domains.
bool IsValidDomain(const QString &domain);

// The address test: exactly one "@", and a domain after it that passes IsValidDomain (the part
// before "@" is not examined).
bool IsValidEmailAddress(const QString &address);

// Whether a text could end a command line early or cut it: CR, LF or NUL.
bool HasLineBreakOrNul(const QString &text);
// The text without CR and LF, which never reach a header line or a command.
QString WithoutLineBreaks(QString text);
