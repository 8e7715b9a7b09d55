#include "platform/richtext/RtfDocument.h"

#include "platform/richtext/RtfByteDecoder.h"
#include "platform/richtext/RtfSyntax.h"

#include <QColor>
#include <QList>
#include <QStringEncoder>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <QHash>

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The Windows-1252 byte of c, -1 when the code page has none (the C1 controls among them).
int ToCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u;
    if (u <= 0x9F || QChar::isSurrogate(u))
        return -1;
    thread_local QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    thread_local QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    // A character the code page only approximates does not come back from its byte.
    const QByteArray bytes = encoder(QStringView(&c, 1));
    if (bytes.size() != 1 || decoder(bytes) != QString(c))
        return -1;
    return uchar(bytes[0]);
}

// --- reading ---

enum class Destination { Text, Skip, FontTable, ColourTable };

struct ReadState
{
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false; // \v: text the box does not show
    int colour = 0;
    int font = -1;
    int halfPoints = 0;
    int unicodeSkip = 1;
};

class Reader
{
public:
    Reader(QTextDocument &doc, const QString &rtf) : m_doc(doc), m_rtf(rtf), m_cursor(&doc) {}

    void run()
    {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        m_states.append(ReadState());
        const qsizetype n = m_rtf.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = m_rtf[i];
            if (c == QLatin1Char('{')) {
                m_bytes.reset();
                m_states.append(m_states.last());
                ++i;
            } else if (c == QLatin1Char('}')) {
                m_bytes.reset();
                endGroup();
                ++i;
                // Nothing after the document's own group is part of it.
                if (m_states.size() == 1)
                    break;
            } else if (c == QLatin1Char('\\')) {
                i = control(i + 1);
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // Line ends are no text; they may fall between the two bytes of a character.
                ++i;
            } else if (m_bytes.pending() && c.unicode() <= 0xFF) {
                // The trail byte of a double-byte character, written as it stands.
                text(m_bytes.feed(uchar(c.unicode())));
                ++i;
            } else {
                text(QString(c));
                ++i;
            }
        }
        // A final \par closes the last paragraph; it opens no new one.
        for (int k = 1; k < m_pendingBreaks; ++k)
            m_cursor.insertBlock(blockFormat());
    }

