#pragma once

#include <QString>
#include <QStringList>

// Whole-file text input and output and folder listings for every window that keeps a text file
// in the program folder. The readers pass every error on to the caller (as VbError with the run
// time's file error number); the writer never raises and reports a failure only by setting the
// caller's text to "-1". Listings are name lists: entry 0 empty, the names at 1 to n.
class clsFile
{
public:
    QString ReadBinaryFileContents(const QString &filename);
    QString ReadTextFileContents(const QString &filename);
    // Writes `text` followed by CR LF, replacing the file or appending to it.
    void WriteTextFile(QString &text, const QString &filename, bool AppendMode);
    QStringList GetDirectories(const QString &path, long Attributes, bool IncludePath);
    QStringList GetFiles(const QString &filespec, long Attributes);
};
