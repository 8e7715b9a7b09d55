#include "quillmark/mail/MailEncoding.h"

#include "platform/files/Windows1252.h"

#include <QStringList>

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

namespace {

const char kTopLevelDomains[] =
    "AERO BIZ COM COOP EDU GOV INFO INT MIL MUSEUM NAME NET ORG PRO AC AD AE AF AG AI AL AM AN AO AQ "
    "AR AS AT AU AW AZ BA BB BD BE BF BG BH BI BJ BM BN BO BR BS BT BV BW BY BZ CA CC CD CF CG CH CI "
    "CK CL CM CN CO CR CU CV CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK FM FO FR GA GD "
    "GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ IR IS IT "
    "JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD MG MH MK "
    "ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG "
    "PH PK PL PM PN PR PS PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST SV "
    "SY SZ TC TD TF TG TH TJ TK TM TN TO TP TR TT TV TW TZ UA UG UK UM US UY UZ VA VC VE VG VI VN VU "
    "WF WS YE YT YU ZA ZM ZW";

constexpr int kMaxLine = 998;     // bytes of a line, without its CR LF
constexpr int kMaxWordBytes = 45; // UTF-8 bytes of one encoded word: 60 base64 digits, 72 in all

int utf8Length(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return 1;
    if (u < 0x800)
        return 2;
    if (c.isSurrogate())
        return 2; // each half of a pair: 4 bytes for the two
    return 3;
}

// How many characters from the start of `text` fit in `bytes` bytes of UTF-8, never splitting a
// surrogate pair.
qsizetype charactersWithin(const QString &text, int bytes)
{
    qsizetype n = 0;
    int used = 0;
    while (n < text.size()) {
        const bool pair = text.at(n).isHighSurrogate() && n + 1 < text.size() && text.at(n + 1).isLowSurrogate();
        const int need = pair ? 4 : utf8Length(text.at(n));
        if (used + need > bytes)
            break;
        used += need;
        n += pair ? 2 : 1;
    }
    return n;
}

bool isNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

bool isDottedAddress(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (!isNumber(parts[i]) || parts[i].size() > 5)
            return false;
        if (parts[i].toInt() > (i == 0 ? 239 : 255))
            return false;
    }
    return true;
}

// Breaks one line into pieces of at most 998 bytes of UTF-8; a piece that would begin with "." gets
// one more "." so that the server keeps the line as it was.
void appendWrapped(QStringList &out, QString rest)
{
    if (rest.startsWith(QLatin1Char('.')))
        rest.prepend(QLatin1Char('.'));
    for (;;) {
        const qsizetype fit = charactersWithin(rest, kMaxLine);
        if (fit >= rest.size())
            break;
        const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), fit - 1);
        const qsizetype cut = blank >= 0 ? blank + 1 : qMax<qsizetype>(fit, 1);
        out.append(rest.left(cut));
        rest = rest.mid(cut);
        if (rest.startsWith(QLatin1Char('.')))
            rest.prepend(QLatin1Char('.'));
    }
    out.append(rest);
}

} // namespace

QByteArray Base64EncodeBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    const QByteArray digits = bytes.toBase64();
    QByteArray out;
    out.reserve(digits.size() + digits.size() / 76 * 2 + 2);
    for (qsizetype at = 0; at < digits.size(); at += 76) {
        out.append(digits.mid(at, 76));
        out.append("\r\n");
    }
    return out;
}

QByteArray Base64EncodeText(const QString &text)
{
    return Base64EncodeBytes(ToWindows1252(text));
}

QString DecodeBase64(const QString &text)
{
    const QByteArray alphabet(kBase64Alphabet);
    QByteArray out;
    for (qsizetype at = 0; at < text.size(); at += 4) {
        int values[4] = {0, 0, 0, 0};
        int count = 0;
        for (; count < 4 && at + count < text.size(); ++count) {
            const QChar c = text.at(at + count);
            const qsizetype v = c.unicode() < 128 ? alphabet.indexOf(char(c.unicode())) : -1;
            if (v < 0)
                return {};
            if (v == 64)
                break; // "=" ends the group
            values[count] = int(v);
        }
        // Further characters of a group that "=" ended must still belong to the alphabet.
        for (int k = count; k < 4 && at + k < text.size(); ++k) {
            const QChar c = text.at(at + k);
            if (c.unicode() >= 128 || alphabet.indexOf(char(c.unicode())) < 0)
                return {};
        }
        const char b1 = char(values[0] * 4 + ((values[1] / 16) & 3));
        const char b2 = char((values[1] * 16) % 256 + ((values[2] / 4) & 15));
        const char b3 = char((values[2] % 4) * 64 + values[3]);
        if (count >= 2)
            out.append(b1);
        if (count >= 3)
            out.append(b2);
        if (count == 4)
            out.append(b3);
    }
    return FromWindows1252(out);
}

