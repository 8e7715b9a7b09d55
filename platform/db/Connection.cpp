#include "platform/db/Connection.h"

#include "platform/db/SqlClock.h"
#include "platform/db/SqlValues.h"
#include "platform/files/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_busyTimeoutMs{5000};
std::atomic<int> g_openTimeoutMs{1000};
std::atomic<qint64> g_freshOpens{0};

// key=value pairs separated by ";", values optionally quoted with " or '.
QList<std::pair<QString, QString>> parseConnectionString(const QString &text)
{
    QList<std::pair<QString, QString>> pairs;
    QString part;
    QChar quote;
    auto flush = [&] {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq > 0) {
            QString value = part.mid(eq + 1).trimmed();
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
                && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            pairs.append({part.left(eq).trimmed(), value});
        }
        part.clear();
    };
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote opens a quoted value only at its start.
            const qsizetype eq = part.indexOf(QLatin1Char('='));
            if (eq >= 0 && part.mid(eq + 1).trimmed().isEmpty())
                quote = c;
        } else if (c == QLatin1Char(';')) {
            flush();
            continue;
        }
        part += c;
    }
    flush();
    return pairs;
}

QString sqliteMessage(sqlite3 *db, int rc)
{
    if (db)
        return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// Device and inode of a file: a file put in place of another under the same name (a restored
// backup, a compacted copy) has another inode. False when the file is gone.
bool fileIdentity(const QString &path, quint64 id[2])
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    id[0] = quint64(st.st_dev);
    id[1] = quint64(st.st_ino);
    return true;
}

// How a statement waits for another connection's lock, at most the milliseconds in `limit`: short
// sleeps growing from a tenth of a millisecond to two, so the lock is taken soon after it is let
// go. (The engine's own wait sleeps up to 100 ms at a time, and a writer that has waited long
// loses the lock again and again to those that came after it.)
int waitWhileBusy(void *limit, int count)
{
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point since; // one wait at a time on a thread
    if (count == 0)
        since = Clock::now();
    if (Clock::now() - since >= std::chrono::milliseconds(reinterpret_cast<std::intptr_t>(limit)))
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(100 << std::min(count, 5), 2000)));
    return 1;
}

void setBusyWait(sqlite3 *db, int ms)
{
    if (ms > 0)
        sqlite3_busy_handler(db, waitWhileBusy, reinterpret_cast<void *>(std::intptr_t(ms)));
    else
        sqlite3_busy_handler(db, nullptr, nullptr);
}

// A read of the catalogue: it tells a database from any other file, and fails while another
// connection holds the file locked. SQLITE_ROW when the file may be used.
int checkCatalogue(sqlite3 *db)
{
    sqlite3_stmt *check = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &check, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check);
    sqlite3_finalize(check);
    return rc;
}

// The first tokens of a statement, as SQLite reads them past blanks and comments: words (letters,
// digits, "_" and "$") upper-cased, and the characters ".", "=" and "("; any other character
// ends them. At most `count` are read.
QStringList leadingTokens(const QString &sql, int count)
{
    QStringList tokens;
    const qsizetype n = sql.size();
    const auto inWord = [&](qsizetype i) {
        const QChar c = sql.at(i);
        return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
    };
    qsizetype i = 0;
    while (i < n && tokens.size() < count) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (inWord(i)) {
            const qsizetype start = i;
            while (i < n && inWord(i))
                ++i;
            tokens << sql.mid(start, i - start).toUpper();
        } else if (c == QLatin1Char('.') || c == QLatin1Char('=') || c == QLatin1Char('(')) {
            tokens << QString(c);
            ++i;
        } else {
            break;
        }
    }
    return tokens;
}

