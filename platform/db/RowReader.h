#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3_stmt;
class Connection;

// Forward-only reading of a query's rows, one at a time, for reads too big to buffer. Made by
// Connection::OpenReader; it must not outlive its connection.
//     auto r = conn.OpenReader("SELECT ID, Name FROM tblX WHERE A = ?", {a});
//     while (r && r->Next()) use(r->value(0), r->value("Name"));
class RowReader
{
public:
    RowReader(Connection &connection, sqlite3_stmt *statement);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Steps to the next row; false at the end or on an error (Failed() tells which).
    bool Next();
    bool Failed() const { return m_failed; }

    int FieldCount() const;
    QString FieldName(int index) const;
    int FieldIndex(const QString &name) const; // without regard to case; -1 when missing
    QVariant value(int index) const;
    QVariant value(const QString &name) const;
    QString text(const QString &name) const; // "" for NULL

    // A column of the current row without making a QVariant, for reads of very many rows: whether
    // it is NULL, its whole number, and its value as UTF-8 text (valid until the next step; empty
    // for NULL).
    bool isNull(int index) const;
    qint64 integer(int index) const;
    QByteArrayView bytes(int index) const;

private:
    Connection &m_connection;
    sqlite3_stmt *m_statement;
    QStringList m_names;
    bool m_failed = false;
    bool m_done = false;
};
