#include "quillmark/rules/DbErrors.h"

#include "platform/db/Connection.h"
#include "platform/files/FileError.h"
#include "platform/vb/VbError.h"

#include <QDir>

#include <sqlite3.h>

#include <cerrno>

namespace {

QString databaseFileOf(const Connection &connection)
{
    return connection.FilePath().isEmpty() ? Connection::DataSourceOf(connection.ConnectionString())
                                           : connection.FilePath();
}

} // namespace

namespace DbErrors {

void Raise(const Connection &connection)
{
    Raise(connection.LastError());
}

QString WriteFailureMessage(const Connection &connection)
{
    const QString file = databaseFileOf(connection);
    switch (connection.LastFailure()) {
    case Connection::Failure::ReadOnly:
        return QStringLiteral("The change could not be saved because the database file \"%1\" is read-only, or you "
                              "may not write to it or to its folder. Please ask your administrator for write "
                              "access, then try again.")
            .arg(file);
    case Connection::Failure::DiskFull:
        return QStringLiteral("The change could not be saved because the disk that holds the database file \"%1\" "
                              "is full. Please make room on it, then try again.")
            .arg(file);
    default:
        return QString();
    }
}

QString FileFailureText(const Connection &connection)
{
    int fallback = 0;
    switch (connection.LastErrorCode() & 0xFF) {
    case SQLITE_FULL: fallback = ENOSPC; break;
    case SQLITE_READONLY: fallback = EROFS; break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: fallback = EIO; break;
    default: return QString();
    }
    const int system = connection.handle() ? sqlite3_system_errno(connection.handle()) : 0;
    const QString file = databaseFileOf(connection);
    return FileError::fromErrno(system ? system : fallback, file, false)
        .message(QStringLiteral("The database ") + QDir::toNativeSeparators(file));
}

void Raise(const QString &description)
{
    throw VbError(GenericFailure, description.isEmpty() ? QStringLiteral("Unspecified error") : description);
}

} // namespace DbErrors
