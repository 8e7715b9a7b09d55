#include "quillmark/core/Customers.h"

#include "platform/db/Connection.h"

std::optional<Contact> Customers::ContactOf(Connection &cn, const QVariant &id)
{
    const auto rs =
        cn.OpenRecordset(QStringLiteral("SELECT FirstName, LastName, Mobile FROM tblCustomers WHERE ID = ?"), {id});
    if (!rs || rs->Eof())
        return std::nullopt;
    return Contact{rs->text(QStringLiteral("FirstName")), rs->text(QStringLiteral("LastName")),
                   rs->text(QStringLiteral("Mobile"))};
}
