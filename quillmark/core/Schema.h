#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Connection;

// The database schema of the program: every table with its columns, the indexes, the rows that
// must always exist and the saved queries (views). The template database "Orig db.resources" is
// made from these definitions at build time, the upgrade steps of clsADOfuncts add the columns
// and tables of later versions from the same definitions, and the tests build their databases
// with them, so the three never disagree.
//
// Column kinds on SQLite: identifiers, numbers and flags are INTEGER (flags written 1 or 0, read
// as yes when not 0), AutoNumber is INTEGER PRIMARY KEY AUTOINCREMENT, the key of a fixed list
// INTEGER PRIMARY KEY, dates are TEXT
// 'YYYY-MM-DD', times TEXT 'HH:MM:SS', date-times TEXT 'YYYY-MM-DD HH:MM:SS', money is REAL, and
// text and memo are TEXT COLLATE NOCASE (compared without regard to case), except password hashes
// and secret-answer hashes, which compare exactly.
//
// Views and qualified names: a saved query exposes each column under the name its readers take.
// Where readers filter on a qualified name (`tblTimeTable.ResourceID`, `tblEmployees.ID`,
// `tblAppSales.SharedAppID`), the view has a column of exactly that name, written in double quotes
// in SQL: SELECT * FROM qryTimeTable WHERE "tblEmployees.ID" = ?. The customer and resource lists
// (qryCustomers, qryEmployees) are read whole, so they carry plain names only; readers that qualify
// their conditions give the view the table's name as alias:
// SELECT * FROM qryCustomers AS tblCustomers WHERE tblCustomers.Lastname LIKE ?.
class Schema
{
public:
    enum class Kind {
        Identifier,   // long integer
        AutoNumber,   // long integer the database assigns, the table's key
        Key,          // long integer given by the program, the table's key (fixed lists)
        Number,       // integer
        Flag,         // yes/no
        Date,         // a day
        Time,         // a time of day
        DateTime,     // a day and time
        Money,        // currency
        Text,         // text (case-insensitive)
        Memo,         // long text (case-insensitive)
        SecretHash,   // a salted password or answer hash (compared exactly)
    };

    // Which version of the schema added a table or column: the base template, one of the five
    // upgrade steps, or the 2.18 template (tblSMSBatchs.RealDateTime, which the version check
    // looks for).
    enum Origin {
        Base = 0,
        Step1 = 1,
        Step2 = 2,
        Step3 = 3,
        Step4 = 4,
        Step5 = 5,
        Version218 = 6,
    };
    // A set of origins, as bits (1 << Origin).
    using Origins = unsigned;
    static constexpr Origins AllOrigins = 0x7F;
    static constexpr Origins origin(Origin o) { return 1u << unsigned(o); }

    struct Column
    {
        QString name;
        Kind kind = Kind::Text;
        QString defaultSql;   // SQL literal ("0", "'01/01/1980'", "''"), "" for none
        bool notNull = false; // the "fixed" (required) attribute
        Origin addedBy = Base;
    };

    struct Table
    {
        QString name;
        QList<Column> columns;
        Origin addedBy = Base;
        QStringList indexedColumns; // one index per column
    };

    struct View
    {
        QString name;
        QString selectSql;
    };

    struct Row
    {
        QString table;
        QStringList columns;
        QVariantList values;
        Origin addedBy = Base;
    };

    // The declared SQL type of a kind ("INTEGER", "TEXT COLLATE NOCASE", ...).
    static QString declaredType(Kind kind);

    // Every table of the current schema, in creation order; columns in their order.
    static const QList<Table> &tables();
    static const Table *table(const QString &name);
    static const Column *column(const QString &table, const QString &column);
    // The 23 saved queries.
    static const QList<View> &views();
    // The column list of a CREATE TABLE for `table`, leaving out columns of origins not in `parts`.
    static QString columnsDdl(const Table &table, Origins parts = AllOrigins);
    // An index over several columns that holds every column a frequent query reads, so the query
    // is answered from the index alone (the day's boxes, the conflict checks); with a condition,
    // an index of only the rows that meet it (the time rows whose DateStamp lags behind).
    struct CoveringIndex
    {
        QString name;
        QString table;
        QStringList columns;
        QString where; // "" for every row
    };
    static const QList<CoveringIndex> &coveringIndexes();
    // CREATE INDEX IF NOT EXISTS statements for a table's indexes, its covering ones included.
    static QStringList indexStatements(const Table &table);
    // The rows the template holds (built-in rows, settings, letters). The template's
    // administrator password hash is given by the caller.
    static QList<Row> builtInRows(const QString &adminUserName, const QString &adminPasswordHash);

    // The eight letter templates that upgrade step 3 adds: title, subject, RTF content.
    struct Letter
    {
        QString title;
        QString subject;
        QString content;
    };
    static const QList<Letter> &letterTemplates();

    // Creates a new database file at `path` (replacing a file of that name) holding the tables,
    // indexes and views of the schema and its built-in rows. `parts` leaves out what later
    // versions added, to make a file as an older template made it (the views only read base
    // columns, so they exist in every version). Returns false with a reason in `error`.
    struct CreateOptions
    {
        Origins parts = AllOrigins;
        QString adminUserName;
        QString adminPasswordHash;
    };
    static bool createDatabase(const QString &path, const CreateOptions &options,
                               QString *error = nullptr);

    // Creates the tables, indexes, views and rows on an open, empty database.
    static bool populate(Connection &connection, const CreateOptions &options, QString *error = nullptr);
};
