#include "quillmark/mail/RtfHtmlWriter.h"

#include "platform/richtext/RtfByteDecoder.h"
#include "platform/richtext/RtfSyntax.h"

#include <array>

const QString RtfHtmlWriter::AlignmentClose = QStringLiteral("</td></tr></table>");
const QString RtfHtmlWriter::ListItemClose = QStringLiteral("</li>");
const QString RtfHtmlWriter::FontClose = QStringLiteral("</font>");
const QString RtfHtmlWriter::AllTags = QStringLiteral("*");

namespace {

// HTML 4 names of the ISO 8859-1 characters 0xA0 to 0xFF.
const std::array<const char *, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

const QString kRichTextMark = QStringLiteral("<rtf>:");

bool HasNamedEntity(char16_t c)
{
    return c >= 0xA0 && c <= 0xFF;
}

} // namespace

RtfHtmlWriter::RtfHtmlWriter(const QString &lineBreak, int defaultSize)
    : m_lineBreak(lineBreak), m_defaultSize(defaultSize)
{
}

bool RtfHtmlWriter::IsParagraphTag(const QString &closing)
{
    return closing == AlignmentClose || closing == ListItemClose;
}

bool RtfHtmlWriter::IsTagOpen(const QString &tag, bool activeOnly) const
{
    for (const TagEntry &entry : m_stack) {
        if (entry.closing != tag)
            continue;
        if (!activeOnly || entry.state == TagState::Open || entry.state == TagState::OpenParagraph)
            return true;
    }
    return false;
}

int RtfHtmlWriter::QueueIndex(const QString &tag) const
{
    for (int i = 0; i < m_queue.size(); ++i) {
        if (m_queue[i].closing == tag)
            return i;
    }
    return -1;
}

bool RtfHtmlWriter::IsTagQueued(const QString &tag) const
{
    return QueueIndex(tag) >= 0;
}

void RtfHtmlWriter::QueueTag(const QString &closing, const QString &opening)
{
    if (!closing.isEmpty())
        m_queue.append({closing, opening});
}

void RtfHtmlWriter::QueueTagFirst(const QString &closing, const QString &opening)
{
    if (!closing.isEmpty())
        m_queue.prepend({closing, opening});
}

void RtfHtmlWriter::UnqueueTag(const QString &tag)
{
    const int i = QueueIndex(tag);
    if (i >= 0)
        m_queue.removeAt(i);
}

int RtfHtmlWriter::SetQueuedOpening(const QString &tag, const QString &opening)
{
    int changed = 0;
    for (QueuedTag &pair : m_queue) {
        if (pair.closing == tag) {
            pair.opening = opening;
            ++changed;
        }
    }
    return changed;
}

void RtfHtmlWriter::ClearQueueUpTo(const QString &tag)
{
    const int i = QueueIndex(tag);
    if (i < 0)
        m_queue.clear();
    else
        m_queue.remove(0, i);
}

void RtfHtmlWriter::MarkTagsToClose(const QString &tag, TagState keepState)
{
    for (TagEntry &entry : m_stack) {
        if ((tag == AllTags || entry.closing == tag) && entry.state != keepState)
            entry.state = TagState::ToClose;
    }
}

void RtfHtmlWriter::MarkTagsOpen(const QString &tag)
{
    for (TagEntry &entry : m_stack) {
        if (entry.closing == tag)
            entry.state = TagState::Open;
    }
}

void RtfHtmlWriter::RequeueInnerTags(const QString &tag)
{
    for (const TagEntry &entry : m_stack) {
        if (entry.closing == tag)
            break;
        if (entry.state != TagState::ToClose && !IsTagQueued(entry.closing))
            QueueTagFirst(entry.closing, entry.opening);
    }
}

QString RtfHtmlWriter::OpenFontTag() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (it->closing == FontClose)
            return it->opening;
    }
    return QString();
}

bool RtfHtmlWriter::OutermostIs(const QString &tag) const
{
    return !m_stack.isEmpty() && m_stack.last().closing == tag && !m_stack.last().opening.isEmpty();
}

QString RtfHtmlWriter::AllClosingTags() const
{
    QString out;
    for (const TagEntry &entry : m_stack)
        out += entry.closing;
    return out;
}

