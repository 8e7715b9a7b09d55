#pragma once

#include "quillmark/mail/RtfHtmlWriter.h"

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

    // Blanks are removed at both ends, then CR and LF characters at either end until neither
    // end holds one.
    static QStringView TrimLineEnds(QStringView text);
    // Removes the group that encloses position (both braces included) from text and returns it;
    // the text begins or ends the group where no brace does. Every CR LF CR LF left in the
    // text then becomes one CR LF.
    static QString CutGroupAt(QString &text, qsizetype position);
    // The colours of a "\colortbl" group as "RRGGBB", colour 1 first.
    static QStringList ReadColourTable(const QString &group);
    // The font names of a "\fonttbl" group, font 0 first.
    static QStringList ReadFontTable(const QString &group);

    QStringList ColourTable;
    QStringList FontTable;
    bool HasListTable = false;
    bool FacesEnabled = true;
    int SkipDepth = 0;
    int SkipNextTokens = 0;

private:
    void Prepare(QString text);
    bool NextRtfLine();
    QString NextRtfToken();
    void PutInFrontOfLine(const QString &text);
    void HandleRtfToken(const QString &token);
    void HandleControlToken(const QString &word);
    void OpenTag(const QString &tag, const QString &opening);
    void CloseTag(const QString &tag, bool activeOnly);
    void OuterTag(const QString &tag, const QString &opening);
    void SetColour(int number);
    void SetAlignment(const QString &word);
    void StartListText();

    RtfHtmlWriter m_writer;
    // The remaining rich text is m_text from m_textPos on.
    QString m_text;
    qsizetype m_textPos = 0;
    // The current line is m_line from m_linePos on.
    QString m_line;
    qsizetype m_linePos = 0;
};
