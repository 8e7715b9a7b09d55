#pragma once

#include <QString>
#include <QStringList>

// File attribute bits as the Windows listings take them. With 0 a listing finds normal files
// (read-only and archive files included); each added bit adds the entries that carry it. Here a
// name starting with "." counts as hidden; no entry is a system file or a volume label.
namespace FileAttr {
constexpr quint32 Normal = 0;
constexpr quint32 ReadOnly = 1;
constexpr quint32 Hidden = 2;
constexpr quint32 System = 4;
constexpr quint32 Volume = 8;
constexpr quint32 Directory = 16;
constexpr quint32 Archive = 32;
}

// Bare names of the entries matching `filespec`: a folder followed by "/" or "\" (every entry), or
// a path whose last component holds the wildcards "*" and "?" ("Backup/*.resources"), matched
// without regard to case ("*.*" matches every name). Folders are listed only with
// FileAttr::Directory, hidden entries only with FileAttr::Hidden; "." and ".." never. Sorted
// without regard to case, as Windows lists them. Empty when the folder is missing.
QStringList DirEntries(const QString &filespec, quint32 attributes = FileAttr::Normal);

// Names of the subfolders of `folder` ("." and ".." left out; hidden ones only with
// FileAttr::Hidden), sorted without regard to case.
QStringList SubFolders(const QString &folder, quint32 attributes = FileAttr::Normal);

// Whether `name` matches a Windows wildcard pattern without regard to case.
bool MatchesWildcard(const QString &name, const QString &pattern);
