#pragma once

#include <QString>

// The report engine's own temporary files: plain files of the program folder named
// "~RPT" ... ".TMP". Nothing else of the program folder is ever taken for one of them.
namespace ReportTempFiles {

// A new, empty temporary file of the engine in `folder` (its full path; "" when none could be made).
QString Create(const QString &folder);
// True for a file name the engine gives its temporary files (compared without regard to case).
bool IsOwnName(const QString &fileName);
// Deletes the engine's temporary files directly in `folder` (not in subfolders, not hidden
// files); a file that cannot be deleted stays, and the rest are still tried.
void DeleteAll(const QString &folder);

} // namespace ReportTempFiles
