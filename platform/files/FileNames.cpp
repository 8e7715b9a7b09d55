#include "platform/files/FileNames.h"

#include "platform/files/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The one entry of `folder` named `component` without regard to case; "" for none or several.
QString caseVariant(const QString &folder, const QString &component)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString found;
    for (const QString &entry : entries) {
        if (entry.compare(component, Qt::CaseInsensitive) != 0)
            continue;
        if (!found.isEmpty())
            return QString();
        found = entry;
    }
    return found;
}

QString joinRaw(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

QString ToNativeSeparators(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString JoinPath(const QString &folder, const QString &name)
{
    QString f = ToNativeSeparators(folder);
    QString n = ToNativeSeparators(name);
    if (f.isEmpty())
        return n;
    if (n.isEmpty())
        return f;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    while (n.startsWith(QLatin1Char('/')))
        n.remove(0, 1);
    return joinRaw(f, n);
}

QString ResolveFileName(const QString &folder, const QString &name)
{
    const QString n = ToNativeSeparators(name);
    QString current;
    QString rest;
    if (n.startsWith(QLatin1Char('/'))) {
        current = QStringLiteral("/");
        rest = n.mid(1);
    } else {
        current = ToNativeSeparators(folder);
        while (current.size() > 1 && current.endsWith(QLatin1Char('/')))
            current.chop(1);
        rest = n;
    }
    const QStringList components = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString &component = components[i];
        const QString exact = joinRaw(current, component);
        if (component == QLatin1String(".") || component == QLatin1String("..") || entryExists(exact)) {
            current = exact;
            continue;
        }
        const QString variant = caseVariant(current, component);
        if (variant.isEmpty()) {
            // Nothing matches: the rest stays as given (a file about to be made, or a missing one).
            for (qsizetype k = i; k < components.size(); ++k)
                current = joinRaw(current, components[k]);
            return current;
        }
        current = joinRaw(current, variant);
    }
    return current;
}

QString ResolvePath(const QString &path)
{
    return ResolveFileName(QString(), path);
}

QString ProgramFile(const QString &name)
{
    return ResolveFileName(ProgramFolder(), name);
}

QString FileNamePart(const QString &path)
{
    const QString p = ToNativeSeparators(path);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FolderPart(const QString &path)
{
    const QString p = ToNativeSeparators(path);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QStringLiteral("/");
    return p.left(slash);
}

bool FileExists(const QString &path)
{
    return QFileInfo(ResolvePath(path)).isFile();
}

bool FolderExists(const QString &path)
{
    return QFileInfo(ResolvePath(path)).isDir();
}
