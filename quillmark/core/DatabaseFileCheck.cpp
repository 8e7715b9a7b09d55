#include "quillmark/core/DatabaseFileCheck.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/registry/Settings.h"
#include "quillmark/core/Schema.h"

#include <QDir>
#include <QSet>

namespace {

// How to go on: the program cannot repair the file, the user puts a backup in its place.
QString restoreAdvice()
{
    return QStringLiteral("To restore a backup, end the program on every PC that shares this file, copy your "
                          "latest backup of the database over it (the BackUp folder in the program folder holds the "
                          "automatic backups) or write the path of the backup into the file DBPath.txt in the "
                          "program folder, then start the program again.");
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

bool IsQuillmarkDatabase(Connection &connection)
{
    QSet<QString> present;
    auto rows = connection.OpenReader(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (rows && rows->Next())
        present.insert(rows->value(0).toString().toLower());
    if (!rows || rows->Failed())
        return false;
    // The template's tables that no upgrade step creates, apart from the two the program only
    // names and never reads or writes.
    for (const Schema::Table &table : Schema::tables()) {
        if (table.addedBy != Schema::Base)
            continue;
        if (table.name.compare(QLatin1String("tblMailMerge"), Qt::CaseInsensitive) == 0
            || table.name.compare(QLatin1String("tblPermissions"), Qt::CaseInsensitive) == 0)
            continue;
        if (!present.contains(table.name.toLower()))
            return false;
    }
    return true;
}

QString DamagedDatabaseMessage(const QString &path)
{
    return QStringLiteral("The database file \"%1\" is damaged or is not a database, so the program cannot open it.")
               .arg(shown(path))
           + QStringLiteral("\r\n\r\n") + restoreAdvice();
}

QString ForeignDatabaseMessage(const QString &path)
{
    return QStringLiteral("The file \"%1\" is a database, but not a Quillmark database: it lacks the program's "
                          "tables. The program has not changed it.")
               .arg(shown(path))
           + QStringLiteral("\r\n\r\n") + restoreAdvice();
}

QString DatabaseUpdateMessage()
{
    const QString site = GetSetting(QStringLiteral("Tovani"), QStringLiteral("MakerWebSite"), QStringLiteral("0"),
                                    QStringLiteral("www.quillmark.com"));
    const QString forum = GetSetting(QStringLiteral("Tovani"), QStringLiteral("MakerForum"), QStringLiteral("0"),
                                     QStringLiteral("www.quillmark.com/forum"));
    return QStringLiteral("Please contact Quillmark") + QStringLiteral(" (") + site + QStringLiteral(" or ") + forum
           + QStringLiteral(")") + QStringLiteral(" to update your database.");
}
