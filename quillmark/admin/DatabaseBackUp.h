#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

struct FileError;

// The copies of the database in the BackUp folder of the program folder, and putting one of
// them (or any database file) back as the database the program uses. Every copy goes through
// SQLite's backup API into a temporary file that is renamed into place, so a copy of a database
// that others are writing is a consistent database and a failed copy leaves nothing half written.
namespace DatabaseBackUp {

// The BackUp folder of the program folder (its name resolved without regard to case).
QString Folder();
// The name of each file of the folder that ends in ".resources" (any case), without that ending,
// in the order the folder lists them.
QStringList Entries();
// The file of a list entry: the entry followed by ".resources" (unless it already ends with it)
// in the folder.
QString EntryFile(const QString &entry);
// The name a new backup is offered under: the day without a leading zero, the month's short
// name in the user's language and the year, joined by "-" ("5-Jan-2008").
QString DefaultName(const QDate &day);
// The file name an entry or a name stands for: the name followed by ".resources", unless it
// already ends with it (any case).
QString FileNameOf(const QString &name);
// The name a typed backup or collation name stands for: the typed text without its trailing
// blanks and dots, which no file name of the folder keeps apart ("Jan " and "Jan." are "Jan");
// leading blanks and the dots inside stay ("backup 1.5"). A name of blanks and dots alone (".",
// "..") gives "", an empty name.
QString TypedName(const QString &typed);
// Whether the folder holds the file the name stands for, without regard to case.
bool Exists(const QString &name);
// Whether a new file of the folder (a backup, a collated database) may take `name` followed by
// ".resources": the name does not exist and does not end in ".resources" itself. Such a name
// would be listed under an entry that stands for another file: "Jan.resources.resources" is the
// entry "Jan.resources", and that entry's file is the one of "Jan".
bool IsFreeName(const QString &name);

// Copies the database file `databasePath` into the folder as `name` + ".resources", replacing a
// file of that name. False with the reason in `error` when the copy failed, the name holds a
// folder separator (it would lead out of the folder) or ends in ".resources" (see IsFreeName);
// when the folder or the disk refused the copy, `fileError` says so (a folder that may not be
// written, a full disk).
bool Copy(const QString &databasePath, const QString &name, QString *error, FileError *fileError = nullptr);
// Removes an entry's file; false when it could not be removed.
bool Remove(const QString &entry);

// The file the program uses after a restore: Db.resources in the program folder (an existing
// file of that name in another letter case is the one replaced).
QString RestoredDatabasePath();
// Makes a copy of the database file `sourcePath` the program's database: the program's own
// connections are closed, the file is copied to RestoredDatabasePath(), and only when the copy is
// in place is DBPath.txt rewritten to name it (one line ended by CR LF) and are gstrDBPath and
// gstrConnString set to it. On a failure DBPath.txt and the variables are left as they were, and
// `error` says why; when the folder or the disk refused the copy, `fileError` says so.
bool Restore(const QString &sourcePath, QString *error, FileError *fileError = nullptr);

} // namespace DatabaseBackUp
