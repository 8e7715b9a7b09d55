#pragma once

#include <QString>
#include <QStringList>

struct FileError;

// Whole-file text input and output and folder listings for every window that keeps a text file
// in the program folder. The readers pass every error on to the caller (as VbError with the run
// time's file error number); the writer never raises and reports a failure only by setting the
// caller's text to "-1". Listings are name lists: entry 0 empty, the names at 1 to n.
class clsFile
{
public:
    QString ReadBinaryFileContents(const QString &filename);
    QString ReadTextFileContents(const QString &filename);
    // Writes `text` followed by CR LF, replacing the file or appending to it. On a failure the file
    // keeps its old content and the reason goes to `error` when given.
    void WriteTextFile(QString &text, const QString &filename, bool AppendMode, FileError *error = nullptr);
    QStringList GetDirectories(const QString &path, long Attributes, bool IncludePath);
    QStringList GetFiles(const QString &filespec, long Attributes);
};
