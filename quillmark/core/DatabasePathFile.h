#pragma once

#include <QString>

// DBPath.txt in the program folder: one line, the full path of the database file, written as the
// path followed by CR LF.
namespace DatabasePathFile {

// The path a DBPath.txt text names: the whole text with every CR LF pair removed. A lone CR or LF
// stays, and nothing is trimmed; an empty text names an empty path.
QString PathIn(const QString &text);

} // namespace DatabasePathFile
