#pragma once

#include <QString>

class QTextDocument;

// Rich text (RTF) read into and written from a QTextDocument, for what the program keeps as rich
// text: letters, notes, the details pane, exported documents. The subset is plain paragraphs
// (\par, \line, \tab), bold, italic and underline, colours from the colour table, fonts from
// the font table, font sizes, alignment, and the escapes (\\ \{ \} \'hh \uN). A \'hh byte is
// read in the code page of its font's character set, else the document's (\ansicpg); table
// cells end with a tab and rows with a paragraph end. Every other destination ({\*...},
// pictures with their binary data, headers and footers, style sheets, document information) is
// skipped, and so is hidden text (\v, which the box does not show) and whatever follows the
// closing brace of the document's outermost group. Line ends in the rich text are no text; every
// other character, a blank that starts a line among them, is.
//
// Written rich text uses CR LF line ends, one line per paragraph ("...\par" CR LF), and is pure
// ASCII (characters beyond it as \'hh in Windows-1252, else \uN?), as RichEdit writes it.
class RtfDocument
{
public:
    // Replaces the content of doc by the rich text. A text that does not begin with "{\rtf" is
    // taken as plain text (lines at CR LF, CR or LF).
    static void Read(QTextDocument &doc, const QString &rtf);
    // The rich text of doc.
    static QString Write(const QTextDocument &doc);

    // The plain text of a rich text: paragraphs joined by CR LF.
    static QString PlainText(const QString &rtf);
    // A rich text holding text as plain paragraphs (one per line of the text).
    static QString FromPlainText(const QString &text);
    // The plain text of a document: paragraphs (and line breaks) joined by CR LF.
    static QString PlainTextOf(const QTextDocument &doc);
    // Replaces the content of doc by plain text, one paragraph per line (CR LF, CR or LF).
    static void SetPlainText(QTextDocument &doc, const QString &text);
};