// Whether one statement leaves something behind on its connection for the next user, by its
// leading keywords: an attached or detached file, a temporary table, view, index or trigger, or a
// pragma that sets a value (query_only, a page limit, a locking mode). A pragma that only reads
// (with no value, or one of those that take the table or index they report on) leaves nothing;
// neither does any other statement, whatever names it holds ("Attachments", "pragma_table_info",
// "Template").
bool leavesStateBehind(const QString &sql)
{
    const QStringList tokens = leadingTokens(sql, 10);
    const QString first = tokens.value(0);
    if (first == QLatin1String("ATTACH") || first == QLatin1String("DETACH"))
        return true;
    if (first == QLatin1String("CREATE")) {
        // CREATE TEMP TABLE ..., or an object named into the temporary schema ("temp.name").
        const QString second = tokens.value(1);
        if (second == QLatin1String("TEMP") || second == QLatin1String("TEMPORARY"))
            return true;
        for (qsizetype i = 2; i + 1 < tokens.size(); ++i)
            if (tokens.at(i) == QLatin1String("TEMP") && tokens.at(i + 1) == QLatin1String("."))
                return true;
        return false;
    }
    if (first != QLatin1String("PRAGMA"))
        return false;
    // PRAGMA [schema.]name [= value | (value)]
    qsizetype at = 1;
    if (tokens.value(2) == QLatin1String("."))
        at = 3;
    const QString name = tokens.value(at);
    const QString next = tokens.value(at + 1);
    if (next == QLatin1String("="))
        return true;
    if (next != QLatin1String("("))
        return false;
    static const QStringList reporting{QStringLiteral("TABLE_INFO"),        QStringLiteral("TABLE_XINFO"),
                                       QStringLiteral("INDEX_INFO"),        QStringLiteral("INDEX_XINFO"),
                                       QStringLiteral("INDEX_LIST"),        QStringLiteral("FOREIGN_KEY_LIST"),
                                       QStringLiteral("FOREIGN_KEY_CHECK"), QStringLiteral("INTEGRITY_CHECK"),
                                       QStringLiteral("QUICK_CHECK")};
    return !reporting.contains(name);
}

// The connections a thread keeps for its next open of the same file, the latest last.
struct KeptConnection
{
    QString key;  // the path asked for
    QString path; // the file opened
    quint64 fileId[2];
    sqlite3 *db;
};

thread_local bool t_keptGone = false; // the thread's list was destroyed at its end

struct KeptConnections
{
    // Enough for the connections one operation nests; the oldest goes first.
    static constexpr size_t Limit = 8;
    std::vector<KeptConnection> kept;

    ~KeptConnections()
    {
        clear();
        t_keptGone = true;
    }
    void clear()
    {
        for (KeptConnection &k : kept)
            sqlite3_close_v2(k.db);
        kept.clear();
    }
    void keep(KeptConnection k)
    {
        if (kept.size() >= Limit) {
            sqlite3_close_v2(kept.front().db);
            kept.erase(kept.begin());
        }
        kept.push_back(std::move(k));
    }
};

KeptConnections &keptConnections()
{
    thread_local KeptConnections pool;
    return pool;
}

} // namespace

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

void Connection::setDefaultBusyTimeout(int ms) { g_busyTimeoutMs = ms; }
int Connection::defaultBusyTimeout() { return g_busyTimeoutMs; }
void Connection::setOpenTimeout(int ms) { g_openTimeoutMs = ms; }
int Connection::openTimeout() { return g_openTimeoutMs; }

QString Connection::DataSourceOf(const QString &connectionString)
{
    for (const auto &[key, value] : parseConnectionString(connectionString)) {
        if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return ToNativeSeparators(value);
    }
    return QString();
}

QString Connection::ConnectionStringFor(const QString &path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path
        + QStringLiteral(";Persist Security Info=False");
}

