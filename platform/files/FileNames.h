#pragma once

#include <QString>

// Windows finds files without regard to case, and the program relies on it ("Db.resources" for
// db.resources, "Skins/Blue/Activate0.gif" for skins/blue/activate0.gif). These helpers resolve
// names the same way on a case-sensitive file system.

// The path of `name` inside `folder`: for each component of `name` the exact entry first, else the
// one entry whose name matches without regard to case; a component that does not resolve (none or
// several matches) and everything after it are kept as given. `name` may use "\" or "/"; an
// absolute `name` is resolved from the root and `folder` is ignored.
QString ResolveFileName(const QString &folder, const QString &name);

// A full or relative path resolved component by component as ResolveFileName does.
QString ResolvePath(const QString &path);

// ResolveFileName(ProgramFolder(), name).
QString ProgramFile(const QString &name);

// A path with every Windows-style "\" turned into "/" (paths read from files and settings).
QString ToNativeSeparators(const QString &path);

// `folder` and `name` joined with exactly one "/" (separators of both normalised first).
QString JoinPath(const QString &folder, const QString &name);

// The last component of a path ("a/b/c.txt" gives "c.txt"), and the folder before it ("a/b").
QString FileNamePart(const QString &path);
QString FolderPart(const QString &path);

// Whether a file (not a folder) or a folder exists, names resolved without regard to case.
bool FileExists(const QString &path);
bool FolderExists(const QString &path);
