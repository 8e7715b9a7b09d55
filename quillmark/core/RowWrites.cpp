#include "quillmark/core/RowWrites.h"

#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"

#include <QStringList>

QString RowAssignments(const QVariantMap &columns, QVariantList &values)
{
    QStringList parts;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        parts << SchemaEditor::QuoteIdentifier(it.key()) + QStringLiteral(" = ?");
        values << it.value();
    }
    return parts.join(QStringLiteral(", "));
}

bool InsertRow(Connection &cn, const QString &table, const QVariantMap &columns)
{
    QStringList names, marks;
    QVariantList values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << SchemaEditor::QuoteIdentifier(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    return cn.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
}