void Connection::setError(int code, const QString &text)
{
    m_lastErrorCode = code;
    m_lastError = text;
    // A file that turned out damaged or could not be read or written is opened afresh next time.
    const int primary = code & 0xFF;
    if (FailureOf(code) == Failure::Damaged || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
        m_broken = true;
}

void Connection::ReleaseKeptConnections()
{
    if (!t_keptGone)
        keptConnections().clear();
}

qint64 Connection::FreshOpenCount()
{
    return g_freshOpens;
}

int Connection::KeptConnectionCount()
{
    return int(keptConnections().kept.size());
}

Connection::Failure Connection::FailureOf(int code)
{
    switch (code & 0xFF) {
    case SQLITE_OK: return Failure::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Failure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::Busy;
    case SQLITE_READONLY: return Failure::ReadOnly;
    case SQLITE_FULL: return Failure::DiskFull;
    default: return Failure::Other;
    }
}

void Connection::clearError()
{
    m_lastErrorCode = 0;
    m_lastError.clear();
}

bool Connection::Open(const QString &connectionString)
{
    Close();
    const QString path = DataSourceOf(connectionString);
    if (path.isEmpty()) {
        setError(SQLITE_MISUSE, QStringLiteral("The connection string names no Data Source"));
        return false;
    }
    // ADO's "Mode=Share Exclusive" (or denying both reading and writing) keeps every other
    // connection out for as long as this one stays open.
    bool exclusive = false;
    for (const auto &[key, value] : parseConnectionString(connectionString)) {
        if (key.compare(QLatin1String("Mode"), Qt::CaseInsensitive) != 0)
            continue;
        exclusive = value.contains(QLatin1String("Share Exclusive"), Qt::CaseInsensitive)
            || (value.contains(QLatin1String("Share Deny Read"), Qt::CaseInsensitive)
                && value.contains(QLatin1String("Share Deny Write"), Qt::CaseInsensitive));
    }
    if (!openFile(path, exclusive))
        return false;
    m_connectionString = connectionString;
    return true;
}

bool Connection::OpenFile(const QString &path)
{
    return openFile(path, false);
}

bool Connection::openFile(const QString &path, bool exclusive)
{
    Close();
    clearError();
    if (!exclusive && takeKept(path))
        return true;
    if (!m_lastError.isEmpty())
        return false;
    return openFresh(path, exclusive);
}

// Takes the connection the thread keeps for `path`, when it still stands for the file there and
// passes the open's check. False with no error recorded when there is none to take (the caller
// opens afresh); false with the error when the file is locked.
bool Connection::takeKept(const QString &path)
{
    KeptConnections &pool = keptConnections();
    auto it = pool.kept.end();
    for (auto k = pool.kept.begin(); k != pool.kept.end(); ++k)
        if (k->key == path)
            it = k;
    if (it == pool.kept.end())
        return false;
    KeptConnection kept = std::move(*it);
    pool.kept.erase(it);

    quint64 id[2];
    if (!fileIdentity(kept.path, id) || id[0] != kept.fileId[0] || id[1] != kept.fileId[1]) {
        sqlite3_close_v2(kept.db); // the file went away or another took its place
        return false;
    }
    setBusyWait(kept.db, g_openTimeoutMs);
    const int rc = checkCatalogue(kept.db);
    if (rc != SQLITE_ROW) {
        const int code = sqlite3_extended_errcode(kept.db);
        if (FailureOf(code) == Failure::Busy) {
            // Locked by another: a failed open, as a new connection would fail; nothing is held.
            setError(code, sqliteMessage(kept.db, rc));
            pool.keep(std::move(kept));
            return false;
        }
        sqlite3_close_v2(kept.db); // the file changed into something else: a new open tells what
        return false;
    }
    setBusyWait(kept.db, g_busyTimeoutMs);
    m_db = kept.db;
    m_path = kept.path;
    m_connectionString = ConnectionStringFor(kept.path);
    m_leaseKey = path;
    m_fileId[0] = kept.fileId[0];
    m_fileId[1] = kept.fileId[1];
    m_broken = false;
    m_thread = &pool;
    return true;
}

bool Connection::openFresh(const QString &path, bool exclusive)
{
    const QString resolved = ResolvePath(path);
    const QFileInfo info(resolved);
    if (!info.isFile()) {
        setError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
        return false;
    }
    if (info.size() == 0) {
        setError(SQLITE_NOTADB, QStringLiteral("'%1' is not a database.").arg(path));
        return false;
    }

    sqlite3 *db = nullptr;
    // Never SQLITE_OPEN_CREATE: a missing database is a failed open, not a new empty one. The SQL's
    // 'now' is the program clock. URI file names are taken whatever the engine was built with, so
    // that a file can be attached to read only ("file:...?mode=ro"); the file itself is named by
    // its absolute path, which is never read as a URI.
    int rc = sqlite3_open_v2(QFile::encodeName(info.absoluteFilePath()).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, sqlclock::FileLayerName());
    if (rc != SQLITE_OK) {
        setError(rc, sqliteMessage(db, rc));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    setBusyWait(db, g_openTimeoutMs);

    // The file is read only when asked; the catalogue's read tells a database from other files.
    rc = checkCatalogue(db);
    if (rc != SQLITE_ROW) {
        setError(sqlite3_extended_errcode(db), sqliteMessage(db, rc));
        sqlite3_close_v2(db);
        return false;
    }

    // The file may sit on a shared folder: a rollback journal, never WAL, and full syncs.
    sqlite3_stmt *mode = nullptr;
    QString journal;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &mode, nullptr) == SQLITE_OK
        && sqlite3_step(mode) == SQLITE_ROW)
        journal = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0)));
    sqlite3_finalize(mode);
    if (journal.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        qWarning() << "database" << resolved << "keeps journal mode" << journal;
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // A kept connection serves many operations: room for the pages of a busy day and its indexes.
    sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    if (exclusive) {
        // In exclusive locking mode the lock of the first write transaction is never released.
        rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            setError(sqlite3_extended_errcode(db), sqliteMessage(db, rc));
            sqlite3_close_v2(db);
            return false;
        }
    }
    setBusyWait(db, g_busyTimeoutMs);
    ++g_freshOpens;

    m_db = db;
    m_path = resolved;
    m_connectionString = ConnectionStringFor(resolved);
    m_broken = false;
    m_leaseKey.clear();
    if (!exclusive && fileIdentity(resolved, m_fileId)) {
        m_leaseKey = path;
        m_thread = &keptConnections();
    }
    return true;
}

