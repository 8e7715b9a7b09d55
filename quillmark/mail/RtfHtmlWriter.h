#pragma once

#include <QList>
#include <QString>

// The HTML half of the rich-text converter (modRTF2HTML). It keeps the tags that are open, the
// tags waiting to be opened, the character format the text should be in, and the output. At
// every run of ordinary text it writes the closing tags, paragraph breaks and opening tags that
// the format changes since the previous run call for, then the text itself. One writer serves one
// conversion; nothing of it outlives it.
//
// Tags are named by their closing text ("</b>"); "*" stands for every tag.
class RtfHtmlWriter
{
public:
    // The closing texts of the paragraph-level tags and of the font tag.
    static const QString AlignmentClose; // "</td></tr></table>"
    static const QString ListItemClose;  // "</li>"
    static const QString FontClose;      // "</font>"
    static const QString AllTags;        // "*"

    // The state of a tag on the stack.
    enum class TagState {
        Removed,         // counts as removed
        Queued,          // inline tag merged from the queue, not yet written
        QueuedParagraph, // paragraph-level tag merged from the queue, not yet written
        Open,            // inline tag written
        OpenParagraph,   // paragraph-level tag written
        ToClose,         // to be closed and removed
    };

    // lineBreak follows every "<br>" and every "</li>" written (CR LF or empty); a font size
    // equal to defaultSize is not written.
    RtfHtmlWriter(const QString &lineBreak, int defaultSize);

    QString LineBreak() const { return m_lineBreak; }
    int DefaultSize() const { return m_defaultSize; }

    // The character format. FontTag is the opening font tag the text should be in (empty for
    // none), AlignTag the opening text of the alignment last set, Colour "#RRGGBB" or empty,
    // SizeText the HTML font size (empty for none) and Size its number.
    QString FontTag;
    QString AlignTag;
    QString Face;
    QString Colour;
    QString SizeText;
    int Size = 0;

    // Tag stack and queue.
    bool IsTagOpen(const QString &tag, bool activeOnly) const;
    bool IsTagQueued(const QString &tag) const;
    void QueueTag(const QString &closing, const QString &opening);
    void QueueTagFirst(const QString &closing, const QString &opening);
    void UnqueueTag(const QString &tag);
    int SetQueuedOpening(const QString &tag, const QString &opening);
    void ClearQueueUpTo(const QString &tag);
    // Every entry of the tag (every entry for "*") whose state is not keepState is to be closed.
    void MarkTagsToClose(const QString &tag, TagState keepState = TagState::Removed);
    void MarkTagsOpen(const QString &tag);
    void RequeueInnerTags(const QString &tag);
    QString OpenFontTag() const;
    // Whether the outermost entry is this tag with an opening text.
    bool OutermostIs(const QString &tag) const;
    QString AllClosingTags() const;

    // Character format.
    void ResetCharFormat();
    void BuildFontTag();

    // Output.
    void WriteText(const QString &text);
    void EndParagraph();
    // A line break within the paragraph: "<br>" in front of the next text run.
    void BreakLine();
    void ResetParagraph(bool closeListItems);
    // The HTML written, with every tag still on the stack closed.
    QString Finish() const;

    // The opening text of an alignment table for "center" or "right".
    static QString AlignmentOpening(const QString &word);
    // The HTML for the character of a rich-text hex escape (the two characters after "\'"), or
    // rich text to read in its place when it begins with "<rtf>:"; empty when the character is
    // dropped.
    static QString HexToEntity(const QString &code);
    // What the reader puts back into its input for a hex escape: the character itself (the
    // writer turns it into its entity), "<rtf>:" and rich text, or nothing.
    static QString HexToText(const QString &code);
    // Text as HTML: "&", "<" and ">" escaped, and the Latin-1 characters that have a named
    // entity written as that entity.
    static QString HtmlText(const QString &text);

private:
    struct TagEntry
    {
        QString closing;
        QString opening;
        TagState state;
    };
    struct QueuedTag
    {
        QString closing;
        QString opening;
    };

    static bool IsParagraphTag(const QString &closing);
    int QueueIndex(const QString &tag) const;
    QString ClosingTagsBeforeText();
    void MergeQueuedTags();
    QString OpeningTagsAll();
    QString OpeningTagsUpTo(const QString &stop);
    static void MarkWritten(TagEntry &entry, QString &out);
    void CompactTagStack();

    QString m_lineBreak;
    int m_defaultSize;
    // Entry 0 is the innermost, the last entry the outermost.
    QList<TagEntry> m_stack;
    // Entry 0 was queued first.
    QList<QueuedTag> m_queue;
    QString m_body;
    QString m_pendingCloses;
    QString m_pendingBreaks;
    bool m_atParagraphStart = true;
    bool m_paragraphBreakPending = false;
};
