#pragma once

#include <QString>

// A small database for a test: an SQLite file in the test's program folder (replacing any file of
// that name), made with the given DDL, ready to be opened through its connection string.
//     auto db = TempDatabase::Create("CREATE TABLE tblX (ID INTEGER PRIMARY KEY, Name TEXT);");
//     Connection c; ASSERT_TRUE(c.Open(db.connectionString()));
class TempDatabase
{
public:
    // `ddl` may hold several statements; an empty one still makes a valid, empty database. On a
    // failure the result is not valid() and error() says why.
    static TempDatabase Create(const QString &ddl, const QString &fileName = QStringLiteral("test.resources"));

    bool isValid() const { return m_error.isEmpty() && !m_path.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_path; }
    // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>"
    QString connectionString() const;

private:
    QString m_path;
    QString m_error;
};
