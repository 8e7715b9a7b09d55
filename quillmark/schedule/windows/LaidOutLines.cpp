#include "quillmark/schedule/windows/LaidOutLines.h"

#include <QTextLayout>
#include <QTextOption>

#include <cmath>

LaidOutLines::LaidOutLines(QStringView text, int width, qreal height, const QFont &font, Qt::Alignment alignment)
{
    QTextLayout layout(text.toString(), font);
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    // Line under line, each as tall as its font with the leading, as a laid-out text places them.
    qreal top = 0;
    layout.beginLayout();
    while (top < height) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            m_whole = true;
            break;
        }
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height();
        if (line.leading() < 0)
            top += std::ceil(line.leading());
        ++m_lines;
        // The line that takes the last character ends the text (after a final line separator
        // comes an empty line only).
        if (line.textStart() + line.textLength() >= text.size()) {
            m_whole = true;
            break;
        }
    }
    layout.endLayout();
    m_reach = top;
    m_runs = layout.glyphRuns();
}
