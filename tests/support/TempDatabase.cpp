#include "TempDatabase.h"

#include "platform/files/FileNames.h"
#include "platform/files/ProgramFolder.h"

#include <QFile>

#include <sqlite3.h>

TempDatabase TempDatabase::Create(const QString &ddl, const QString &fileName)
{
    TempDatabase db;
    db.m_path = JoinPath(ProgramFolder(), fileName);
    QFile::remove(db.m_path);
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(db.m_path).constData(), &handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        db.m_error = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : "cannot create the file");
        sqlite3_close_v2(handle);
        return db;
    }
    // Writing the user version gives even a database without tables its header.
    const QByteArray script = "PRAGMA journal_mode=DELETE; PRAGMA user_version=1; PRAGMA user_version=0; "
        + ddl.toUtf8();
    char *message = nullptr;
    if (sqlite3_exec(handle, script.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        db.m_error = QString::fromUtf8(message ? message : "DDL failed");
        sqlite3_free(message);
    }
    sqlite3_close_v2(handle);
    return db;
}

QString TempDatabase::connectionString() const
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + m_path;
}
