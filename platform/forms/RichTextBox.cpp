#include "platform/forms/RichTextBox.h"

#include "platform/files/FileWrite.h"
#include "platform/forms/VbColor.h"
#include "platform/richtext/RtfDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setTabChangesFocus(false);
}

QString RichTextBox::Text() const
{
    return RtfDocument::PlainTextOf(*document());
}

void RichTextBox::setText(const QString &text)
{
    RtfDocument::SetPlainText(*document(), text);
    moveCursor(QTextCursor::Start);
}

QString RichTextBox::TextRTF() const
{
    return RtfDocument::Write(*document());
}

void RichTextBox::setTextRTF(const QString &rtf)
{
    RtfDocument::Read(*document(), rtf);
    moveCursor(QTextCursor::Start);
}

int RichTextBox::SelStart() const
{
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(0, length), 0, document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const
{
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    t.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return t;
}

void RichTextBox::setSelText(const QString &text)
{
    QTextCursor c = textCursor();
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.insertText(t);
    setTextCursor(c);
}

namespace {

// The format that the whole selection shares for a property test, or the insertion point's.
template <class Test>
bool WholeSelection(const QTextCursor &cursor, Test test)
{
    if (!cursor.hasSelection())
        return test(cursor.charFormat());
    QTextCursor probe(cursor.document());
    for (int pos = cursor.selectionStart() + 1; pos <= cursor.selectionEnd(); ++pos) {
        probe.setPosition(pos);
        if (!test(probe.charFormat()))
            return false;
    }
    return true;
}

void MergeIntoSelection(QTextEdit &box, const QTextCharFormat &format)
{
    QTextCursor c = box.textCursor();
    c.mergeCharFormat(format);
    box.mergeCurrentCharFormat(format);
}

} // namespace

bool RichTextBox::SelBold() const
{
    return WholeSelection(textCursor(), [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::DemiBold; });
}

void RichTextBox::setSelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeIntoSelection(*this, f);
}

bool RichTextBox::SelUnderline() const
{
    return WholeSelection(textCursor(), [](const QTextCharFormat &f) { return f.fontUnderline(); });
}

void RichTextBox::setSelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    MergeIntoSelection(*this, f);
}

std::uint32_t RichTextBox::SelColor() const
{
    const QTextCharFormat f = textCursor().charFormat();
    if (f.foreground().style() == Qt::NoBrush)
        return ToVbColor(palette().color(QPalette::Text));
    return ToVbColor(f.foreground().color());
}

void RichTextBox::setSelColor(std::uint32_t color)
{
    QTextCharFormat f;
    f.setForeground(VbColor(color));
    MergeIntoSelection(*this, f);
}

bool RichTextBox::SaveFile(const QString &path, int format) const
{
    const QString content = format == rtfText ? Text() : TextRTF();
    // Rich text is pure ASCII; plain text goes out as UTF-8.
    return ReplaceFile(path, format == rtfText ? content.toUtf8() : content.toLatin1());
}

bool RichTextBox::LoadFile(const QString &path, int format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (format == rtfText)
        setText(QString::fromUtf8(bytes));
    else
        setTextRTF(QString::fromLatin1(bytes));
    return true;
}

QList<RichTextBox::LineSpan> RichTextBox::lines()
{
    // A box that was never shown has not laid its text out at its width yet.
    if (lineWrapMode() == QTextEdit::WidgetWidth)
        document()->setTextWidth(contentsRect().width());
    QList<LineSpan> spans;
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block); // lays the block out
        const QTextLayout *textLayout = block.layout();
        if (!textLayout || textLayout->lineCount() == 0) {
            spans.append({block.position(), block.length() - 1});
            continue;
        }
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            int length = line.textLength();
            if (i == textLayout->lineCount() - 1)
                length = std::min(length, block.length() - 1 - line.textStart());
            spans.append({block.position() + line.textStart(), std::max(0, length)});
        }
    }
    return spans;
}

int RichTextBox::LineCount()
{
    return int(lines().size());
}

int RichTextBox::LineFromChar(int position)
{
    const QList<LineSpan> spans = lines();
    int found = 0;
    for (int i = 0; i < spans.size(); ++i)
        if (spans.at(i).start <= position)
            found = i;
    return found;
}

int RichTextBox::LineIndex(int line)
{
    const QList<LineSpan> spans = lines();
    if (line < 0)
        line = LineFromChar(SelStart());
    return line < spans.size() ? spans.at(line).start : -1;
}

int RichTextBox::LineLength(int position)
{
    const QList<LineSpan> spans = lines();
    if (spans.isEmpty())
        return 0;
    return spans.at(LineFromChar(position)).length;
}
