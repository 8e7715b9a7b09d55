#include "quillmark/core/Customers.h"

#include "platform/db/Connection.h"

#include <QStringList>

std::optional<Contact> Customers::ContactOf(Connection &cn, const QVariant &id)
{
    return Contact::Read(cn, "tblCustomers", id);
}

bool Customers::SetSexFromTitle(Connection &cn, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return true;
    QStringList list;
    for (qint64 id : ids)
        list << QString::number(id);
    return cn.Execute(QStringLiteral("UPDATE tblCustomers SET Sex = CASE WHEN Title IN (2, 6, 8) THEN 'M' ELSE 'F' END "
                                     "WHERE ID IN (SELECT value FROM json_each(?)) AND (Sex IS NULL OR Sex = '')"),
                      {QStringLiteral("[") + list.join(QLatin1Char(',')) + QStringLiteral("]")});
}