bool Connection::beginWriterTurn()
{
    if (!m_db || m_writerTurn.isHeld())
        return true;
    // Whoever may write the database may queue on its lock file.
    int mode = 0600;
    struct stat st;
    if (::stat(QFile::encodeName(m_path).constData(), &st) == 0)
        mode = int(st.st_mode & 0666);
    if (m_writerTurn.acquire(m_path + QStringLiteral(".lock"), g_busyTimeoutMs, mode))
        return true;
    if (m_writerTurn.lastError() == ETIMEDOUT) {
        setError(SQLITE_BUSY, QStringLiteral("database is locked"));
        return false;
    }
    return true; // nothing to queue on: the engine's own locks decide
}

void Connection::endWriterTurn()
{
    m_writerTurn.release();
}

void Connection::Close()
{
    if (m_db) {
        // Kept for the thread's next open only when it is idle: no statement left open (a reader
        // still held by its caller), no transaction, no failure on the file.
        const bool keep = !m_leaseKey.isEmpty() && !m_broken && !t_keptGone && m_thread == &keptConnections()
                          && sqlite3_get_autocommit(m_db) && !sqlite3_next_stmt(m_db, nullptr);
        if (keep)
            keptConnections().keep(KeptConnection{m_leaseKey, m_path, {m_fileId[0], m_fileId[1]}, m_db});
        else
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    // The file's locks go first, so the writer whose turn comes next finds it free.
    endWriterTurn();
    m_leaseKey.clear();
    m_path.clear();
    m_connectionString.clear();
}

int Connection::State() const
{
    return m_db ? adStateOpen : adStateClosed;
}

bool Connection::Execute(const QString &sql, const QVariantList &params, qint64 *rowsAffected)
{
    clearError();
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("The connection is not open"));
        return false;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = utf8.constData();
    const char *end = tail + utf8.size();
    qsizetype offset = 0;
    bool ranOne = false;
    while (tail < end) {
        sqlite3_stmt *statement = nullptr;
        const char *next = nullptr;
        int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &statement, &next);
        if (rc != SQLITE_OK) {
            setError(sqlite3_extended_errcode(m_db), sqliteMessage(m_db, rc));
            return false;
        }
        tail = next;
        if (!statement)
            continue; // only blanks or a comment left
        if (leavesStateBehind(QString::fromUtf8(sqlite3_sql(statement))))
            m_broken = true;
        QString bindError;
        bool ok = sqlvalues::BindAll(statement, params, offset, &bindError);
        // Leftover parameters for the last statement mean the caller and the SQL disagree.
        const bool last = QByteArray(tail, int(end - tail)).trimmed().isEmpty();
        if (ok && last && offset != params.size()) {
            bindError = QStringLiteral("The statement expects %1 parameters, %2 given").arg(offset).arg(params.size());
            ok = false;
        }
        if (!ok) {
            sqlite3_finalize(statement);
            setError(SQLITE_RANGE, bindError);
            return false;
        }
        // A write outside a transaction waits for its turn among the writers for this statement.
        const bool turn = sqlite3_get_autocommit(m_db) && !sqlite3_stmt_readonly(statement) && !m_writerTurn.isHeld();
        if (turn && !beginWriterTurn()) {
            sqlite3_finalize(statement);
            return false;
        }
        do {
            rc = sqlite3_step(statement);
        } while (rc == SQLITE_ROW);
        if (turn)
            endWriterTurn();
        if (rc != SQLITE_DONE) {
            setError(sqlite3_extended_errcode(m_db), sqliteMessage(m_db, rc));
            sqlite3_finalize(statement);
            return false;
        }
        sqlite3_finalize(statement);
        ranOne = true;
    }
    if (!ranOne && offset != params.size()) {
        setError(SQLITE_RANGE, QStringLiteral("Parameters given for no statement"));
        return false;
    }
    if (rowsAffected)
        *rowsAffected = sqlite3_changes64(m_db);
    return true;
}

