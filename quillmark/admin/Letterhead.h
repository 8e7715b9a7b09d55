#pragma once

#include <QString>

// The invoice letterhead, Co.txt in the program folder: either lines of text (CR LF after each,
// the last included) or "**_**" followed at once by the full path of a picture, then CR LF. A
// file whose first five characters are "**_**" is a picture letterhead; anything else is text.
namespace Letterhead {

inline const QString PictureMark = QStringLiteral("**_**");

// Co.txt in the program folder (its name resolved without regard to case).
QString FilePath();
bool IsPictureForm(const QString &content);
// The picture path of a picture letterhead: every CR LF removed, from the sixth character on.
QString PicturePathOf(const QString &content);
// The text of a text letterhead as it is edited: without its final CR LF, lines joined by "\n".
QString TextOf(const QString &content);
// What a save writes before its final CR LF: the edited text with CR LF between its lines, or
// the mark followed by the picture path.
QString TextContent(const QString &editedText);
QString PictureContent(const QString &picturePath);

} // namespace Letterhead
