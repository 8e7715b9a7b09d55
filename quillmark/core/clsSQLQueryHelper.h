#pragma once

#include "platform/db/SchemaEditor.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// Writes one imported record as a new row of a table: the importer passes the column names and
// the values as two parallel lists (from index 0) and calls INSERT once per record.
//
// Value rules: an empty value leaves its column out (the table's default applies); apostrophes
// are kept (values are bound, never pasted into the statement); a column whose name contains "DOB" (any case) gets the value as a date when it
// reads as one by the regional settings, else it is left out; a column whose name contains
// "Price" (any case) gets the value as an amount (a text that is none, "49,90" where "," groups
// digits included, raises VbError 13); a column named exactly "Title" gets the
// salutation code of a word ("mr", "dr (f)", "prof" ...; anything else 1) unless the value reads
// as a date; every other value is text. The table and the column names must be those of the
// database (they come from outside); values are always bound as parameters.
class clsSQLQueryHelper
{
public:
    // 0 when the row was inserted; -1 when nothing was written because the lists differ in length
    // (after the message "ColNames <> ColVals") or no connection could be made. Raises VbError when
    // no column is left, when the table or a column does not exist, and when the database refuses
    // the row (a value of the wrong kind for its column). WhereCriteria is not used. NewID, when
    // given, gets the ID of the inserted row.
    int INSERT(QStringList ColNames, QStringList ColVals, QString TableNames, QString WhereCriteria,
               qint64 *NewID = nullptr);
    // The same on a connection the caller holds open (and may hold a transaction on), for a whole
    // file of records: the table's columns are read once per helper and table, not per record.
    int INSERT(Connection &cn, QStringList ColNames, QStringList ColVals, QString TableNames, qint64 *NewID = nullptr);

    // Whether a row with the record's values (by the same rules) already exists in the table:
    // 1 when it does, 0 when not, -1 as INSERT. WhereCriteria, when not empty, is not used either.
    int Exists(QStringList ColNames, QStringList ColVals, QString TableNames, QString WhereCriteria);

    // The salutation code a Title value maps to (1 to 8).
    static int SalutationCode(const QString &value);

private:
    // The columns of a table of a file, as the first check read them.
    const QList<SchemaEditor::ColumnInfo> &columnsOf(Connection &cn, const QString &table);
    QString m_columnsTable; // the file's path and the table's name
    QList<SchemaEditor::ColumnInfo> m_columns;
};
