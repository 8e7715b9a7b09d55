#include "platform/db/SchemaEditor.h"

#include "platform/db/Connection.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileWrite.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <optional>

namespace {

QStringList names(Connection &connection, const char *type)
{
    QStringList result;
    auto rs = connection.OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                       "ORDER BY name COLLATE NOCASE"),
        {QString::fromLatin1(type)});
    if (!rs)
        return result;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        result << rs->text(0);
    return result;
}

bool hasObject(Connection &connection, const char *type, const QString &name)
{
    return connection
        .ScalarValue(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ? COLLATE NOCASE"),
                     {QString::fromLatin1(type), name})
        .isValid();
}

bool isSafeDeclaredType(const QString &type)
{
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z][A-Za-z0-9_ ]*(\\([0-9 ,]*\\))?[A-Za-z0-9_ ]*$"));
    return rx.match(type).hasMatch();
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool fileFailure(QString *error, FileError *fileError, const FileError &failure)
{
    setError(error, failure.reason);
    if (fileError)
        *fileError = failure;
    return false;
}

// A new, empty file beside `target` that the copy is made in ("<target>.part-<process>-<n>", see
// PartFileName); "" when the folder takes no new file. Making it first tells a folder that may not
// be written from the engine's plain "unable to open database file".
QString claimPart(const QString &target, QString *error, FileError *fileError)
{
    const QString part = PartFileName(target);
    FileError failure;
    if (!WriteNewFile(part, QByteArray(), &failure)) {
        fileFailure(error, fileError, failure);
        return QString();
    }
    return part;
}

// Why the engine failed on the copy it was writing: the system's reason when the file system
// refused (a full disk, an I/O error), else nullopt.
std::optional<FileError> writeFailureOf(sqlite3 *db, int rc, const QString &target)
{
    const int primary = rc & 0xFF;
    if (primary != SQLITE_FULL && primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN && primary != SQLITE_READONLY)
        return std::nullopt;
    int errnum = db ? sqlite3_system_errno(db) : 0;
    if (errnum == 0 && primary == SQLITE_FULL)
        errnum = ENOSPC;
    if (errnum == 0)
        return std::nullopt;
    return FileError::fromErrno(errnum, target, false);
}

// The first column of the first row of a statement without parameters, as text; "" when none.
QByteArray firstValue(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
}

// What is wrong with a database file's header, judged against the file's size: "" when the
// header is one of a database and the file holds exactly the pages it names.
QString fileHeaderFault(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const QByteArray header = file.read(100);
    const qint64 size = file.size();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return QStringLiteral("file is not a database");
    auto number = [&header](int at, int bytes) {
        quint32 n = 0;
        for (int i = 0; i < bytes; ++i)
            n = (n << 8) | quint8(header.at(at + i));
        return n;
    };
    const quint32 pageSize = number(16, 2) == 1 ? 65536 : number(16, 2);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("the database header names no valid page size");
    if (size % pageSize != 0)
        return QStringLiteral("the file ends inside a page");
    // The page count of the header holds when it was written with the change counter it names.
    const quint32 headerPages = number(28, 4);
    if (headerPages != 0 && number(92, 4) == number(24, 4) && qint64(headerPages) * pageSize != size)
        return QStringLiteral("the file holds %1 of the %2 pages its header names")
            .arg(size / pageSize)
            .arg(headerPages);
    return QString();
}

// While it lives, long work of the engine on `db` lets the windows repaint now and then (never
// taking the user's input or running timers meanwhile), so that a window over which a copy is
// made or checked does not stand frozen. Does nothing off the program's main thread.
class PaintWhileBusy
{
public:
    explicit PaintWhileBusy(sqlite3 *db = nullptr) : m_db(db)
    {
        const QCoreApplication *app = QCoreApplication::instance();
        m_active = app && QThread::currentThread() == app->thread();
        if (m_active && m_db)
            sqlite3_progress_handler(m_db, 20000, &PaintWhileBusy::onProgress, this);
    }
    ~PaintWhileBusy()
    {
        if (m_active && m_db)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
    PaintWhileBusy(const PaintWhileBusy &) = delete;
    PaintWhileBusy &operator=(const PaintWhileBusy &) = delete;

    // Lets the windows repaint at the first call and then when they have not for a while.
    void paintIfDue()
    {
        constexpr int kFrameMs = 40;
        if (!m_active || (m_since.isValid() && m_since.elapsed() < kFrameMs))
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                        | QEventLoop::X11ExcludeTimers);
        m_since.start();
    }

private:
    static int onProgress(void *self)
    {
        static_cast<PaintWhileBusy *>(self)->paintIfDue();
        return 0;
    }

