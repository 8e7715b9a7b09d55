#include "quillmark/mail/RtfReader.h"

#include "platform/richtext/RtfSyntax.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool IsLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool IsBrace(QChar c)
{
    return c == QLatin1Char('{') || c == QLatin1Char('}');
}

// text[begin, end) trimmed as TrimLineEnds trims.
void TrimRange(QStringView text, qsizetype &begin, qsizetype &end)
{
    for (;;) {
        const qsizetype before = end - begin;
        while (begin < end && text[begin] == QLatin1Char(' '))
            ++begin;
        while (end > begin && text[end - 1] == QLatin1Char(' '))
            --end;
        while (begin < end && IsLineEnd(text[begin]))
            ++begin;
        while (end > begin && IsLineEnd(text[end - 1]))
            --end;
        if (end - begin == before)
            return;
    }
}

QString LineBreakOption(const QString &options)
{
    return options.contains(QLatin1String("+CR")) ? kCrLf : QString();
}

int DefaultSizeOption(const QString &options)
{
    const QLatin1String key("+F=");
    const qsizetype at = options.indexOf(key);
    if (at < 0)
        return 0;
    qint64 value = 0;
    for (qsizetype i = at + key.size(); i < options.size(); ++i) {
        const char16_t c = options[i].unicode();
        if (c < '0' || c > '9')
            break;
        // A size beyond any HTML font size matches none; keep it from overflowing.
        value = std::min<qint64>(value * 10 + (c - '0'), 1000000);
    }
    return int(value);
}

// The number that forms the whole of text (sign, digits, decimal places), rounded to a whole
// number; nothing when text is not a number.
std::optional<qint64> WholeNumber(QStringView text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Halves round to even.
    const double rounded = std::nearbyint(value);
    constexpr double limit = 1e15;
    return qint64(std::clamp(rounded, -limit, limit));
}

