#pragma once

#include "platform/db/Recordset.h"
#include "platform/files/StoreLock.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;
class RowReader;

enum ObjectState { adStateClosed = 0, adStateOpen = 1 };

// One connection to a database file, in place of ADO's connection on a Jet file.
//
// Statements bind their values as parameters: positional "?" taken from a QVariantList, with
// QDate -> 'YYYY-MM-DD', QTime -> 'HH:MM:SS', QDateTime -> 'YYYY-MM-DD HH:MM:SS', bool -> 1/0,
// integers and double natively, Currency as REAL, QString as text, QByteArray as a blob and a
// null QVariant (or an invalid date or time) as NULL.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file named by the "Data Source" of an ADO/Jet connection string (other keys are
    // ignored; keys without regard to case, values trimmed and optionally quoted, "\" allowed in
    // the path, the file name resolved without regard to case). Never creates a file: a missing
    // file, a file that is not a database and a locked one all fail. Opens with a rollback
    // journal (never WAL), synchronous=FULL and the busy timeout. An open connection is closed
    // first. "Mode=Share Exclusive" (or "Share Deny Read|Share Deny Write") holds the file locked
    // against every other connection until this one closes; it fails while another connection is
    // reading or writing.
    //
    // A successful open of a shared (not exclusive) file is a lease: Close gives the connection
    // back to the calling thread, and the next open of the same file on that thread takes it again
    // without reading the schema anew, after the same check that the file is a database and not
    // locked. A connection closed with a statement or transaction still open, one that failed on
    // its file (damaged, an I/O error), one that ran a statement which changes the connection itself
    // (they would stay with it: by its leading keywords an ATTACH or DETACH, a CREATE TEMP ..., a
    // PRAGMA that sets a value), and one whose file went away or was replaced by another file is
    // not kept; any other statement keeps it, whatever names it holds. A kept connection holds no lock, so every other connection and process
    // sees the file as before, and the engine rereads what another one changed.
    //
    // Writers take turns, first come first served: a write transaction (Transaction) and a
    // statement that writes outside one first wait for the writers of the same file that asked
    // before them, through a ticket lock file beside the database ("<file>.lock"), at most the
    // busy timeout; a turn that does not come fails as a locked database would. Readers never
    // wait for a turn. Where the lock file cannot be made (a folder that may not be written, a
    // file system without the locks) the write goes ahead without a turn, guarded by the engine's
    // own locks as before.
    bool Open(const QString &connectionString);
    // Opens a database file by its path, the same way.
    bool OpenFile(const QString &path);
    void Close();
    int State() const; // adStateClosed / adStateOpen
    QString ConnectionString() const { return m_connectionString; }
    QString FilePath() const { return m_path; }

    // Text of the last failure ("" after a success), and SQLite's extended result code of it.
    QString LastError() const { return m_lastError; }
    int LastErrorCode() const { return m_lastErrorCode; }

    // What a failure says about the file, by its result code. Damaged: the file is not a database
    // or its content is malformed, so trying again cannot help; Busy: another connection holds a
    // lock; ReadOnly: the file or its folder may not be written; DiskFull: there is no room left.
    enum class Failure { None, Damaged, Busy, ReadOnly, DiskFull, Other };
    static Failure FailureOf(int code);
    Failure LastFailure() const { return FailureOf(m_lastErrorCode); }

    // Runs one or more statements; the parameters are taken in order by the statements' "?".
    // rowsAffected gets the rows changed by the last statement.
    bool Execute(const QString &sql, const QVariantList &params = {}, qint64 *rowsAffected = nullptr);
    // Runs a query and buffers all its rows; nullptr on error.
    std::unique_ptr<Recordset> OpenRecordset(const QString &sql, const QVariantList &params = {});
    // A forward-only reader for large reads; nullptr on error.
    std::unique_ptr<RowReader> OpenReader(const QString &sql, const QVariantList &params = {});
    // The first column of the first row, or a null QVariant (no row, or an error: see LastError).
    QVariant ScalarValue(const QString &sql, const QVariantList &params = {});

    qint64 LastInsertId() const;
    sqlite3 *handle() const { return m_db; }

    // Milliseconds a statement waits for another connection's lock (default 5000), and how long
    // Open waits for a locked file before the attempt counts as failed (default 1000). Tests
    // shorten them; they apply to connections opened afterwards.
    static void setDefaultBusyTimeout(int ms);
    static int defaultBusyTimeout();
    static void setOpenTimeout(int ms);
    static int openTimeout();
    // Closes every connection the calling thread keeps for a later open.
    static void ReleaseKeptConnections();
    // How many connections the calling thread keeps (for the tests).
    static int KeptConnectionCount();
    // How many opens, on any thread since the program started, made a new connection and read the
    // file's schema (rather than taking a kept one): a test counts what an operation costs.
    static qint64 FreshOpenCount();

    // The "Data Source" of a connection string as a path with "/" separators; "" when absent.
    static QString DataSourceOf(const QString &connectionString);
    // "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;Persist Security Info=False".
    static QString ConnectionStringFor(const QString &path);

    // Records a failure (used by the readers and the transaction).
    void setError(int code, const QString &text);
    void clearError();

    // Waits for this connection's turn among the writers of its file; false (LastError set) when
    // it did not come within the busy timeout. True at once when the turn is held already or
    // there is no lock file to queue on. A turn taken here is kept until endWriterTurn or Close,
    // and the statements run meanwhile on this connection do not queue again: work of several
    // steps that no other writer of the file may come between (the compaction) holds it so.
    bool beginWriterTurn();
    void endWriterTurn();

private:
    friend class Transaction;

    bool openFile(const QString &path, bool exclusive);
    bool openFresh(const QString &path, bool exclusive);
    bool takeKept(const QString &path);

    sqlite3 *m_db = nullptr;
    QString m_leaseKey;       // the path asked for, when the connection may be kept on Close
    quint64 m_fileId[2] = {}; // device and inode of the file when it was opened
    bool m_broken = false;    // a statement failed on the file itself, or changed the connection
    StoreLock m_writerTurn;   // held from the start of a write until its end
    void *m_thread = nullptr; // the thread that opened it
    QString m_connectionString;
    QString m_path;
    QString m_lastError;
    int m_lastErrorCode = 0;
};

#include "platform/db/Transaction.h"
#include "platform/db/RowReader.h"
