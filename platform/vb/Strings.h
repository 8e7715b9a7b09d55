#pragma once

#include <QString>
#include <QStringList>

// VB's text functions where Qt's own differ from VB's rules. Positions count from 1, as in VB;
// lengths and positions out of range are cut as VB cuts them (negative ones raise VbError 5).

// Compare modes (InStr, InStrRev, Replace, Split, StrComp).
constexpr int vbBinaryCompare = 0;
constexpr int vbTextCompare = 1;

QString Left(const QString &text, int length);
QString Right(const QString &text, int length);
// Mid(text, start): from `start` to the end; Mid(text, start, length). start < 1: VbError 5.
QString Mid(const QString &text, int start, int length = -1);

// The position (from 1) of `find` in `text` from `start`, 0 when absent; an empty `find` gives
// `start` (0 when start is beyond the text). start < 1: VbError 5.
int InStr(const QString &text, const QString &find, int compare = vbBinaryCompare);
int InStr(int start, const QString &text, const QString &find, int compare = vbBinaryCompare);
// The last position of `find` ending at or before `start` (-1: the end), 0 when absent.
int InStrRev(const QString &text, const QString &find, int start = -1, int compare = vbBinaryCompare);

// Trim, LTrim, RTrim remove blanks (spaces only, not tabs or line ends), as VB does.
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);

// Split: an empty text gives an empty list (VB's array with upper bound -1); otherwise the parts
// between the delimiters, empty ones included; `limit` -1 for all. An empty delimiter gives the
// whole text as one part.
QStringList Split(const QString &text, const QString &delimiter = QStringLiteral(" "),
                  int limit = -1, int compare = vbBinaryCompare);
QString Join(const QStringList &parts, const QString &delimiter = QStringLiteral(" "));

// Replace from position `start` (the result starts there, as VB's does), at most `count`
// replacements (-1 all).
QString Replace(const QString &text, const QString &find, const QString &replacement,
                int start = 1, int count = -1, int compare = vbBinaryCompare);

// StrComp: -1, 0, 1. vbBinaryCompare by character codes, vbTextCompare without regard to case.
int StrComp(const QString &a, const QString &b, int compare = vbBinaryCompare);

// Chr and Asc in the Windows-1252 code page (Chr(128) is the euro sign, Asc of "€" is 128);
// Asc of an empty text raises VbError 5, Chr outside 0 to 255 too. ChrW/AscW use Unicode.
QString Chr(int code);
int Asc(const QString &text);
QString ChrW(int code);
int AscW(const QString &text);

QString Space(int count);
QString String(int count, QChar character);

