#pragma once

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <memory>

class QPainter;

// Lines of a text laid out in a width as QPainter::drawText lays text out in a rectangle with
// word wrap, one under the other from the top, as far as the first line that begins at or below
// `height` pixels (that line and the rest are not laid out).
class LaidOutLines
{
public:
    LaidOutLines(QStringView text, int width, qreal height, const QFont &font, Qt::Alignment alignment);

    // Whether the lines serve a height: they reach below it, or they are the whole text.
    bool covers(qreal height) const { return m_whole || m_reach >= height; }
    bool whole() const { return m_whole; }
    // Where the next line would begin: the height of the whole text once it is laid out whole.
    qreal reach() const { return m_reach; }
    int lineCount() const { return m_lines; }
    const QList<QGlyphRun> &runs() const { return m_runs; }

private:
    QList<QGlyphRun> m_runs;
    int m_lines = 0;
    qreal m_reach = 0;
    bool m_whole = false;
};

// A label's caption laid out in its box: words wrapped at the box's width, a line feed a new line
// and a carriage return a space. Only the lines that begin inside the box's height are laid out;
// the label's edge hides the rest. Made by LaidOutTexts, which lays each line feed's paragraph out
// once for every caption that holds it.
class LaidOutText
{
public:
    // Draws the lines with the painter's pen, the box's top left at `topLeft`.
    void draw(QPainter &p, const QPointF &topLeft) const;
    bool covers(int height) const { return m_whole || m_reach >= height; }
    int lineCount() const;

private:
    friend class LaidOutTexts;
    struct Piece
    {
        std::shared_ptr<const LaidOutLines> lines;
        qreal top;
    };
    QList<Piece> m_pieces;
    qreal m_reach = 0;
    bool m_whole = false;
};

// Laid-out captions, and the paragraphs they are made of, kept by least recent use: a paint lays
// out only the texts it has not met lately, and those that no paint has drawn for the longest time
// make room for new ones.
class LaidOutTexts
{
public:
    explicit LaidOutTexts(int capacity = 4000);

    // The caption laid out in a box of `width` x `height` pixels, laid out now unless it is kept
    // for that width, font and alignment and covers the height. Valid until the next call.
    const LaidOutText &get(const QString &caption, int width, int height, const QFont &font, Qt::Alignment alignment);
    // Whether the caption is kept for that width, font and alignment (it counts as no use).
    bool holds(const QString &caption, int width, const QFont &font, Qt::Alignment alignment) const;
    int size() const { return int(m_captions.size()); }

private:
    std::shared_ptr<const LaidOutLines> paragraph(QStringView text, int width, qreal height, const QFont &font,
                                                  Qt::Alignment alignment);

    QCache<QString, LaidOutText> m_captions;
    QCache<QString, std::shared_ptr<const LaidOutLines>> m_paragraphs;
};
