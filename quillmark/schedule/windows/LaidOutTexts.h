#pragma once

#include "quillmark/schedule/windows/LaidOutLines.h"

#include <QCache>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <memory>

class QPainter;

// Laid-out captions, and the paragraphs they are made of, kept by least recent use: a paint lays
// out only the texts it has not met lately, and those that no paint has drawn for the longest time
// make room for new ones.
class LaidOutTexts
{
public:
    // A label's caption laid out in its box: words wrapped at the box's width, a line feed a new
    // line and a carriage return a space. Only the lines that begin inside the box's height are
    // laid out; the label's edge hides the rest. Each line feed's paragraph is laid out once for
    // every caption that holds it.
    class Caption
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

    explicit LaidOutTexts(int capacity = 4000);

    // The caption laid out in a box of `width` x `height` pixels, laid out now unless it is kept
    // for that width, font and alignment and covers the height. Valid until the next call.
    const Caption &get(const QString &caption, int width, int height, const QFont &font, Qt::Alignment alignment);
    // Whether the caption is kept for that width, font and alignment (it counts as no use).
    bool holds(const QString &caption, int width, const QFont &font, Qt::Alignment alignment) const;
    int size() const { return int(m_captions.size()); }

private:
    std::shared_ptr<const LaidOutLines> paragraph(QStringView text, int width, qreal height, const QFont &font,
                                                  Qt::Alignment alignment);

    QCache<QString, Caption> m_captions;
    QCache<QString, std::shared_ptr<const LaidOutLines>> m_paragraphs;
};