private:
    ReadState &state() { return m_states.last(); }

    void endGroup()
    {
        if (m_states.size() <= 1)
            return;
        const ReadState closing = m_states.takeLast();
        if (closing.destination == Destination::FontTable && state().destination != Destination::FontTable)
            m_fontName.clear();
    }

    // Reads the control word or symbol after a backslash at i; returns the position after it.
    qsizetype control(qsizetype i)
    {
        if (i >= m_rtf.size())
            return i;
        // A byte or an escaped character may complete a double-byte character; all else ends it.
        if (!QStringView(u"'\\{}").contains(m_rtf[i]))
            m_bytes.reset();
        if (!RtfSyntax::IsAsciiLetter(m_rtf[i]))
            return symbol(i);
        const RtfSyntax::ControlWord word = RtfSyntax::ScanControlWord(m_rtf, i);
        return controlWord(word.name, word.hasParameter, word.parameter, word.next);
    }

    qsizetype symbol(qsizetype i)
    {
        const QChar c = m_rtf[i];
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            text(m_bytes.pending() ? m_bytes.feed(uchar(c.unicode())) : QString(c));
            return i + 1;
        case '*':
            state().destination = Destination::Skip;
            return i + 1;
        case '\r':
        case '\n':
            paragraph();
            return i + 1;
        case '\'': {
            const int byte = RtfSyntax::HexByte(m_rtf, i + 1);
            if (byte >= 0) {
                m_bytes.setCodePage(codePage());
                text(m_bytes.feed(uchar(byte)));
            }
            return std::min(i + 3, m_rtf.size());
        }
        default:
            if (const QChar character = RtfSyntax::SymbolCharacter(c); !character.isNull())
                text(QString(character));
            return i + 1;
        }
    }

    // The code page of the text being read: that of the current font (of the font being
    // described, in the font table), else the document's.
    int codePage()
    {
        const ReadState &s = state();
        const int font = s.destination == Destination::FontTable ? m_fontIndex
                       : s.font >= 0                             ? s.font
                                                                 : m_defaultFont;
        const int fontCodePage = m_fontCodePages.value(font, 0);
        return fontCodePage > 0 ? fontCodePage : m_documentCodePage;
    }

    qsizetype controlWord(QStringView word, bool hasParam, int param, qsizetype next)
    {
        ReadState &s = state();
        // Binary data is skipped by its length, whatever its bytes look like.
        if (word == QLatin1String("bin"))
            return hasParam && param > 0 ? std::min(next + qsizetype(param), m_rtf.size()) : next;
        if (word == QLatin1String("fonttbl")) {
            s.destination = Destination::FontTable;
            return next;
        }
        if (word == QLatin1String("colortbl")) {
            s.destination = Destination::ColourTable;
            m_colours.clear();
            m_colour = QColor();
            return next;
        }
        // The list-number texts too: the box shows plain paragraphs.
        if (RtfSyntax::IsHiddenDestination(word) || word == QLatin1String("pntext")
            || word == QLatin1String("pntxta") || word == QLatin1String("pntxtb")) {
            s.destination = Destination::Skip;
            return next;
        }
        if (s.destination == Destination::Skip)
            return next;
        if (word == QLatin1String("ansicpg")) {
            if (param > 0)
                m_documentCodePage = param;
            return next;
        }
        if (word == QLatin1String("deff")) {
            m_defaultFont = param;
            return next;
        }
        if (s.destination == Destination::ColourTable) {
            if (!m_colour.isValid())
                m_colour = QColor(0, 0, 0);
            if (word == QLatin1String("red"))
                m_colour.setRed(std::clamp(param, 0, 255));
            else if (word == QLatin1String("green"))
                m_colour.setGreen(std::clamp(param, 0, 255));
            else if (word == QLatin1String("blue"))
                m_colour.setBlue(std::clamp(param, 0, 255));
            return next;
        }
        if (s.destination == Destination::FontTable) {
            if (word == QLatin1String("f") && hasParam) {
                m_fontIndex = param;
                m_fontName.clear();
                m_fontCodePages.remove(param);
            } else if (word == QLatin1String("fcharset")
                       && !m_fontCodePages.contains(m_fontIndex)) {
                m_fontCodePages.insert(m_fontIndex, RtfSyntax::CodePageOfCharset(param));
            } else if (word == QLatin1String("cpg") && param > 0) {
                m_fontCodePages.insert(m_fontIndex, param);
            }
            return next;
        }
        const bool on = !hasParam || param != 0;
        if (word == QLatin1String("par") || word == QLatin1String("row")) {
            paragraph();
        } else if (word == QLatin1String("line")) {
            text(QString(QChar::LineSeparator));
        } else if (word == QLatin1String("tab") || word == QLatin1String("cell")
                   || word == QLatin1String("nestcell")) {
            text(QStringLiteral("\t"));
        } else if (word == QLatin1String("b")) {
            s.bold = on;
        } else if (word == QLatin1String("i")) {
            s.italic = on;
        } else if (word == QLatin1String("ul")) {
            s.underline = on;
        } else if (word == QLatin1String("ulnone")) {
            s.underline = false;
        } else if (word == QLatin1String("v")) {
            s.hidden = on;
        } else if (word == QLatin1String("plain")) {
            s.bold = s.italic = s.underline = s.hidden = false;
            s.colour = 0;
            s.font = -1;
            s.halfPoints = 0;
        } else if (word == QLatin1String("cf")) {
            s.colour = hasParam ? param : 0;
        } else if (word == QLatin1String("f")) {
            s.font = hasParam ? param : -1;
        } else if (word == QLatin1String("fs")) {
            s.halfPoints = hasParam ? param : 0;
        } else if (word == QLatin1String("pard")) {
            m_alignment = Qt::AlignLeft;
            applyAlignment();
        } else if (word == QLatin1String("ql")) {
            m_alignment = Qt::AlignLeft;
            applyAlignment();
        } else if (word == QLatin1String("qc")) {
            m_alignment = Qt::AlignHCenter;
            applyAlignment();
        } else if (word == QLatin1String("qr")) {
            m_alignment = Qt::AlignRight;
            applyAlignment();
        } else if (word == QLatin1String("qj")) {
            m_alignment = Qt::AlignJustify;
            applyAlignment();
        } else if (word == QLatin1String("uc")) {
            s.unicodeSkip = std::max(0, param);
        } else if (word == QLatin1String("u") && hasParam) {
            text(QString(QChar(char16_t(param))));
            return RtfSyntax::SkipFallback(m_rtf, next, s.unicodeSkip);
        } else if (const QChar named = RtfSyntax::NamedCharacter(word); !named.isNull()) {
            text(QString(named));
        }
        return next;
    }

    void text(const QString &t)
    {
        ReadState &s = state();
        switch (s.destination) {
        case Destination::Skip:
            return;
        case Destination::ColourTable:
            if (t == QLatin1String(";")) {
                m_colours.append(m_colour);
                m_colour = QColor();
            }
            return;
        case Destination::FontTable:
            if (t == QLatin1String(";")) {
                if (m_fontIndex >= 0)
                    m_fonts.insert(m_fontIndex, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += t;
            }
            return;
        case Destination::Text:
            if (s.hidden)
                return;
            break;
        }
        flushBreaks();
        m_cursor.insertText(t, charFormat());
        m_hasText = true;
    }

    void paragraph()
    {
        if (state().destination != Destination::Text)
            return;
        flushBreaks();
        m_pendingBreaks = 1;
    }

    void flushBreaks()
    {
        for (; m_pendingBreaks > 0; --m_pendingBreaks)
            m_cursor.insertBlock(blockFormat());
    }

    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat f;
        f.setAlignment(m_alignment);
        return f;
    }

    void applyAlignment()
    {
        if (m_pendingBreaks > 0)
            return; // applies to the paragraph still to be opened
        QTextBlockFormat f = m_cursor.blockFormat();
        f.setAlignment(m_alignment);
        m_cursor.setBlockFormat(f);
    }

    QTextCharFormat charFormat()
    {
        const ReadState &s = state();
        QTextCharFormat f;
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        // Colour 0 (and one beyond the table) is the automatic colour.
        if (s.colour > 0 && s.colour < m_colours.size() && m_colours.at(s.colour).isValid())
            f.setForeground(m_colours.at(s.colour));
        if (s.font >= 0 && m_fonts.contains(s.font) && !m_fonts.value(s.font).isEmpty())
            f.setFontFamilies({m_fonts.value(s.font)});
        if (s.halfPoints > 0)
            f.setFontPointSize(s.halfPoints / 2.0);
        return f;
    }

    QTextDocument &m_doc;
    const QString &m_rtf;
    QTextCursor m_cursor;
    QList<ReadState> m_states;
    QList<QColor> m_colours;
    QColor m_colour;
    QHash<int, QString> m_fonts;
    // Code pages of the fonts that name one (0: the document's).
    QHash<int, int> m_fontCodePages;
    int m_defaultFont = 0;
    int m_documentCodePage = RtfByteDecoder::DefaultCodePage;
    RtfByteDecoder m_bytes;
    int m_fontIndex = -1;
    QString m_fontName;
    int m_pendingBreaks = 0;
    bool m_hasText = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

