#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Connection;
struct FileError;

// Schema changes on an open connection, in place of ADOX's catalogue: tables, views and columns
// are read from sqlite_master and PRAGMA table_info, and changed with CREATE TABLE and ALTER TABLE.
// Table and column names are identifiers, never bound: they are quoted with "" and a name with
// characters outside [A-Za-z0-9_ ] is refused.
class SchemaEditor
{
public:
    struct ColumnInfo
    {
        QString name;
        QString declaredType;
        bool notNull = false;
        QString defaultValue; // the default as SQL text ("0", "'01/01/1980'"), "" without one
        bool primaryKey = false;
    };

    // A column of a new table. `notNull` is ADOX's "fixed" attribute; an AutoNumber column is an
    // INTEGER PRIMARY KEY AUTOINCREMENT.
    struct ColumnDef
    {
        QString name;
        QString declaredType;      // "INTEGER", "TEXT COLLATE NOCASE", "REAL"
        QString defaultSqlLiteral; // "" for none, else a number, 'text' or NULL
        bool notNull = false;
        bool autoIncrementKey = false;
    };

    explicit SchemaEditor(Connection &connection);

    // Names in the stored spelling, sorted without regard to case; SQLite's own tables left out.
    QStringList Tables() const;
    QStringList Views() const;
    bool HasTable(const QString &table) const; // a table (not a view), without regard to case
    bool HasView(const QString &view) const;

    // The columns in their order; empty when the table does not exist.
    QList<ColumnInfo> Columns(const QString &table) const;
    int ColumnCount(const QString &table) const;
    bool HasColumn(const QString &table, const QString &column) const;

    // ALTER TABLE "table" ADD COLUMN "name" declaredType [DEFAULT literal]. Existing rows get the
    // default.
    bool AddColumn(const QString &table, const QString &name, const QString &declaredType,
                   const QString &defaultSqlLiteral = QString(), bool notNull = false);
    // CREATE TABLE "name" (columns...), from column definitions or from the column part of the
    // DDL ("\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" TEXT").
    bool CreateTable(const QString &name, const QList<ColumnDef> &columns);
    bool CreateTable(const QString &name, const QString &columnsDdl);
    // CREATE INDEX IF NOT EXISTS "name" ON "table" ("column", ...) [WHERE condition]; true when
    // it is there. The condition is the program's own SQL, one expression.
    bool CreateIndex(const QString &name, const QString &table, const QStringList &columns,
                     const QString &where = QString());
    bool HasIndex(const QString &name) const;

    QString LastError() const { return m_lastError; }

    // Whether a name may be used as a table or column name: [A-Za-z0-9_ ]+ .
    static bool IsValidIdentifier(const QString &name);
    // The name between double quotes.
    static QString QuoteIdentifier(const QString &name);
    // A text as an SQL string literal: 'it''s'.
    static QString TextLiteral(const QString &text);
    // Whether a default is a plain literal: a number, a quoted text, NULL, TRUE or FALSE.
    static bool IsSafeLiteral(const QString &literal);

    // Writes a compacted copy of the open database to targetPath (VACUUM INTO a temporary file
    // beside it, checked, then renamed into place, replacing a file of that name).
    static bool CompactInto(Connection &source, const QString &targetPath, QString *error = nullptr,
                            FileError *fileError = nullptr);
    // Copies a database that may be open elsewhere through SQLite's backup API into a temporary
    // file beside targetPath, checks it and renames it into place.
    static bool BackupTo(Connection &source, const QString &targetPath, QString *error = nullptr,
                         FileError *fileError = nullptr);
    static bool BackupTo(const QString &sourcePath, const QString &targetPath, QString *error = nullptr,
                         FileError *fileError = nullptr);
    // The temporary file is the one of PartFileName (what copies cut short left of it goes first).
    // When the file system refuses the copy (a folder that may not be written, a full disk) the
    // reason in the user's words goes to `error` and the whole failure to `fileError`.
    // Whether a file is a whole database: its header names a valid page size and, like the
    // engine, as many pages as the file holds, and it passes PRAGMA quick_check (every page of
    // every table and index read and its structure checked, not the index entries against their
    // rows). The windows stay painted while it runs.
    static bool VerifyDatabase(const QString &path, QString *error = nullptr);

private:
    bool fail(const QString &text) const;

    Connection &m_connection;
    mutable QString m_lastError;
};
