#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;

// Binding and reading of values, shared by the connection, its readers and the schema editor.
namespace sqlvalues {

// Binds `value` to parameter `index` (1-based). False with `error` set for a kind that has no
// column form.
bool Bind(sqlite3_stmt *statement, int index, const QVariant &value, QString *error);

// Binds params[offset ...] to every parameter of the statement; `offset` moves past the used ones.
bool BindAll(sqlite3_stmt *statement, const QVariantList &params, qsizetype &offset, QString *error);

// The value of column `index` of the current row.
QVariant Column(sqlite3_stmt *statement, int index);

} // namespace sqlvalues