// --- writing ---

struct Run
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = 0;
    int font = 0;
    int halfPoints = 20;
};

QString EscapeText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == QChar::LineSeparator || u == '\n' || u == '\r') {
            out += QStringLiteral("\\line ");
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else if (u < 0x20) {
            // other control characters have no place in rich text
        } else if (const int byte = ToCp1252(c); byte >= 0) {
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
    return out;
}

QString FamilyOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    const QString family = doc.defaultFont().family();
    return family.isEmpty() ? QStringLiteral("Arial") : family;
}

int HalfPointsOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    double points = f.fontPointSize();
    if (points <= 0)
        points = doc.defaultFont().pointSizeF();
    if (points <= 0)
        points = 10;
    return qRound(points * 2);
}

} // namespace

void RtfDocument::Read(QTextDocument &doc, const QString &rtf)
{
    if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        SetPlainText(doc, rtf);
        return;
    }
    Reader(doc, rtf).run();
}

QString RtfDocument::Write(const QTextDocument &doc)
{
    QStringList fonts;
    QList<QColor> colours;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString family = FamilyOf(f, doc);
            if (!fonts.contains(family))
                fonts.append(family);
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
                const QColor c = f.foreground().color().toRgb();
                if (!colours.contains(c))
                    colours.append(c);
            }
        }
    }
    if (fonts.isEmpty())
        fonts.append(FamilyOf(QTextCharFormat(), doc));

    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    for (int i = 0; i < fonts.size(); ++i)
        out += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(EscapeText(fonts.at(i)));
    out += QStringLiteral("}") + kCrLf;
    if (!colours.isEmpty()) {
        out += QStringLiteral("{\\colortbl ;");
        for (const QColor &c : colours)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QStringLiteral("}") + kCrLf;
    }

    Run current;
    const QTextBlock first = doc.begin();
    if (first.isValid() && first.begin() != first.end())
        current.halfPoints = HalfPointsOf(first.begin().fragment().charFormat(), doc);
    else
        current.halfPoints = HalfPointsOf(QTextCharFormat(), doc);
    out += QStringLiteral("\\viewkind4\\uc1\\pard\\f0\\fs%1 ").arg(current.halfPoints);

    Qt::Alignment alignment = Qt::AlignLeft;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        const Qt::Alignment wanted = (a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)) ? a : Qt::AlignLeft;
        if (wanted != alignment) {
            alignment = wanted;
            out += wanted == Qt::AlignHCenter ? QStringLiteral("\\qc ")
                 : wanted == Qt::AlignRight   ? QStringLiteral("\\qr ")
                 : wanted == Qt::AlignJustify ? QStringLiteral("\\qj ")
                                              : QStringLiteral("\\ql ");
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            Run next;
            next.bold = f.fontWeight() >= QFont::DemiBold;
            next.italic = f.fontItalic();
            next.underline = f.fontUnderline();
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                next.colour = int(colours.indexOf(f.foreground().color().toRgb())) + 1;
            next.font = int(fonts.indexOf(FamilyOf(f, doc)));
            next.halfPoints = HalfPointsOf(f, doc);

            QString words;
            if (next.bold != current.bold)
                words += next.bold ? QStringLiteral("\\b") : QStringLiteral("\\b0");
            if (next.italic != current.italic)
                words += next.italic ? QStringLiteral("\\i") : QStringLiteral("\\i0");
            if (next.underline != current.underline)
                words += next.underline ? QStringLiteral("\\ul") : QStringLiteral("\\ulnone");
            if (next.colour != current.colour)
                words += QStringLiteral("\\cf%1").arg(next.colour);
            if (next.font != current.font)
                words += QStringLiteral("\\f%1").arg(next.font);
            if (next.halfPoints != current.halfPoints)
                words += QStringLiteral("\\fs%1").arg(next.halfPoints);
            if (!words.isEmpty())
                out += words + QLatin1Char(' ');
            current = next;
            out += EscapeText(fragment.text());
        }
        out += QStringLiteral("\\par") + kCrLf;
    }
    out += QStringLiteral("}") + kCrLf;
    return out;
}

QString RtfDocument::PlainText(const QString &rtf)
{
    QTextDocument doc;
    Read(doc, rtf);
    return PlainTextOf(doc);
}

QString RtfDocument::FromPlainText(const QString &text)
{
    QTextDocument doc;
    SetPlainText(doc, text);
    return Write(doc);
}

QString RtfDocument::PlainTextOf(const QTextDocument &doc)
{
    QStringList paragraphs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString t = block.text();
        t.replace(QChar::LineSeparator, kCrLf);
        t.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        paragraphs.append(t);
    }
    return paragraphs.join(kCrLf);
}

void RtfDocument::SetPlainText(QTextDocument &doc, const QString &text)
{
    QString t = text;
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    doc.clear();
    QTextCursor cursor(&doc);
    const QStringList lines = t.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(lines.at(i), QTextCharFormat());
    }
}
