#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QStringView>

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
