#include "quillmark/rules/DbErrors.h"

#include "platform/db/Connection.h"
#include "platform/vb/VbError.h"

namespace DbErrors {

void Raise(const Connection &connection)
{
    Raise(connection.LastError());
}

void Raise(const QString &description)
{
    throw VbError(GenericFailure, description.isEmpty() ? QStringLiteral("Unspecified error") : description);
}

} // namespace DbErrors
