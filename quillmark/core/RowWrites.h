#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class Connection;

// Writing a row from a map of column names to values, every value bound. The column names are the
// program's own (never typed by a user); they are quoted as identifiers.

// "a = ?, b = ?" for the map's columns, in the map's order; their values are appended to values.
QString RowAssignments(const QVariantMap &columns, QVariantList &values);
// Inserts one row of the table with the map's columns; false when the database refused it.
bool InsertRow(Connection &cn, const QString &table, const QVariantMap &columns);