    sqlite3 *m_db;
    bool m_active = false;
    QElapsedTimer m_since;
};

// Copies the database file as the engine sees it (its pages, a block at a time, read through the
// engine's own open file) into the empty file `part`, under a read transaction, so that no other
// connection writes the file meanwhile: a plain copy of the file, as fast as the disk copies it.
// nullopt when the copy cannot be taken so (the connection is inside a transaction of its own, the
// file keeps a write-ahead log, the read is refused): the backup API copies it then. Else whether
// the copy was made, with `part` removed and the failure set when not.
std::optional<bool> copyFileUnderReadLock(Connection &source, const QString &part, const QString &target,
                                          QString *error, FileError *fileError)
{
    sqlite3 *db = source.handle();
    if (!sqlite3_get_autocommit(db))
        return std::nullopt;
    if (sqlite3_exec(db, "BEGIN; SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    sqlite3_file *file = nullptr;
    const qint64 size =
        firstValue(db, "PRAGMA main.page_size").toLongLong() * firstValue(db, "PRAGMA main.page_count").toLongLong();
    if (firstValue(db, "PRAGMA main.journal_mode").compare("wal", Qt::CaseInsensitive) == 0 || size <= 0
        || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods) {
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return std::nullopt;
    }

    const int out = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int writeErrno = out < 0 ? errno : 0;
    int readCode = SQLITE_OK;
    PaintWhileBusy painting;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 at = 0; at < size && writeErrno == 0 && readCode == SQLITE_OK; at += block.size()) {
        const int n = int(qMin<qint64>(block.size(), size - at));
        readCode = file->pMethods->xRead(file, block.data(), n, at);
        for (const char *p = block.constData(), *end = p + n; readCode == SQLITE_OK && p < end;) {
            const ssize_t written = ::write(out, p, size_t(end - p));
            if (written > 0)
                p += written;
            else if (written == 0 || errno != EINTR) {
                writeErrno = written == 0 ? EIO : errno;
                break;
            }
        }
        painting.paintIfDue();
    }
    // The disk starts writing the copy now, while it is checked; putting it in place waits for
    // the rest.
    if (out >= 0 && writeErrno == 0)
        ::sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (out >= 0 && ::close(out) != 0 && writeErrno == 0 && errno != EINTR)
        writeErrno = errno;
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (writeErrno == 0 && readCode == SQLITE_OK)
        return true;
    QFile::remove(part);
    if (writeErrno)
        return fileFailure(error, fileError, FileError::fromErrno(writeErrno, target, false));
    setError(error, QString::fromUtf8(sqlite3_errstr(readCode)));
    return false;
}

// Puts a checked copy in place of `target`, replacing a file of that name.
bool putInPlace(const QString &part, const QString &target, QString *error, FileError *fileError)
{
    QString why;
    if (!SchemaEditor::VerifyDatabase(part, &why)) {
        QFile::remove(part);
        setError(error, QStringLiteral("The copy failed its check: ") + why);
        return false;
    }
    FileError failure;
    if (!PutFileInPlace(part, target, true, &failure))
        return fileFailure(error, fileError, failure);
    return true;
}

} // namespace

SchemaEditor::SchemaEditor(Connection &connection)
    : m_connection(connection)
{
}

bool SchemaEditor::fail(const QString &text) const
{
    m_lastError = text;
    return false;
}

QStringList SchemaEditor::Tables() const { return names(m_connection, "table"); }
QStringList SchemaEditor::Views() const { return names(m_connection, "view"); }
bool SchemaEditor::HasTable(const QString &table) const { return hasObject(m_connection, "table", table); }
bool SchemaEditor::HasView(const QString &view) const { return hasObject(m_connection, "view", view); }

QList<SchemaEditor::ColumnInfo> SchemaEditor::Columns(const QString &table) const
{
    QList<ColumnInfo> columns;
    // The table-valued form of PRAGMA table_info takes the table name as a bound value.
    auto rs = m_connection.OpenRecordset(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {table});
    if (!rs) {
        m_lastError = m_connection.LastError();
        return columns;
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
        ColumnInfo c;
        c.name = rs->text(0);
        c.declaredType = rs->text(1);
        c.notNull = rs->value(2).toLongLong() != 0;
        c.defaultValue = rs->text(3);
        c.primaryKey = rs->value(4).toLongLong() != 0;
        columns << c;
    }
    return columns;
}

