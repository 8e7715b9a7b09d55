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
        return QStringLiteral("the file holds %1 of the %2 pages its header names").arg(size / pageSize).arg(headerPages);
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
    QString why = fileHeaderFault(path);
    if (!why.isEmpty()) {
        setError(error, why);
        return false;
    }
    Connection check;
    if (!check.OpenFile(path)) {
        setError(error, check.LastError());
        return false;
    }
    // The engine's own count must agree with the file too (a copy cut short at a page boundary
    // whose header names no size).
    const qint64 pages = check.ScalarValue(QStringLiteral("PRAGMA page_count")).toLongLong();
    const qint64 pageSize = check.ScalarValue(QStringLiteral("PRAGMA page_size")).toLongLong();
    if (pages <= 0 || pages * pageSize != QFileInfo(path).size()) {
        setError(error, QStringLiteral("the file does not hold the pages the database counts"));
        return false;
    }
    // Every page of every table and index is read and its structure checked; the windows stay
    // painted meanwhile.
    PaintWhileBusy painting(check.handle());
    auto rs = check.OpenRecordset(QStringLiteral("PRAGMA quick_check"));
    if (!rs) {
        setError(error, check.LastError());
        return false;
    }
    if (rs->RecordCount() != 1 || rs->text(0) != QLatin1String("ok")) {
        setError(error, rs->RecordCount() ? rs->text(0) : QStringLiteral("no result"));
        return false;
    }
    return true;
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
    // The copy goes a stretch of pages at a time, so that the windows repaint in between. A read
    // transaction held on the source for the whole copy keeps it one state of the file: another
    // connection's write waits for its end, as it would for one step over the whole file. When
    // that transaction cannot be had, a write meanwhile restarts the copy, and a lock makes it
    // wait a while.
    bool holdsRead = false;
    if (sqlite3_get_autocommit(source.handle())) {
        holdsRead = sqlite3_exec(source.handle(), "BEGIN; SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr,
                                 nullptr)
                    == SQLITE_OK;
        if (!holdsRead && !sqlite3_get_autocommit(source.handle()))
            sqlite3_exec(source.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    constexpr int kPagesPerStep = 1024;
    PaintWhileBusy painting;
    QElapsedTimer waited;
    waited.start();
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (waited.elapsed() > Connection::defaultBusyTimeout())
                break;
            QThread::msleep(20);
        }
        painting.paintIfDue();
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    sqlite3_backup_finish(backup);
    if (holdsRead)
        sqlite3_exec(source.handle(), "COMMIT", nullptr, nullptr, nullptr);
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