// The value of the one to three digits at text[at], 0 when there are none.
int ColourComponent(const QString &text, qsizetype at)
{
    int value = 0;
    for (int n = 0; n < 3 && at + n < text.size(); ++n) {
        const char16_t c = text[at + n].unicode();
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

QString ColourHex(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// Whether text ends in a control word (a backslash, letters, perhaps a number).
bool EndsInControlWord(QStringView text)
{
    qsizetype i = text.size();
    while (i > 0 && RtfSyntax::IsAsciiDigit(text[i - 1]))
        --i;
    if (i > 0 && i < text.size() && text[i - 1] == QLatin1Char('-'))
        --i;
    const qsizetype lettersEnd = i;
    while (i > 0 && RtfSyntax::IsAsciiLetter(text[i - 1]))
        --i;
    if (i == lettersEnd || i == 0 || text[i - 1] != QLatin1Char('\\'))
        return false;
    // The backslash is not itself escaped.
    qsizetype backslashes = 0;
    for (qsizetype j = i - 1; j >= 0 && text[j] == QLatin1Char('\\'); --j)
        ++backslashes;
    return backslashes % 2 == 1;
}

// Binary data (\binN and its N bytes) taken out of the text, so none of its bytes reads as a
// brace, a control word or a table.
void RemoveBinaryData(QString &text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('\\')) {
            ++i;
        } else if (i + 1 < text.size() && RtfSyntax::IsAsciiLetter(text[i + 1])) {
            const RtfSyntax::ControlWord word = RtfSyntax::ScanControlWord(text, i + 1);
            if (word.name == QLatin1String("bin") && word.hasParameter && word.parameter > 0) {
                const qsizetype length =
                    std::min<qsizetype>(word.parameter, text.size() - word.next);
                text.remove(i, word.next - i + length);
            } else {
                i = word.end;
            }
        } else {
            i += 2;
        }
    }
}

// Where the group that opens at text[open] ends: behind its closing brace, or the end of the
// text when no brace closes it. Escaped braces (\\{ \\}) count for nothing.
qsizetype GroupEnd(QStringView text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}') && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// Characters to put back into the rich text as text: braces and backslashes escaped, control
// characters other than the tab left out.
QString AsRichText(const QString &characters)
{
    QString out;
    for (const QChar c : characters) {
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            continue;
        if (c == QLatin1Char('\\') || IsBrace(c))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Whether a control word opens a group that holds no body text: the tables and style sheet of a
// second document embedded in this one, headers and footers, pictures and the like.
bool IsSkippedDestination(const QString &token)
{
    if (token.size() < 2 || token[0] != QLatin1Char('\\') || !RtfSyntax::IsAsciiLetter(token[1]))
        return false;
    const QStringView name = RtfSyntax::ScanControlWord(token, 1).name;
    return name == QLatin1String("fonttbl") || name == QLatin1String("colortbl")
           || RtfSyntax::IsHiddenDestination(name);
}

} // namespace

RtfReader::RtfReader(const QString &options)
    : FacesEnabled(!options.contains(QLatin1String("-FF"))),
      m_writer(LineBreakOption(options), DefaultSizeOption(options))
{
}

QStringView RtfReader::TrimLineEnds(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    TrimRange(text, begin, end);
    return text.sliced(begin, end - begin);
}

QString RtfReader::CutGroupAt(QString &text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    qsizetype start = 0;
    int depth = 1;
    for (qsizetype i = position - 1; i >= 0; --i) {
        if (text[i] == QLatin1Char('}'))
            ++depth;
        else if (text[i] == QLatin1Char('{'))
            --depth;
        if (depth == 0) {
            start = i;
            break;
        }
    }
    qsizetype end = text.size();
    depth = 1;
    for (qsizetype i = position; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{'))
            ++depth;
        else if (text[i] == QLatin1Char('}'))
            --depth;
        if (depth == 0) {
            end = i + 1;
            break;
        }
    }
    const QString group = text.mid(start, end - start);
    text.remove(start, end - start);
    // A control word in front of the group must not run on into the text behind it.
    if (EndsInControlWord(QStringView(text).first(start)) && start < text.size()
        && (RtfSyntax::IsAsciiLetter(text[start]) || RtfSyntax::IsAsciiDigit(text[start])))
        text.insert(start, QLatin1Char(' '));
    text.replace(QStringLiteral("\r\n\r\n"), kCrLf);
    return group;
}

QStringList RtfReader::ReadColourTable(const QString &group)
{
    QStringList table;
    const qsizetype word = group.indexOf(QLatin1String("\\colortbl"));
    if (word < 0)
        return table;
    const qsizetype automatic = group.indexOf(QLatin1Char(';'), word);
    if (automatic < 0)
        return table;
    const qsizetype end = group.indexOf(QLatin1String(";}"), automatic + 1);
    if (end < 0)
        return table;

    const QLatin1String red("\\red"), green("\\green"), blue("\\blue");
    qsizetype from = automatic;
    for (;;) {
        const qsizetype r = group.indexOf(red, from);
        if (r < 0 || r >= end)
            break;
        // A component whose word is missing reads as 0; the table then ends with this entry.
        const qsizetype g = group.indexOf(green, r);
        const qsizetype b = group.indexOf(blue, g < 0 ? r : g);
        table.append(ColourHex(ColourComponent(group, r + red.size()))
                     + ColourHex(g < 0 ? 0 : ColourComponent(group, g + green.size()))
                     + ColourHex(b < 0 ? 0 : ColourComponent(group, b + blue.size())));
        if (g < 0 || b < 0)
            break;
        from = b;
    }
    return table;
}

QStringList RtfReader::ReadFontTable(const QString &group)
{
    QStringList table;
    const qsizetype word = group.indexOf(QLatin1String("\\fonttbl"));
    if (word < 0)
        return table;
    const qsizetype end = group.indexOf(QLatin1String(";}}"), word);
    if (end < 0)
        return table;

    qsizetype at = group.indexOf(QLatin1String("\\f0"));
    for (int i = 0; at >= 0 && at < end; ++i) {
        // The name follows the first blank outside nested groups, or the group before it.
        qsizetype stop = at;
        int depth = 0;
        for (;; ++stop) {
            if (stop > end)
                break;
            const QChar c = group[stop];
            if (c == QLatin1Char('{')) {
                ++depth;
            } else if (c == QLatin1Char('}')) {
                if (--depth == 0)
                    break;
            } else if (c == QLatin1Char(' ') && depth == 0) {
                break;
            }
        }
        const qsizetype nameStart = std::min(stop + 1, group.size());
        qsizetype nameEnd = group.indexOf(QLatin1Char(';'), nameStart);
        if (nameEnd < 0)
            nameEnd = group.size();
        table.append(group.mid(nameStart, nameEnd - nameStart));
        at = group.indexOf(QStringLiteral("\\f") + QString::number(i + 1), nameStart);
    }
    return table;
}

QHash<int, int> RtfReader::ReadFontCodePages(const QString &group)
{
    QHash<int, int> codePages;
    int font = -1;
    qsizetype i = 0;
    while (i < group.size()) {
        if (group[i] != QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (i + 1 >= group.size() || !RtfSyntax::IsAsciiLetter(group[i + 1])) {
            i += 2;
            continue;
        }
        const RtfSyntax::ControlWord word = RtfSyntax::ScanControlWord(group, i + 1);
        if (word.name == QLatin1String("f") && word.hasParameter) {
            font = word.parameter;
            codePages.remove(font);
        } else if (word.name == QLatin1String("fcharset") && font >= 0
                   && !codePages.contains(font)) {
            codePages.insert(font, RtfSyntax::CodePageOfCharset(word.parameter));
        } else if (word.name == QLatin1String("cpg") && font >= 0 && word.parameter > 0) {
            codePages.insert(font, word.parameter);
        }
        i = word.end;
    }
    return codePages;
}

void RtfReader::Prepare(QString text)
{
    RemoveBinaryData(text);
    text = TrimLineEnds(text).toString();
    // What follows the closing brace of the document's group is no part of it.
    if (text.startsWith(QLatin1String("{\\rtf")))
        text.truncate(GroupEnd(text, 0));
    if (text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'))) {
        text.chop(1);
        text.remove(0, 1);
    }
    HasListTable = text.contains(QLatin1String("\\list\\"));

    qsizetype at = text.indexOf(QLatin1String("\\colortbl"));
    if (at >= 0)
        ColourTable = ReadColourTable(CutGroupAt(text, at));
    at = text.indexOf(QLatin1String("\\fonttbl"));
    if (at >= 0) {
        const QString group = CutGroupAt(text, at);
        FontTable = ReadFontTable(group);
        m_fontCodePages = ReadFontCodePages(group);
    }
    for (const char *word : {"\\stylesheet", "\\info", "\\listtable", "\\listoverridetable"}) {
        at = text.indexOf(QLatin1String(word));
        if (at >= 0)
            CutGroupAt(text, at);
    }
    m_text = text;
    m_textPos = 0;
}

bool RtfReader::NextRtfLine()
{
    if (m_textPos >= m_text.size()) {
        m_text.clear();
        m_textPos = 0;
        return false;
    }
    // A line ends at CR LF, or at a CR or an LF alone.
    qsizetype lineEnd = m_textPos;
    while (lineEnd < m_text.size() && !IsLineEnd(m_text[lineEnd]))
        ++lineEnd;
    const bool last = lineEnd == m_text.size();
    const qsizetype separator =
        !last && m_text[lineEnd] == QLatin1Char('\r') && lineEnd + 1 < m_text.size()
                && m_text[lineEnd + 1] == QLatin1Char('\n')
            ? 2
            : 1;
    // Line ends are no text, but a blank at either end of a line is: text that goes on at the
    // start of the next line after a blank keeps it.
    m_line = m_text.mid(m_textPos, lineEnd - m_textPos);
    m_linePos = 0;
    m_textPos = last ? m_text.size() : lineEnd + separator;
    return true;
}

QString RtfReader::NextRtfToken()
{
    const QStringView line = QStringView(m_line).sliced(m_linePos);
    const qsizetype n = line.size();
    if (n == 0)
        return QString();

    const QChar first = line[0];
    if (IsBrace(first)) {
        m_linePos += 1;
        return QString(first);
    }
    if (first == QLatin1Char('\\')) {
        // A backslash in front of a line end is a paragraph end.
        if (n == 1) {
            m_linePos += 1;
            return QStringLiteral("\\par");
        }
        const QChar second = line[1];
        if (second == QLatin1Char('\'')) {
            const qsizetype length = std::min<qsizetype>(4, n);
            m_linePos += length;
            return line.first(length).toString();
        }
        // Escaped characters, and control symbols ("\~", "\-", "\*"): a backslash and one
        // character that is not a letter. The text behind a symbol is text of its own.
        if (!RtfSyntax::IsAsciiLetter(second)) {
            m_linePos += 2;
            return line.first(2).toString();
        }
        // A control word with its parameter; a blank that delimits it is dropped.
        const RtfSyntax::ControlWord word = RtfSyntax::ScanControlWord(line, 1);
        m_linePos += word.next;
        return line.first(word.end).toString();
    }

    // Text runs up to the next backslash or brace.
    qsizetype end = 1;
    while (end < n && line[end] != QLatin1Char('\\') && !IsBrace(line[end]))
        ++end;
    m_linePos += end;
    return line.first(end).toString();
}

void RtfReader::PutInFrontOfLine(const QString &text)
{
    if (text.isEmpty())
        return;
    if (text.size() <= m_linePos) {
        m_linePos -= text.size();
        m_line.replace(m_linePos, text.size(), text);
    } else {
        m_line = text + m_line.mid(m_linePos);
        m_linePos = 0;
    }
}

std::optional<QString> RtfReader::Convert(const QString &rtfText,
                                          const std::function<bool()> &abortRequested)
{
    Prepare(rtfText);
    const QString pict = QStringLiteral("\\pict");
    const QString starred = QStringLiteral("\\*");
    const QString listText = QStringLiteral("\\pntext");

    while (NextRtfLine()) {
        while (m_linePos < m_line.size()) {
            const QString token = NextRtfToken();
            if (SkipDepth > 0) {
                if (token == QLatin1String("{")) {
                    ++SkipDepth;
                } else if (token == QLatin1String("}") && --SkipDepth == 0 && m_groups.size() > 1) {
                    m_groups.removeLast();
                }
                continue;
            }
            if (token == QLatin1String("{")) {
                m_groups.append(m_groups.last());
            } else if (token == QLatin1String("}")) {
                if (m_groups.size() > 1)
                    m_groups.removeLast();
            }
            if (token == pict || token == starred || IsSkippedDestination(token)) {
                SkipDepth = 1;
                continue;
            }
            if (token == listText)
                SkipDepth = 1;
            if (!token.isEmpty())
                HandleRtfToken(token);
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (abortRequested && abortRequested())
            return std::nullopt;
    }
    return m_writer.Finish();
}

void RtfReader::HandleRtfToken(const QString &token)
{
    if (SkipNextTokens > 0) {
        --SkipNextTokens;
        return;
    }
    const QChar first = token[0];
    const bool escapedCharacter =
        token.size() >= 2 && first == QLatin1Char('\\')
        && (token[1] == QLatin1Char('\\') || IsBrace(token[1]));
    if ((first == QLatin1Char('\\') || IsBrace(first)) && !escapedCharacter) {
        qsizetype begin = 0;
        qsizetype end = token.size();
        while (begin < end && token[begin] == QLatin1Char(' '))
            ++begin;
        while (end > begin && token[end - 1] == QLatin1Char(' '))
            --end;
        const QString word = token.mid(begin, end - begin);
        // Only a byte completes a double-byte character whose lead byte came before.
        if (!word.startsWith(QLatin1String("\\'")))
            m_bytes.reset();
        HandleControlToken(word);
    } else if (const qsizetype at = escapedCharacter ? 1 : 0;
               m_bytes.pending() && token[at].unicode() <= 0xFF) {
        // The trail byte of a double-byte character, written as it stands (or escaped).
        const QString character = m_bytes.feed(uchar(token[at].unicode()));
        m_writer.WriteText(AsRichText(character) + token.mid(at + 1));
    } else {
        m_writer.WriteText(token);
    }
}

void RtfReader::OpenTag(const QString &tag, const QString &opening)
{
    if (!m_writer.IsTagOpen(tag, true))
        m_writer.QueueTag(tag, opening);
}

void RtfReader::CloseTag(const QString &tag, bool activeOnly)
{
    if (m_writer.IsTagOpen(tag, activeOnly)) {
        m_writer.RequeueInnerTags(tag);
        m_writer.MarkTagsToClose(tag);
    }
    if (m_writer.IsTagQueued(tag))
        m_writer.UnqueueTag(tag);
}

void RtfReader::OuterTag(const QString &tag, const QString &opening)
{
    // Nothing to do when the outermost tag is already this one.
    if (!m_writer.OutermostIs(tag))
        m_writer.QueueTag(tag, opening);
}

void RtfReader::SetColour(int number)
{
    if (number >= 1 && number <= ColourTable.size())
        m_writer.Colour = QLatin1Char('#') + ColourTable[number - 1];
    m_writer.BuildFontTag();
    const QString &font = RtfHtmlWriter::FontClose;
    if (m_writer.IsTagQueued(font)) {
        m_writer.SetQueuedOpening(font, m_writer.FontTag);
    } else if (m_writer.IsTagOpen(font, false)) {
        m_writer.QueueTag(font, m_writer.FontTag);
        m_writer.RequeueInnerTags(font);
        m_writer.MarkTagsToClose(font);
    } else {
        m_writer.QueueTag(font, m_writer.FontTag);
    }
}

void RtfReader::SetAlignment(const QString &word)
{
    const QString &alignment = RtfHtmlWriter::AlignmentClose;
    if (!m_writer.IsTagQueued(alignment))
        m_writer.AlignTag = RtfHtmlWriter::AlignmentOpening(word);
    if (m_writer.IsTagQueued(alignment)) {
        m_writer.SetQueuedOpening(alignment, m_writer.AlignTag);
    } else if (m_writer.IsTagOpen(alignment, false)) {
        m_writer.QueueTag(alignment, m_writer.AlignTag);
        m_writer.RequeueInnerTags(alignment);
    } else {
        m_writer.QueueTag(alignment, m_writer.AlignTag);
    }
}

void RtfReader::StartListText()
{
    const QString &item = RtfHtmlWriter::ListItemClose;
    if (m_writer.IsTagQueued(item))
        return;
    m_writer.QueueTag(item, QStringLiteral("<li>"));
    // A closing text that no entry has: every entry still wanted is queued again in front.
    m_writer.RequeueInnerTags(QStringLiteral("</table>"));
    m_writer.MarkTagsToClose(RtfHtmlWriter::AllTags);
}

int RtfReader::CurrentCodePage() const
{
    const int font = m_groups.last().font >= 0 ? m_groups.last().font : m_defaultFont;
    const int codePage = m_fontCodePages.value(font, 0);
    return codePage > 0 ? codePage : m_documentCodePage;
}

void RtfReader::HandleHexEscape(const QString &token)
{
    const int byte = RtfSyntax::HexByte(token, 2);
    m_bytes.setCodePage(CurrentCodePage());
    // Windows-1252 has its own table of entities; every other code page is decoded as it is.
    if (byte >= 0
        && (m_bytes.pending()
            || (byte >= 0x80 && m_bytes.codePage() != RtfByteDecoder::DefaultCodePage))) {
        PutInFrontOfLine(AsRichText(m_bytes.feed(uchar(byte))));
        return;
    }
    const QString entity = RtfHtmlWriter::HexToText(token.mid(2, 2));
    if (entity.startsWith(QLatin1String("<rtf>:")))
        PutInFrontOfLine(entity.mid(6) + QLatin1Char(' '));
    else
        PutInFrontOfLine(AsRichText(entity));
}

void RtfReader::HandleUnicode(int number)
{
    // The characters that stand in for it, for readers that do not know \u, are skipped.
    m_linePos = RtfSyntax::SkipFallback(m_line, m_linePos, m_groups.last().fallbackCount);
    PutInFrontOfLine(AsRichText(QString(QChar(char16_t(number)))));
}

void RtfReader::HandleControlToken(const QString &word)
{
    using State = RtfHtmlWriter::TagState;

    if (word == QLatin1String("{"))
        return;
    if (word == QLatin1String("}")) {
        m_writer.MarkTagsToClose(RtfHtmlWriter::AllTags, State::OpenParagraph);
        m_writer.ClearQueueUpTo(RtfHtmlWriter::ListItemClose);
        m_writer.ResetCharFormat();
        return;
    }
    if (word.startsWith(QLatin1String("\\'"))) {
        HandleHexEscape(word);
        return;
    }
    if (word.size() == 2 && !RtfSyntax::IsAsciiLetter(word[1])) {
        // A control symbol: the no-break space and hyphen are text, the others nothing.
        if (const QChar character = RtfSyntax::SymbolCharacter(word[1]); !character.isNull())
            PutInFrontOfLine(QString(character));
        return;
    }

    // What the reading itself keeps track of: code pages, fonts, the \uN characters.
    const RtfSyntax::ControlWord control = RtfSyntax::ScanControlWord(word, 1);
    const QStringView name = control.name;
    if (name == QLatin1String("ansicpg")) {
        if (control.parameter > 0)
            m_documentCodePage = control.parameter;
        return;
    }
    if (name == QLatin1String("deff")) {
        m_defaultFont = control.parameter;
        return;
    }
    if (name == QLatin1String("uc")) {
        m_groups.last().fallbackCount = std::max(0, control.parameter);
        return;
    }
    if (name == QLatin1String("u") && control.hasParameter) {
        HandleUnicode(control.parameter);
        return;
    }
    if (name == QLatin1String("f") && control.hasParameter)
        m_groups.last().font = control.parameter;
    else if (name == QLatin1String("plain"))
        m_groups.last().font = -1;
    if (const QChar character = RtfSyntax::NamedCharacter(name); !character.isNull()) {
        PutInFrontOfLine(QString(character));
        return;
    }

    if (word == QLatin1String("\\b")) {
        OpenTag(QStringLiteral("</b>"), QStringLiteral("<b>"));
    } else if (word == QLatin1String("\\b0")) {
        CloseTag(QStringLiteral("</b>"), false);
    } else if (word == QLatin1String("\\cell") || word == QLatin1String("\\nestcell")) {
        // Cells are not laid out as a table: a blank keeps their texts apart.
        PutInFrontOfLine(QStringLiteral(" "));
    } else if (word == QLatin1String("\\line")) {
        m_writer.BreakLine();
    } else if (word == QLatin1String("\\row")) {
        m_writer.EndParagraph();
    } else if (word == QLatin1String("\\cf0")) {
        m_writer.Colour.clear();
        m_writer.BuildFontTag();
    } else if (word == QLatin1String("\\i")) {
        OpenTag(QStringLiteral("</i>"), QStringLiteral("<i>"));
    } else if (word == QLatin1String("\\i0")) {
        CloseTag(QStringLiteral("</i>"), false);
    } else if (word == QLatin1String("\\nosupersub")) {
        CloseTag(QStringLiteral("</sub>"), true);
        CloseTag(QStringLiteral("</sup>"), true);
    } else if (word == QLatin1String("\\par")) {
        m_writer.EndParagraph();
    } else if (word == QLatin1String("\\pard")) {
        m_writer.ResetParagraph(!HasListTable);
    } else if (word == QLatin1String("\\plain")) {
        m_writer.MarkTagsToClose(RtfHtmlWriter::AllTags, State::OpenParagraph);
        m_writer.ResetCharFormat();
    } else if (word == QLatin1String("\\pnlvlblt")) {
        if (!m_writer.IsTagQueued(RtfHtmlWriter::ListItemClose))
            m_writer.QueueTag(RtfHtmlWriter::ListItemClose, QStringLiteral("<li>"));
    } else if (word == QLatin1String("\\pntxta") || word == QLatin1String("\\pntxtb")) {
        // The text of the list number before or after it is not written.
        SkipNextTokens = 1;
    } else if (word == QLatin1String("\\pntext")) {
        StartListText();
    } else if (word == QLatin1String("\\qc")) {
        SetAlignment(QStringLiteral("center"));
    } else if (word == QLatin1String("\\qr")) {
        SetAlignment(QStringLiteral("right"));
    } else if (word == QLatin1String("\\strike")) {
        OuterTag(QStringLiteral("</s>"), QStringLiteral("<s>"));
    } else if (word == QLatin1String("\\strike0")) {
        CloseTag(QStringLiteral("</s>"), false);
    } else if (word == QLatin1String("\\sub")) {
        OuterTag(QStringLiteral("</sub>"), QStringLiteral("<sub>"));
    } else if (word == QLatin1String("\\super")) {
        OuterTag(QStringLiteral("</sup>"), QStringLiteral("<sup>"));
    } else if (word == QLatin1String("\\tab")) {
        PutInFrontOfLine(QStringLiteral("\t"));
    } else if (word == QLatin1String("\\ul")) {
        OpenTag(QStringLiteral("</u>"), QStringLiteral("<u>"));
    } else if (word == QLatin1String("\\ulnone")) {
        CloseTag(QStringLiteral("</u>"), false);
    } else if (word.startsWith(QLatin1String("\\cf"))) {
        if (const auto number = WholeNumber(QStringView(word).sliced(3)))
            SetColour(int(std::clamp<qint64>(*number, -1, ColourTable.size() + 1)));
    } else if (word.startsWith(QLatin1String("\\fs"))) {
        if (const auto number = WholeNumber(QStringView(word).sliced(3))) {
            const qint64 size = qint64(std::floor(double(*number) / 7));
            m_writer.Size = int(std::clamp<qint64>(size, 1, 8));
            m_writer.SizeText = m_writer.Size == m_writer.DefaultSize()
                                    ? QString()
                                    : QString::number(m_writer.Size);
            m_writer.BuildFontTag();
        }
    } else if (word.startsWith(QLatin1String("\\f")) && FacesEnabled) {
        if (const auto number = WholeNumber(QStringView(word).sliced(2))) {
            if (*number >= 0 && *number < FontTable.size())
                m_writer.Face = FontTable[int(*number)];
            m_writer.BuildFontTag();
        }
    }
    // Every other control word is ignored.
}