void RtfHtmlWriter::ResetCharFormat()
{
    FontTag.clear();
    AlignTag.clear();
    Face.clear();
    Colour.clear();
    SizeText.clear();
    Size = 0;
}

void RtfHtmlWriter::BuildFontTag()
{
    const bool writeSize = !SizeText.isEmpty() && SizeText.toInt() != m_defaultSize;
    if (Face.isEmpty() && Colour.isEmpty() && !writeSize) {
        FontTag.clear();
        return;
    }
    QString tag = QStringLiteral("<font");
    if (!Face.isEmpty()) {
        // A face name comes from the document: it must not end the attribute.
        QString face = HtmlText(Face);
        face.replace(QLatin1Char('"'), QLatin1String("&quot;"));
        tag += QStringLiteral(" face=\"") + face + QLatin1Char('"');
    }
    if (!Colour.isEmpty())
        tag += QStringLiteral(" color=\"") + Colour + QLatin1Char('"');
    if (writeSize)
        tag += QStringLiteral(" size=") + SizeText;
    tag += QLatin1Char('>');
    FontTag = tag;
}

QString RtfHtmlWriter::AlignmentOpening(const QString &word)
{
    return QStringLiteral("<table width=") + QStringLiteral("100%")
           + QStringLiteral("><tr><td align=") + QLatin1Char('"') + word + QLatin1Char('"')
           + QLatin1Char('>');
}

QString RtfHtmlWriter::ClosingTagsBeforeText()
{
    // A font that is no longer wanted closes; the one wanted is queued (or the queued one
    // changed to it). A font that is still wanted stays open.
    if (OpenFontTag() != FontTag) {
        MarkTagsToClose(FontClose);
        if (!FontTag.isEmpty() && SetQueuedOpening(FontClose, FontTag) == 0)
            QueueTag(FontClose, FontTag);
    } else if (!IsTagQueued(ListItemClose)) {
        MarkTagsOpen(FontClose);
    }

    int k = -1;
    for (int i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].state == TagState::ToClose)
            k = i;
    }
    if (k < 0)
        return QString();

    // Closing the outermost entry to close closes every entry inside it too.
    QString out;
    for (int i = 0; i <= k; ++i) {
        out += m_stack[i].closing;
        if (m_stack[i].closing == ListItemClose)
            out += m_lineBreak;
    }
    // Those inside it that are still wanted open again after it, outer ones first.
    for (int i = k; i >= 0; --i) {
        const TagEntry &entry = m_stack[i];
        if (entry.state != TagState::ToClose && !IsTagQueued(entry.closing))
            QueueTag(entry.closing, entry.opening);
    }
    for (int i = 0; i <= k; ++i)
        m_stack[i].state = TagState::ToClose;
    return out;
}

void RtfHtmlWriter::MergeQueuedTags()
{
    if (m_queue.isEmpty())
        return;
    // A list item moves ahead of the tags queued before it.
    if (IsTagQueued(ListItemClose)) {
        for (int i = m_queue.size() - 1; i >= 1; --i) {
            if (m_queue[i].closing == ListItemClose)
                m_queue.swapItemsAt(i, i - 1);
        }
    }
    // The first queued becomes the outermost of the new entries, the last queued the innermost.
    // A tag that would open nothing is not put on the stack, so it is never closed either.
    for (const QueuedTag &pair : std::as_const(m_queue)) {
        if (pair.opening.isEmpty())
            continue;
        m_stack.prepend({pair.closing, pair.opening,
                         IsParagraphTag(pair.closing) ? TagState::QueuedParagraph
                                                      : TagState::Queued});
    }
    m_queue.clear();
}

void RtfHtmlWriter::MarkWritten(TagEntry &entry, QString &out)
{
    if (entry.state == TagState::Queued) {
        out += entry.opening;
        entry.state = TagState::Open;
    } else if (entry.state == TagState::QueuedParagraph) {
        out += entry.opening;
        entry.state = TagState::OpenParagraph;
    }
}

QString RtfHtmlWriter::OpeningTagsAll()
{
    QString out;
    for (int i = m_stack.size() - 1; i >= 0; --i)
        MarkWritten(m_stack[i], out);
    return out;
}