int SchemaEditor::ColumnCount(const QString &table) const
{
    return int(Columns(table).size());
}

bool SchemaEditor::HasColumn(const QString &table, const QString &column) const
{
    const auto columns = Columns(table);
    return std::any_of(columns.begin(), columns.end(),
                       [&](const ColumnInfo &c) { return c.name.compare(column, Qt::CaseInsensitive) == 0; });
}

bool SchemaEditor::IsValidIdentifier(const QString &name)
{
    static const QRegularExpression rx(QStringLiteral("^[A-Za-z0-9_ ]+$"));
    return rx.match(name).hasMatch() && !name.trimmed().isEmpty();
}

QString SchemaEditor::QuoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SchemaEditor::TextLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool SchemaEditor::IsSafeLiteral(const QString &literal)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    static const QRegularExpression text(QStringLiteral("^'([^']|'')*'$"));
    static const QRegularExpression keyword(QStringLiteral("^(NULL|TRUE|FALSE)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return number.match(literal).hasMatch() || text.match(literal).hasMatch() || keyword.match(literal).hasMatch();
}

bool SchemaEditor::AddColumn(const QString &table, const QString &name, const QString &declaredType,
                             const QString &defaultSqlLiteral, bool notNull)
{
    if (!IsValidIdentifier(table) || !IsValidIdentifier(name))
        return fail(QStringLiteral("Invalid table or column name"));
    if (!isSafeDeclaredType(declaredType))
        return fail(QStringLiteral("Invalid column type: ") + declaredType);
    if (!defaultSqlLiteral.isEmpty() && !IsSafeLiteral(defaultSqlLiteral))
        return fail(QStringLiteral("Invalid default value: ") + defaultSqlLiteral);
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                      .arg(QuoteIdentifier(table), QuoteIdentifier(name), declaredType);
    if (notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!defaultSqlLiteral.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + defaultSqlLiteral;
    if (!m_connection.Execute(sql))
        return fail(m_connection.LastError());
    m_lastError.clear();
    return true;
}

bool SchemaEditor::CreateTable(const QString &name, const QList<ColumnDef> &columns)
{
    if (columns.isEmpty())
        return fail(QStringLiteral("A table needs a column"));
    QStringList parts;
    for (const ColumnDef &c : columns) {
        if (!IsValidIdentifier(c.name))
            return fail(QStringLiteral("Invalid column name: ") + c.name);
        QString part = QuoteIdentifier(c.name) + QLatin1Char(' ');
        if (c.autoIncrementKey) {
            part += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        } else {
            if (!isSafeDeclaredType(c.declaredType))
                return fail(QStringLiteral("Invalid column type: ") + c.declaredType);
            part += c.declaredType;
        }
        if (c.notNull)
            part += QStringLiteral(" NOT NULL");
        if (!c.defaultSqlLiteral.isEmpty()) {
            if (!IsSafeLiteral(c.defaultSqlLiteral))
                return fail(QStringLiteral("Invalid default value: ") + c.defaultSqlLiteral);
            part += QStringLiteral(" DEFAULT ") + c.defaultSqlLiteral;
        }
        parts << part;
    }
    return CreateTable(name, parts.join(QStringLiteral(", ")));
}

bool SchemaEditor::CreateTable(const QString &name, const QString &columnsDdl)
{
    if (!IsValidIdentifier(name))
        return fail(QStringLiteral("Invalid table name: ") + name);
    // One statement only: the column part may not end it or hide anything in a comment.
    if (columnsDdl.contains(QLatin1Char(';')) || columnsDdl.contains(QLatin1String("--"))
        || columnsDdl.contains(QLatin1String("/*")))
        return fail(QStringLiteral("Invalid column definitions"));
    if (!m_connection.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteIdentifier(name), columnsDdl)))
        return fail(m_connection.LastError());
    m_lastError.clear();
    return true;
}

bool SchemaEditor::CreateIndex(const QString &name, const QString &table, const QStringList &columns,
                               const QString &where)
{
    if (where.contains(QLatin1Char(';')) || where.contains(QLatin1String("--")) || where.contains(QLatin1String("/*")))
        return fail(QStringLiteral("Invalid index condition"));
    if (!IsValidIdentifier(name) || !IsValidIdentifier(table) || columns.isEmpty())
        return fail(QStringLiteral("Invalid index name, table or columns"));
    QStringList quoted;
    for (const QString &column : columns) {
        if (!IsValidIdentifier(column))
            return fail(QStringLiteral("Invalid column name: ") + column);
        quoted << QuoteIdentifier(column);
    }
    QString sql = QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                      .arg(QuoteIdentifier(name), QuoteIdentifier(table), quoted.join(QStringLiteral(", ")));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!m_connection.Execute(sql))
        return fail(m_connection.LastError());
    m_lastError.clear();
    return true;
}

