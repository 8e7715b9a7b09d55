#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Ids as one JSON array, bound to a single parameter and read back in SQL with
// "IN (SELECT value FROM json_each(?))": a list of any length in one statement.
inline QString IdArray(const QList<qint64> &ids)
{
    QStringList list;
    list.reserve(ids.size());
    for (qint64 id : ids)
        list << QString::number(id);
    return QStringLiteral("[") + list.join(QLatin1Char(',')) + QStringLiteral("]");
}
