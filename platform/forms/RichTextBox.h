#pragma once

#include <QString>
#include <QTextEdit>

// SaveFile formats.
constexpr int rtfRTF = 0;
constexpr int rtfText = 1;

// The rich-text box (RichTextBox) over QTextEdit. Its rich text is read and written by
// RtfDocument, so what one box writes every other box, the letters and the mail converter read.
//
// Text gives the paragraphs joined by CR LF (as the rich-text box does); positions (SelStart,
// the line queries) count one character for every paragraph break.
class RichTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // The plain text; setting it replaces the content by plain paragraphs.
    QString Text() const;
    void setText(const QString &text);
    // The content as rich text; setting a text that is not rich text puts it in as plain text.
    QString TextRTF() const;
    void setTextRTF(const QString &rtf);

    // The selection: its start (from 0), its length, its text.
    int SelStart() const;
    void setSelStart(int start); // collapses the selection there
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString &text);
    // Bold and underline of the selection (of the insertion point when nothing is selected).
    bool SelBold() const;
    void setSelBold(bool on);
    bool SelUnderline() const;
    void setSelUnderline(bool on);
    // The colour of the selection, as a colour value (&H00BBGGRR&).
    std::uint32_t SelColor() const;
    void setSelColor(std::uint32_t color);

    // Writes the content to path as rich text (rtfRTF) or plain text (rtfText); false when the
    // file could not be written.
    bool SaveFile(const QString &path, int format = rtfRTF) const;
    // Reads the content from path; false when it could not be read.
    bool LoadFile(const QString &path, int format = rtfRTF);

    // The lines as the box shows them, wrapped at its width: how many there are, the line of a
    // character position, the position of the first character of a line (-1 beyond the last),
    // and the length of the line that holds a position.
    int LineCount();
    int LineFromChar(int position);
    int LineIndex(int line);
    int LineLength(int position);

private:
    struct LineSpan
    {
        int start = 0;
        int length = 0;
    };
    QList<LineSpan> lines();
};
