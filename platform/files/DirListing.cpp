#include "platform/files/DirListing.h"

#include "platform/files/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool hasWildcard(const QString &s)
{
    return s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?'));
}

QRegularExpression wildcardExpression(const QString &pattern)
{
    // "*.*" matches every name, also one without a dot, as on Windows.
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*"))
        return QRegularExpression(QStringLiteral("^.*$"), QRegularExpression::DotMatchesEverythingOption);
    QString rx;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            rx += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QLatin1Char('^') + rx + QLatin1Char('$'),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

bool wanted(const QFileInfo &info, quint32 attributes)
{
    if (info.fileName().startsWith(QLatin1Char('.')) && !(attributes & FileAttr::Hidden))
        return false;
    if (info.isDir())
        return attributes & FileAttr::Directory;
    return info.isFile();
}

QStringList sortedNames(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

QStringList listFolder(const QString &folder, const QString &pattern, quint32 attributes)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists())
        return {};
    const QRegularExpression rx = wildcardExpression(pattern.isEmpty() ? QStringLiteral("*") : pattern);
    QStringList names;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        if (wanted(info, attributes) && rx.match(info.fileName()).hasMatch())
            names << info.fileName();
    }
    return sortedNames(names);
}

} // namespace

bool MatchesWildcard(const QString &name, const QString &pattern)
{
    return wildcardExpression(pattern).match(name).hasMatch();
}

QStringList DirEntries(const QString &filespec, quint32 attributes)
{
    const QString path = ToNativeSeparators(filespec);
    if (path.endsWith(QLatin1Char('/')))
        return listFolder(ResolvePath(path), QString(), attributes);
    const QString last = FileNamePart(path);
    const QString folder = ResolvePath(FolderPart(path));
    if (hasWildcard(last))
        return listFolder(folder, last, attributes);
    // A plain name: that one entry, when it exists (found without regard to case).
    const QString resolved = ResolvePath(path);
    const QFileInfo info(resolved);
    if (!(info.exists() && wanted(info, attributes)))
        return {};
    return {info.fileName()};
}

QStringList SubFolders(const QString &folder, quint32 attributes)
{
    QStringList names;
    const QString resolved = ResolvePath(folder);
    for (const QString &name : listFolder(resolved, QString(), attributes | FileAttr::Directory)) {
        if (QFileInfo(JoinPath(resolved, name)).isDir())
            names << name;
    }
    return names;
}
