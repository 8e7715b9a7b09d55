#pragma once

#include <QString>
#include <QStringList>

// Joining filled letters (each the whole rich text of one letter, as the rich-text box gives it)
// into one text. Each letter keeps its own header inside the one outer group.
namespace MailMerge {

// A letter without its opening brace and without the closing brace that ends it (and what
// follows that brace).
QString Body(const QString &letterRtf);

// The document for the word processor: "{", the letters with " \page " between them (none after
// the last), " \par }".
QString Document(const QStringList &letters);

// The merged text: "{", each letter followed by "**_**", "}".
QString MergedText(const QStringList &letters);

} // namespace MailMerge