QString RtfHtmlWriter::OpeningTagsUpTo(const QString &stop)
{
    QString out;
    for (TagEntry &entry : m_stack) {
        if (entry.closing == stop)
            break;
        MarkWritten(entry, out);
    }
    return out;
}

void RtfHtmlWriter::CompactTagStack()
{
    m_stack.removeIf([](const TagEntry &entry) {
        return entry.state == TagState::ToClose || entry.state == TagState::Removed;
    });
}

void RtfHtmlWriter::WriteText(const QString &text)
{
    if (text.isEmpty())
        return;

    QString run;
    run.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == QLatin1Char('\\') || next == QLatin1Char('{') || next == QLatin1Char('}')) {
                run += next;
                ++i;
                continue;
            }
        }
        run += c;
    }

    bool onlyBlanks = true;
    for (QChar c : std::as_const(run)) {
        if (c != QLatin1Char(' ')) {
            onlyBlanks = false;
            break;
        }
    }
    if (onlyBlanks) {
        // Blanks wait for no tag; at the start of a paragraph they keep their width.
        if (m_atParagraphStart)
            m_body += QStringLiteral("&nbsp;").repeated(run.size());
        else
            m_body += run;
        return;
    }

    m_pendingCloses += ClosingTagsBeforeText();
    MergeQueuedTags();
    QString opening;
    if (m_paragraphBreakPending) {
        opening = OpeningTagsAll();
        m_paragraphBreakPending = false;
    } else {
        opening = OpeningTagsUpTo(AlignmentClose);
    }
    CompactTagStack();
    m_body += m_pendingCloses + m_pendingBreaks + opening + HtmlText(run);
    m_pendingCloses.clear();
    m_pendingBreaks.clear();
    m_atParagraphStart = false;
}

void RtfHtmlWriter::EndParagraph()
{
    if (IsTagOpen(ListItemClose, false)) {
        MarkTagsToClose(ListItemClose);
        UnqueueTag(ListItemClose);
    } else {
        m_pendingBreaks += QStringLiteral("<br>") + m_lineBreak;
    }
    m_atParagraphStart = true;
    m_paragraphBreakPending = true;
}

void RtfHtmlWriter::BreakLine()
{
    m_pendingBreaks += QStringLiteral("<br>") + m_lineBreak;
}

void RtfHtmlWriter::ResetParagraph(bool closeListItems)
{
    for (TagEntry &entry : m_stack) {
        if (entry.state == TagState::QueuedParagraph || entry.state == TagState::OpenParagraph)
            entry.state = TagState::ToClose;
    }
    if (closeListItems && IsTagOpen(ListItemClose, false)) {
        MarkTagsToClose(ListItemClose);
        UnqueueTag(ListItemClose);
    }
    m_paragraphBreakPending = true;
}

QString RtfHtmlWriter::Finish() const
{
    return m_body + AllClosingTags();
}

QString RtfHtmlWriter::HexToText(const QString &code)
{
    if (code.size() != 2)
        return QString();
    const int value = RtfSyntax::HexByte(code, 0);
    if (value >= 0xA0)
        return QString(QChar(char16_t(value)));
    if (value == 0x99)
        return kRichTextMark + QStringLiteral("\\super TM\\nosupersub");
    // The character the byte names ("\'27" an apostrophe); control characters but the tab are
    // dropped.
    if (value == '\t' || (value >= 0x20 && value < 0x80))
        return QString(QChar(char16_t(value)));
    if (value < 0x80)
        return QString();
    // The bytes the code page leaves undefined come back as control characters: dropped.
    thread_local RtfByteDecoder windows1252;
    const QString character = windows1252.feed(uchar(value));
    return character.size() == 1 && character[0].unicode() >= 0xA0 ? character : QString();
}

QString RtfHtmlWriter::HexToEntity(const QString &code)
{
    const QString text = HexToText(code);
    if (text.startsWith(kRichTextMark))
        return text;
    return HtmlText(text);
}

QString RtfHtmlWriter::HtmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '&')
            out += QLatin1String("&amp;");
        else if (u == '<')
            out += QLatin1String("&lt;");
        else if (u == '>')
            out += QLatin1String("&gt;");
        else if (HasNamedEntity(u))
            out += QLatin1Char('&') + QLatin1String(kLatin1Entities[u - 0xA0]) + QLatin1Char(';');
        else
            out += c;
    }
    return out;
}
