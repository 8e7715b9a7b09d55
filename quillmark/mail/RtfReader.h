#pragma once

#include "quillmark/mail/RtfHtmlWriter.h"

#include "platform/richtext/RtfByteDecoder.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// The reading half of the rich-text converter (modRTF2HTML): it prepares the rich text, reads
// its colour and font tables, splits the rest into lines and tokens, skips the destinations it
// does not render, and turns each formatting control word into operations of the writer.
// One reader serves one conversion.
class RtfReader
{
public:
    // Options as ConvertRtfToHtml takes them.
    explicit RtfReader(const QString &options);

    // The HTML fragment, or nothing when abortRequested, asked after every line once the
    // waiting events have run, abandoned the conversion.
    std::optional<QString> Convert(const QString &rtfText,
                                   const std::function<bool()> &abortRequested = {});

    // Blanks and CR and LF characters are removed at both ends until neither end holds one.
    static QStringView TrimLineEnds(QStringView text);
    // Removes the group that encloses position (both braces included) from text and returns it;
    // the text begins or ends the group where no brace does. A control word in front of the
    // group gets a blank, so it does not run on into the text behind. Every CR LF CR LF left in
    // the text then becomes one CR LF.
    static QString CutGroupAt(QString &text, qsizetype position);
    // The colours of a "\colortbl" group as "RRGGBB", colour 1 first.
    static QStringList ReadColourTable(const QString &group);
    // The font names of a "\fonttbl" group, font 0 first.
    static QStringList ReadFontTable(const QString &group);
    // The code pages of the fonts of a "\fonttbl" group that name one (\fcharset or \cpg), by
    // font number; 0 where the font's text is in the document's code page.
    static QHash<int, int> ReadFontCodePages(const QString &group);

    QStringList ColourTable;
    QStringList FontTable;
    bool HasListTable = false;
    bool FacesEnabled = true;
    int SkipDepth = 0;
    int SkipNextTokens = 0;

private:
    // What a group sets for the reading itself and its end restores: how many characters stand
    // in for a \uN character, and the font (its code page), -1 for the default font.
    struct Group
    {
        int fallbackCount = 1;
        int font = -1;
    };

    void Prepare(QString text);
    bool NextRtfLine();
    QString NextRtfToken();
    void PutInFrontOfLine(const QString &text);
    void HandleRtfToken(const QString &token);
    void HandleControlToken(const QString &word);
    void HandleHexEscape(const QString &token);
    void HandleUnicode(int number);
    int CurrentCodePage() const;
    void OpenTag(const QString &tag, const QString &opening);
    void CloseTag(const QString &tag, bool activeOnly);
    void OuterTag(const QString &tag, const QString &opening);
    void SetColour(int number);
    void SetAlignment(const QString &word);
    void StartListText();

    RtfHtmlWriter m_writer;
    QList<Group> m_groups{Group()};
    QHash<int, int> m_fontCodePages;
    int m_defaultFont = 0;
    int m_documentCodePage = RtfByteDecoder::DefaultCodePage;
    RtfByteDecoder m_bytes;
    // The remaining rich text is m_text from m_textPos on.
    QString m_text;
    qsizetype m_textPos = 0;
    // The current line is m_line from m_linePos on.
    QString m_line;
    qsizetype m_linePos = 0;
};
