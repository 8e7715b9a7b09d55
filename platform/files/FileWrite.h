#pragma once

#include "platform/files/FileError.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Every file the program writes is written here. A write that replaces a file goes to a new file
// beside it, "<name>.part-<process>-<n>"; every write and the flush to the disk are checked before
// the new file is renamed over the old one, so a failed write (a full disk, a folder that may not
// be written, an I/O error) returns false with its reason and leaves the old file as it was. Names
// are taken exactly as given (callers resolve them without regard to case first).

// Replaces the file `path` with `bytes`, or makes it. A symbolic link is followed, so the file it
// names is replaced; the old file's permissions are kept. An existing file that may not be
// written is refused, as on Windows.
bool ReplaceFile(const QString &path, const QByteArray &bytes, FileError *error = nullptr);

// Replaces or makes the file `path` as ReplaceFile does, readable and writable by its owner alone
// (0600) whatever mode an old file had, for what other users of the machine must not read.
bool ReplacePrivateFile(const QString &path, const QByteArray &bytes, FileError *error = nullptr);

// Adds `bytes` at the end of `path`, making the file when missing. On a failure the file is cut
// back to the length it had, so it holds its old content whole.
bool AppendToFile(const QString &path, const QByteArray &bytes, FileError *error = nullptr);

// Copies the file `from` to `to` the same way, with the permissions of `from` (an executable stays
// one). With `replace` false an existing `to` is never touched and the copy fails.
bool CopyFile(const QString &from, const QString &to, bool replace, FileError *error = nullptr);

// Makes the file `path`, which must not exist yet, with `bytes`, each write and the flush checked.
// Nothing is left behind on a failure.
bool WriteNewFile(const QString &path, const QByteArray &bytes, FileError *error = nullptr);

// Flushes the finished file `part` to the disk and renames it to `target`. With `replace` a file
// of that name is replaced; without, an existing `target` is never touched and the rename fails.
// `part` is removed on a failure.
bool PutFileInPlace(const QString &part, const QString &target, bool replace, FileError *error = nullptr);

// Makes the folder with the ones above it that are missing, each with `mode` (less the umask);
// false with the reason (the folder that refused it) when one cannot be made. Folders that exist
// keep their mode.
bool MakeFolder(const QString &path, FileError *error = nullptr, int mode = 0777);

// Why the file `path` cannot be opened for writing, found by trying (a file made by the try is
// removed again); number 0 when it can be.
FileError WriteFailureOf(const QString &path);

// A free name beside `target` for a file that is being made: "<target>.part-<process>-<n>". What
// is left of such files of `target` by processes that no longer run is removed first.
QString PartFileName(const QString &target);

// Removes what writes into `folder` that were cut short (the program stopped in the middle) left
// behind: the files "<name>.part-<process>-<n>", with the database journal and the writers' lock
// file beside them ("-journal", ".lock"), of processes that no longer run, for every name
// `isTarget` accepts.
void RemoveUnfinishedParts(const QString &folder, const std::function<bool(const QString &name)> &isTarget);
