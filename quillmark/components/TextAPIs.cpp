#include "quillmark/components/TextAPIs.h"

#include "platform/forms/RichTextBox.h"

#include <QTextDocument>

int GetTextLineCount(RichTextBox &box)
{
    return box.LineCount();
}

QString GetTextLine(RichTextBox &box, int line)
{
    if (line < 0)
        line = 0;
    const int count = GetTextLineCount(box);
    if (line > count - 1)
        line = count - 1;
    const int start = box.LineIndex(line);
    if (start < 0)
        return QString();
    // Positions count one character per paragraph break, as the document's own text does; the
    // line's characters alone, so a wrapped line does not take the next one's first character.
    const QString text = box.document()->toPlainText();
    QString out = text.mid(start, box.LineLength(start));
    while (!out.isEmpty() && (out.back() == QLatin1Char(' ') || out.back() == QLatin1Char('\n')))
        out.chop(1);
    while (!out.isEmpty() && out.front() == QLatin1Char(' '))
        out.remove(0, 1);
    return out;
}
