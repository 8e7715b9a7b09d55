#include "quillmark/core/AppointmentKeys.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"

#include <QStringList>

qint64 ReserveSharedAppID(Connection &connection)
{
    Transaction transaction(connection);
    if (!transaction.Active())
        return 0;

    SchemaEditor editor(connection);
    QStringList parts;
    for (const char *table : {"tblAppTimes", "tblCancellations", "tblSMSDeliveries", "tblAppSales", "tblSales"}) {
        const QString name = QString::fromLatin1(table);
        if (editor.HasTable(name))
            parts << QStringLiteral("SELECT Max(SharedAppID) AS m FROM %1").arg(SchemaEditor::QuoteIdentifier(name));
    }
    if (parts.isEmpty())
        return 0;
    const QVariant largest = connection.ScalarValue(
        QStringLiteral("SELECT Max(m) FROM (%1)").arg(parts.join(QStringLiteral(" UNION ALL "))));
    if (!connection.LastError().isEmpty())
        return 0;
    const qint64 id = largest.isNull() ? 1 : qMax<qint64>(largest.toLongLong() + 1, 1);
    if (!connection.Execute(QStringLiteral("INSERT INTO tblAppTimes (SharedAppID) VALUES (?)"), {id}))
        return 0;
    if (!transaction.Commit())
        return 0;
    return id;
}

bool DeleteAppointmentRows(Connection &connection, qint64 sharedAppID)
{
    Transaction transaction(connection);
    if (!transaction.Active())
        return false;
    SchemaEditor editor(connection);
    for (const char *table : {"tblAppTimes", "tblAppCustomers", "tblAppResources", "tblAppType", "tblAppTasks",
                              "tblAttachments"}) {
        const QString name = QString::fromLatin1(table);
        if (!editor.HasTable(name))
            continue;
        if (!connection.Execute(QStringLiteral("DELETE FROM %1 WHERE SharedAppID = ?").arg(SchemaEditor::QuoteIdentifier(name)),
                                {sharedAppID}))
            return false;
    }
    return transaction.Commit();
}
