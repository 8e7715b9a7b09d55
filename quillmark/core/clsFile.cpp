#include "quillmark/core/clsFile.h"

#include "platform/files/DirListing.h"
#include "platform/files/TextFile.h"
#include "platform/vb/VbError.h"

namespace {

[[noreturn]] void raise(const FileError &error)
{
    throw VbError(error.number ? error.number : 75, error.description);
}

} // namespace

QString clsFile::ReadBinaryFileContents(const QString &filename)
{
    FileError error;
    const auto text = ReadTextFile(filename, &error);
    if (!text)
        raise(error);
    return *text;
}

QString clsFile::ReadTextFileContents(const QString &filename)
{
    FileError error;
    const auto text = ReadTextFile(filename, &error);
    if (!text)
        raise(error);
    return *text;
}

void clsFile::WriteTextFile(QString &text, const QString &filename, bool AppendMode, FileError *error)
{
    if (!::WriteTextFile(filename, text + QStringLiteral("\r\n"), AppendMode, error))
        text = QStringLiteral("-1");
}

QStringList clsFile::GetDirectories(const QString &path, long Attributes, bool IncludePath)
{
    QString p = path;
    if (!p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('/');
    QStringList names{QString()};
    for (const QString &name : SubFolders(p, quint32(Attributes) | FileAttr::Directory))
        names << (IncludePath ? p + name : name);
    return names;
}

QStringList clsFile::GetFiles(const QString &filespec, long Attributes)
{
    QStringList names{QString()};
    names << DirEntries(filespec, quint32(Attributes));
    return names;
}
