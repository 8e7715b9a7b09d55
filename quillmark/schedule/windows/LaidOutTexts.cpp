#include "quillmark/schedule/windows/LaidOutTexts.h"

#include <QPainter>

#include <bit>

namespace {

// The text, then the width, the font and the alignment as code units of their own.
QString keyOf(QStringView text, int width, const QFont &font, Qt::Alignment alignment)
{
    const QString family = font.family();
    QString key;
    key.reserve(text.size() + 10 + family.size());
    key += text;
    key += QChar(0x1F);
    auto add = [&key](quint64 value, int units) {
        for (int i = 0; i < units; ++i)
            key += QChar(char16_t(value >> (16 * i)));
    };
    add(quint32(width), 2);
    add(std::bit_cast<quint64>(font.pointSizeF()), 4);
    add(quint32(font.weight()), 1);
    add(font.italic() ? 1 : 0, 1);
    add(quint32(alignment), 1);
    key += family;
    return key;
}

// Whether each paragraph of `text` (the text between its line separators) lays out alone as it
// does within the whole text: every character written left to right, no direction marks, and
// every paragraph in the Latin script (digits and signs taking it from the letters beside them),
// so that neither the direction nor the script of one paragraph depends on another's.
bool paragraphsStandAlone(QStringView text)
{
    bool latin = false; // the paragraph so far holds a Latin letter
    bool empty = true;  // nothing since the last line separator
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (c == QChar::LineSeparator) {
            if (!latin)
                return false;
            latin = false;
            empty = true;
            continue;
        }
        empty = false;
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI: return false;
        default: break;
        }
        const QChar::Script script = QChar::script(c);
        if (script == QChar::Script_Latin)
            latin = true;
        else if (script != QChar::Script_Common && script != QChar::Script_Inherited)
            return false;
    }
    // A text that ends with a line feed ends with an empty line, which shows nothing.
    return latin || empty;
}

} // namespace

void LaidOutTexts::Caption::draw(QPainter &p, const QPointF &topLeft) const
{
    for (const Piece &piece : m_pieces) {
        const QPointF at = topLeft + QPointF(0, piece.top);
        for (const QGlyphRun &run : piece.lines->runs())
            p.drawGlyphRun(at, run);
    }
}

int LaidOutTexts::Caption::lineCount() const
{
    int lines = 0;
    for (const Piece &piece : m_pieces)
        lines += piece.lines->lineCount();
    return lines;
}

LaidOutTexts::LaidOutTexts(int capacity) : m_captions(qMax(1, capacity)), m_paragraphs(qMax(1, capacity)) {}

const LaidOutTexts::Caption &LaidOutTexts::get(const QString &caption, int width, int height, const QFont &font,
                                               Qt::Alignment alignment)
{
    const QString key = keyOf(caption, width, font, alignment);
    if (const Caption *kept = m_captions.object(key); kept && kept->covers(height))
        return *kept;

    QString text = caption;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto *laid = new Caption;
    if (!paragraphsStandAlone(text)) {
        auto lines = std::make_shared<const LaidOutLines>(text, width, height, font, alignment);
        laid->m_pieces.append({lines, 0});
        laid->m_reach = lines->reach();
        laid->m_whole = lines->whole();
    } else {
        // Paragraph under paragraph, each up to and with its line separator, as far as the box.
        qreal top = 0;
        qsizetype start = 0;
        bool cut = false;
        while (start < text.size() && top < height) {
            qsizetype end = text.indexOf(QChar::LineSeparator, start);
            end = end < 0 ? text.size() : end + 1;
            auto lines = paragraph(QStringView(text).mid(start, end - start), width, height - top, font, alignment);
            laid->m_pieces.append({lines, top});
            top += lines->reach();
            if (!lines->whole()) {
                cut = true;
                break;
            }
            start = end;
        }
        laid->m_reach = top;
        laid->m_whole = !cut && start >= text.size();
    }
    m_captions.insert(key, laid);
    return *laid;
}

std::shared_ptr<const LaidOutLines> LaidOutTexts::paragraph(QStringView text, int width, qreal height,
                                                            const QFont &font, Qt::Alignment alignment)
{
    const QString key = keyOf(text, width, font, alignment);
    if (const auto *kept = m_paragraphs.object(key); kept && (*kept)->covers(height))
        return *kept;
    auto lines = std::make_shared<const LaidOutLines>(text, width, height, font, alignment);
    m_paragraphs.insert(key, new std::shared_ptr<const LaidOutLines>(lines));
    return lines;
}

bool LaidOutTexts::holds(const QString &caption, int width, const QFont &font, Qt::Alignment alignment) const
{
    return m_captions.contains(keyOf(caption, width, font, alignment));
}
