#include "quillmark/admin/DatabaseBackUp.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "platform/files/DirListing.h"
#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/TextFile.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbDate.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsADOfuncts.h"

#include <QFile>

namespace {

const QString kEnding = QStringLiteral(".resources");

bool endsWithEnding(const QString &name)
{
    return name.endsWith(kEnding, Qt::CaseInsensitive);
}

} // namespace

namespace DatabaseBackUp {

QString Folder()
{
    return ProgramFile(QStringLiteral("BackUp"));
}

QStringList Entries()
{
    QStringList entries;
    for (const QString &name : DirEntries(JoinPath(Folder(), QStringLiteral("*.resources")))) {
        if (endsWithEnding(name))
            entries << name.left(name.size() - kEnding.size());
    }
    return entries;
}

QString FileNameOf(const QString &name)
{
    return endsWithEnding(name) ? name : name + kEnding;
}

QString EntryFile(const QString &entry)
{
    return ResolveFileName(Folder(), FileNameOf(entry));
}

QString DefaultName(const QDate &day)
{
    return Format(VbDate::fromDate(day), QStringLiteral("d-mmm-yyyy"));
}

QString TypedName(const QString &typed)
{
    qsizetype end = typed.size();
    while (end > 0 && (typed.at(end - 1) == QLatin1Char(' ') || typed.at(end - 1) == QLatin1Char('.')))
        --end;
    return typed.left(end);
}

bool Exists(const QString &name)
{
    return FileExists(JoinPath(Folder(), FileNameOf(name)));
}

bool IsFreeName(const QString &name)
{
    return !endsWithEnding(name) && !Exists(name);
}

bool Copy(const QString &databasePath, const QString &name, QString *error, FileError *fileError)
{
    // The name is a file name in the folder, never a path that leads out of it.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String("..")) {
        if (error)
            *error = QStringLiteral("a back up name cannot hold \"/\" or \"\\\"");
        return false;
    }
    if (endsWithEnding(name)) {
        if (error)
            *error = QStringLiteral("a back up name cannot end in \".resources\"");
        return false;
    }
    return SchemaEditor::BackupTo(databasePath, JoinPath(Folder(), name + kEnding), error, fileError);
}

bool Remove(const QString &entry)
{
    const QString file = EntryFile(entry);
    return FileExists(file) && QFile::remove(file);
}

QString RestoredDatabasePath()
{
    return ProgramFile(QStringLiteral("Db.resources"));
}

bool Restore(const QString &sourcePath, QString *error, FileError *fileError)
{
    clsADOfuncts::CloseConnections();
    const QString target = RestoredDatabasePath();
    if (!SchemaEditor::BackupTo(sourcePath, target, error, fileError))
        return false;
    FileError failure;
    if (!WriteTextFile(ProgramFile(QStringLiteral("DBPath.txt")), target + QStringLiteral("\r\n"), false, &failure)) {
        if (error)
            *error = failure.message(QStringLiteral("DBPath.txt"));
        return false;
    }
    gstrDBPath = target;
    gstrConnString = Connection::ConnectionStringFor(target);
    return true;
}

} // namespace DatabaseBackUp
