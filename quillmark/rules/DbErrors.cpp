#include "quillmark/rules/DbErrors.h"

#include "platform/db/Connection.h"
#include "platform/vb/VbError.h"

namespace DbErrors {

void Raise(const Connection &connection)
{
    Raise(connection.LastError());
}

QString WriteFailureMessage(const Connection &connection)
{
    const QString file = connection.FilePath().isEmpty() ? Connection::DataSourceOf(connection.ConnectionString())
                                                         : connection.FilePath();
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

void Raise(const QString &description)
{
    throw VbError(GenericFailure, description.isEmpty() ? QStringLiteral("Unspecified error") : description);
}

} // namespace DbErrors
