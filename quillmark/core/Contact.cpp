#include "quillmark/core/Contact.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"

std::optional<Contact> Contact::Read(Connection &cn, const char *table, const QVariant &id)
{
    const QString name = SchemaEditor::QuoteIdentifier(QString::fromLatin1(table));
    const auto rs =
        cn.OpenRecordset(QStringLiteral("SELECT FirstName, LastName, Mobile FROM %1 WHERE ID = ?").arg(name), {id});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Contact{rs->text(QStringLiteral("FirstName")), rs->text(QStringLiteral("LastName")),
                   rs->text(QStringLiteral("Mobile"))};
}