namespace {

// Prepares exactly one statement with all of `params` bound; nullptr with the error recorded.
sqlite3_stmt *prepareOne(Connection &connection, const QString &sql, const QVariantList &params)
{
    connection.clearError();
    sqlite3 *db = connection.handle();
    if (!db) {
        connection.setError(SQLITE_MISUSE, QStringLiteral("The connection is not open"));
        return nullptr;
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, &tail);
    if (rc != SQLITE_OK || !statement) {
        connection.setError(rc != SQLITE_OK ? sqlite3_extended_errcode(db) : SQLITE_MISUSE,
                            rc != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("No statement"));
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (!QByteArray(tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        connection.setError(SQLITE_MISUSE, QStringLiteral("A query must be a single statement"));
        return nullptr;
    }
    qsizetype offset = 0;
    QString bindError;
    if (!sqlvalues::BindAll(statement, params, offset, &bindError) || offset != params.size()) {
        if (bindError.isEmpty())
            bindError = QStringLiteral("The statement expects %1 parameters, %2 given").arg(offset).arg(params.size());
        sqlite3_finalize(statement);
        connection.setError(SQLITE_RANGE, bindError);
        return nullptr;
    }
    return statement;
}

} // namespace

std::unique_ptr<Recordset> Connection::OpenRecordset(const QString &sql, const QVariantList &params)
{
    if (leavesStateBehind(sql))
        m_broken = true;
    sqlite3_stmt *statement = prepareOne(*this, sql, params);
    if (!statement)
        return nullptr;
    const int columns = sqlite3_column_count(statement);
    QStringList names;
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(sqlite3_column_name(statement, i));
    QList<QVariantList> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << sqlvalues::Column(statement, i);
        rows << row;
    }
    if (rc != SQLITE_DONE) {
        setError(sqlite3_extended_errcode(m_db), sqliteMessage(m_db, rc));
        sqlite3_finalize(statement);
        return nullptr;
    }
    sqlite3_finalize(statement);
    return std::make_unique<Recordset>(names, rows);
}

std::unique_ptr<RowReader> Connection::OpenReader(const QString &sql, const QVariantList &params)
{
    if (leavesStateBehind(sql))
        m_broken = true;
    sqlite3_stmt *statement = prepareOne(*this, sql, params);
    if (!statement)
        return nullptr;
    return std::make_unique<RowReader>(*this, statement);
}

QVariant Connection::ScalarValue(const QString &sql, const QVariantList &params)
{
    auto reader = OpenReader(sql, params);
    if (!reader || !reader->Next())
        return QVariant();
    return reader->value(0);
}

qint64 Connection::LastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}
