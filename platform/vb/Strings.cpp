#include "platform/vb/Strings.h"

#include "platform/vb/VbError.h"

namespace {

Qt::CaseSensitivity sensitivity(int compare)
{
    return compare == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

// Windows-1252 characters 128 to 159.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString Left(const QString &text, int length)
{
    if (length < 0)
        throw VbError(vbErrInvalidProcedureCall);
    return text.left(length);
}

QString Right(const QString &text, int length)
{
    if (length < 0)
        throw VbError(vbErrInvalidProcedureCall);
    return text.right(length);
}

QString Mid(const QString &text, int start, int length)
{
    if (start < 1 || length < -1)
        throw VbError(vbErrInvalidProcedureCall);
    if (start > text.size())
        return QString();
    return length < 0 ? text.mid(start - 1) : text.mid(start - 1, length);
}

int InStr(const QString &text, const QString &find, int compare)
{
    return InStr(1, text, find, compare);
}

int InStr(int start, const QString &text, const QString &find, int compare)
{
    if (start < 1)
        throw VbError(vbErrInvalidProcedureCall);
    if (start > text.size())
        return 0;
    if (find.isEmpty())
        return start;
    return int(text.indexOf(find, start - 1, sensitivity(compare))) + 1;
}

int InStrRev(const QString &text, const QString &find, int start, int compare)
{
    if (start == 0 || start < -1)
        throw VbError(vbErrInvalidProcedureCall);
    const int end = start == -1 ? int(text.size()) : start; // last position the match may end at
    if (find.isEmpty())
        return end > text.size() ? 0 : end;
    if (end > text.size())
        return 0;
    const int from = end - int(find.size()); // 0-based start of the last possible match
    if (from < 0)
        return 0;
    return int(text.lastIndexOf(find, from, sensitivity(compare))) + 1;
}

QString Trim(const QString &text)
{
    return LTrim(RTrim(text));
}

QString LTrim(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString &text)
{
    int i = int(text.size());
    while (i > 0 && text.at(i - 1) == u' ')
        --i;
    return text.left(i);
}

QStringList Split(const QString &text, const QString &delimiter, int limit, int compare)
{
    if (text.isEmpty() || limit == 0)
        return {};
    if (delimiter.isEmpty())
        return {text};
    QStringList parts;
    qsizetype pos = 0;
    while (limit < 0 || parts.size() < limit - 1) {
        const qsizetype at = text.indexOf(delimiter, pos, sensitivity(compare));
        if (at < 0)
            break;
        parts << text.mid(pos, at - pos);
        pos = at + delimiter.size();
    }
    parts << text.mid(pos);
    return parts;
}

QString Join(const QStringList &parts, const QString &delimiter)
{
    return parts.join(delimiter);
}

QString Replace(const QString &text, const QString &find, const QString &replacement, int start, int count, int compare)
{
    if (start < 1 || count < -1)
        throw VbError(vbErrInvalidProcedureCall);
    QString rest = start > text.size() ? QString() : text.mid(start - 1);
    if (find.isEmpty() || count == 0)
        return rest;
    QString out;
    qsizetype pos = 0;
    int done = 0;
    while (count < 0 || done < count) {
        const qsizetype at = rest.indexOf(find, pos, sensitivity(compare));
        if (at < 0)
            break;
        out += rest.mid(pos, at - pos);
        out += replacement;
        pos = at + find.size();
        ++done;
    }
    out += rest.mid(pos);
    return out;
}

int StrComp(const QString &a, const QString &b, int compare)
{
    const int c = QString::compare(a, b, sensitivity(compare));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

QString Chr(int code)
{
    if (code < 0 || code > 255)
        throw VbError(vbErrInvalidProcedureCall);
    if (code >= 128 && code < 160)
        return QString(QChar(kCp1252High[code - 128]));
    return QString(QChar(code));
}

int Asc(const QString &text)
{
    if (text.isEmpty())
        throw VbError(vbErrInvalidProcedureCall);
    const char16_t c = text.at(0).unicode();
    if (c < 128 || (c >= 160 && c < 256))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == c)
            return 128 + i;
    return '?';
}

QString ChrW(int code)
{
    if (code < -32768 || code > 65535)
        throw VbError(vbErrInvalidProcedureCall);
    return QString(QChar(char16_t(code & 0xFFFF)));
}

int AscW(const QString &text)
{
    if (text.isEmpty())
        throw VbError(vbErrInvalidProcedureCall);
    return text.at(0).unicode();
}

QString Space(int count)
{
    if (count < 0)
        throw VbError(vbErrInvalidProcedureCall);
    return QString(count, u' ');
}

QString String(int count, QChar character)
{
    if (count < 0)
        throw VbError(vbErrInvalidProcedureCall);
    return QString(count, character);
}
