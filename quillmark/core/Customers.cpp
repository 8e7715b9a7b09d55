#include "quillmark/core/Customers.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "quillmark/core/IdArray.h"

#include <QStringList>

std::optional<Contact> Customers::ContactOf(Connection &cn, const QVariant &id)
{
    return Contact::Read(cn, "tblCustomers", id);
}

std::optional<QHash<qint64, Contact>> Customers::NamesOf(Connection &cn, const QList<qint64> &ids)
{
    auto r = cn.OpenReader(QStringLiteral("SELECT ID, FirstName, LastName, Mobile FROM tblCustomers "
                                          "WHERE ID IN (SELECT value FROM json_each(?))"),
                           {IdArray(ids)});
    if (!r)
        return std::nullopt;
    QHash<qint64, Contact> names;
    while (r->Next())
        names.insert(r->value(0).toLongLong(),
                     Contact{r->text(QStringLiteral("FirstName")), r->text(QStringLiteral("LastName")),
                             r->text(QStringLiteral("Mobile"))});
    if (r->Failed())
        return std::nullopt;
    return names;
}

bool Customers::SetSexFromTitle(Connection &cn, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return true;
    return cn.Execute(QStringLiteral("UPDATE tblCustomers SET Sex = CASE WHEN Title IN (2, 6, 8) THEN 'M' ELSE 'F' END "
                                     "WHERE ID IN (SELECT value FROM json_each(?)) AND (Sex IS NULL OR Sex = '')"),
                      {IdArray(ids)});
}