QByteArray UUEncodeLine(const QByteArray &bytes)
{
    if (bytes.size() > 63)
        return {};
    auto table = [](int v) { return v == 0 ? '`' : char(v + 32); };
    QByteArray out;
    out.append(table(int(bytes.size())));
    for (qsizetype at = 0; at < bytes.size(); at += 3) {
        const int n = int(qMin<qsizetype>(3, bytes.size() - at));
        const quint8 a = quint8(bytes.at(at));
        const quint8 b = n > 1 ? quint8(bytes.at(at + 1)) : 0;
        const quint8 c = n > 2 ? quint8(bytes.at(at + 2)) : 0;
        const int v[4] = {a >> 2, ((a & 3) << 4) | (b >> 4), ((b & 15) << 2) | (c >> 6), c & 63};
        for (int k = 0; k < n + 1; ++k)
            out.append(table(v[k]));
        if (n == 1)
            out.append("==");
        else if (n == 2)
            out.append('=');
    }
    return out;
}

bool HasEightBitCharacters(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 126)
            return true;
    return false;
}

bool IsPlainHeaderText(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

QStringList EncodedWords(const QString &text)
{
    QStringList words;
    QString rest = text;
    while (!rest.isEmpty()) {
        const qsizetype n = qMax<qsizetype>(charactersWithin(rest, kMaxWordBytes), 1);
        words.append(QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(rest.left(n).toUtf8().toBase64())
                     + QStringLiteral("?="));
        rest.remove(0, n);
    }
    return words;
}

QString EncodeHeaderText(const QString &text, bool quote)
{
    if (IsPlainHeaderText(text))
        return quote ? QuotedString(text) : text;
    return EncodedWords(text).join(QStringLiteral("\r\n\t"));
}

QString QuotedString(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString PlainAsciiText(const QString &text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            plain += c;
        else if (c.category() != QChar::Mark_NonSpacing)
            plain += QLatin1Char('_');
    }
    return plain;
}

QString ExtendedParameterValue(const QString &text)
{
    return QStringLiteral("UTF-8''") + QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QString PrepareMessageText(const QString &text, bool *eightBit)
{
    if (eightBit)
        *eightBit = false;
    if (text.isEmpty())
        return {};
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    for (const QString &line : unified.split(QLatin1Char('\n')))
        appendWrapped(out, line);
    const QString prepared = out.join(QStringLiteral("\r\n"));
    if (eightBit)
        *eightBit = HasEightBitCharacters(prepared);
    return prepared;
}

QByteArray QuotedPrintable(const QString &preparedText)
{
    constexpr int kMaxQuotedLine = 76;
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    const QStringList lines = preparedText.split(QStringLiteral("\r\n"));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (n > 0)
            out.append("\r\n");
        const QByteArray bytes = lines.at(n).toUtf8();
        QByteArray line;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const quint8 b = quint8(bytes.at(i));
            const bool blank = b == ' ' || b == '\t';
            const bool literal = (b >= 33 && b <= 126 && b != '=') || (blank && i + 1 < bytes.size());
            const char escaped[] = {'=', hex[b >> 4], hex[b & 15]};
            QByteArray token = literal ? QByteArray(1, char(b)) : QByteArray(escaped, 3);
            // The soft line break "=" needs the last column of a line that goes on.
            if (line.size() + token.size() > kMaxQuotedLine - 1) {
                out.append(line).append("=\r\n");
                line.clear();
                if (token == ".")
                    token = "=2E";
            }
            line.append(token);
        }
        out.append(line);
    }
    return out;
}

QString ZoneText(int biasMinutes)
{
    const int hours = biasMinutes / -60;
    const int minutes = qAbs(biasMinutes % 60);
    QString h = QString::number(qAbs(hours)).rightJustified(2, QLatin1Char('0'));
    if (hours < 0)
        h.prepend(QLatin1Char('-'));
    else if (hours == 0 && biasMinutes > 0)
        h.prepend(QLatin1Char('-')); // -0030: the hours alone lose the sign
    const QString text = h + QString::number(minutes).rightJustified(2, QLatin1Char('0'));
    return text.contains(QLatin1Char('-')) ? text : QLatin1Char('+') + text;
}

bool IsValidDomain(const QString &domain)
{
    const QString text = domain.trimmed().toUpper();
    if (text.isEmpty())
        return false;
    if (isDottedAddress(text))
        return true;
    const QStringList labels = text.split(QLatin1Char('.'));
    if (labels.size() < 2)
        return false;
    return QString::fromLatin1(kTopLevelDomains).contains(labels.last(), Qt::CaseInsensitive);
}

bool IsValidEmailAddress(const QString &address)
{
    const QStringList parts = address.split(QLatin1Char('@'));
    return parts.size() == 2 && IsValidDomain(parts.at(1));
}

bool HasLineBreakOrNul(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

QString WithoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}
