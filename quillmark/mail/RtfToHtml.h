#pragma once

#include <QString>

#include <functional>

// Rich text (RTF, as the letter templates hold it) to an HTML fragment for the body of an
// e-mail: no document, head or body element around it. Returns an empty text when the user
// abandoned the conversion.
//
// Options, found anywhere in the options text (case matters):
//   "+CR"   a CR LF after every "<br>" and every "</li>"; without it the HTML is one line;
//   "+F=n"  font size n is the default and is not written;
//   "-FF"   font faces are not applied (colours and sizes still are).
// Any other text in the options changes nothing.
QString ConvertRtfToHtml(const QString &rtfText, const QString &options);

// The warning shown when the user abandons a conversion.
extern const QString RtfConversionAbandonedText;

// Asked after every line of a conversion, once the waiting events have run: true abandons the
// conversion (the program answers whether the Escape key is held down). The default never
// abandons; an empty function restores it.
void SetRtfAbortCheck(std::function<bool()> check);

// Tells the user that the conversion was abandoned (the program shows a warning message box).
// The default writes the text to the log; an empty function restores it.
void SetRtfAbortNotice(std::function<void(const QString &)> notice);