bool SchemaEditor::HasIndex(const QString &name) const
{
    return hasObject(m_connection, "index", name);
}

bool SchemaEditor::VerifyDatabase(const QString &path, QString *error)
{
    const QString fault = fileHeaderFault(path);
    if (!fault.isEmpty()) {
        setError(error, fault);
        return false;
    }
    // A connection of its own, only reading, with the file mapped into memory: the check reads
    // every page once, and a copy being checked is not shared with anyone yet.
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        setError(error, QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_exec(db, "PRAGMA mmap_size = 4294967296", nullptr, nullptr, nullptr);
    QString why;
    // The engine's own count must agree with the file too (a copy cut short at a page boundary
    // whose header names no size).
    const qint64 pages = firstValue(db, "PRAGMA page_count").toLongLong();
    if (pages <= 0 || pages * firstValue(db, "PRAGMA page_size").toLongLong() != QFileInfo(path).size()) {
        why = sqlite3_errcode(db) != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(db))
                                               : QStringLiteral("the file does not hold the pages the database counts");
    } else {
        // Every page of every table and index is read and its structure checked; the windows
        // stay painted meanwhile.
        PaintWhileBusy painting(db);
        const QByteArray result = firstValue(db, "PRAGMA quick_check");
        if (result != "ok")
            why = result.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(result);
    }
    sqlite3_close_v2(db);
    setError(error, why);
    return why.isEmpty();
}

bool SchemaEditor::CompactInto(Connection &source, const QString &targetPath, QString *error, FileError *fileError)
{
    if (source.State() != adStateOpen) {
        setError(error, QStringLiteral("The connection is not open"));
        return false;
    }
    const QString target = ResolvePath(targetPath);
    const QString part = claimPart(target, error, fileError);
    if (part.isEmpty())
        return false;
    bool compacted;
    {
        PaintWhileBusy painting(source.handle());
        compacted = source.Execute(QStringLiteral("VACUUM INTO ?"), {part});
    }
    if (!compacted) {
        const std::optional<FileError> failure = writeFailureOf(source.handle(), source.LastErrorCode(), target);
        QFile::remove(part);
        if (failure)
            return fileFailure(error, fileError, *failure);
        setError(error, source.LastError());
        return false;
    }
    return putInPlace(part, target, error, fileError);
}

bool SchemaEditor::BackupTo(Connection &source, const QString &targetPath, QString *error, FileError *fileError)
{
    if (source.State() != adStateOpen) {
        setError(error, QStringLiteral("The connection is not open"));
        return false;
    }
    const QString target = ResolvePath(targetPath);
    const QString part = claimPart(target, error, fileError);
    if (part.isEmpty())
        return false;
    if (const std::optional<bool> copied = copyFileUnderReadLock(source, part, target, error, fileError))
        return *copied && putInPlace(part, target, error, fileError);
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        setError(error, QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc)));
        sqlite3_close_v2(copy);
        QFile::remove(part);
        return false;
    }
    sqlite3_extended_result_codes(copy, 1);
    sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source.handle(), "main");
    if (!backup) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(copy)));
        sqlite3_close_v2(copy);
        QFile::remove(part);
        return false;
    }
    // Another connection writing meanwhile restarts the copy; a lock makes it wait a while.
    PaintWhileBusy painting;
    QElapsedTimer waited;
    waited.start();
    do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (waited.elapsed() > Connection::defaultBusyTimeout())
                break;
            painting.paintIfDue();
            QThread::msleep(20);
        }
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    const QString message = QString::fromUtf8(sqlite3_errstr(rc));
    const std::optional<FileError> failure = rc == SQLITE_DONE ? std::nullopt : writeFailureOf(copy, rc, target);
    sqlite3_close_v2(copy);
    if (rc != SQLITE_DONE) {
        QFile::remove(part);
        if (failure)
            return fileFailure(error, fileError, *failure);
        setError(error, message);
        return false;
    }
    return putInPlace(part, target, error, fileError);
}

bool SchemaEditor::BackupTo(const QString &sourcePath, const QString &targetPath, QString *error, FileError *fileError)
{
    Connection source;
    if (!source.OpenFile(sourcePath)) {
        setError(error, source.LastError());
        return false;
    }
    return BackupTo(source, targetPath, error, fileError);
}
