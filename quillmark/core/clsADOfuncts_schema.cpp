// The schema members of clsADOfuncts: the five upgrade steps, the version check, the compaction
// and the table list.

#include "quillmark/core/clsADOfuncts.h"

#include "platform/db/SchemaEditor.h"
#include "platform/files/FileNames.h"
#include "platform/files/FileWrite.h"
#include "platform/files/ProgramFolder.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/DatabaseFileCheck.h"
#include "quillmark/core/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <sqlite3.h>

namespace {

// A compaction copy in BackUp: "dbDup" with its number and ".resources".
bool isCompactionCopy(const QString &name)
{
    static const QRegularExpression copy(QStringLiteral("^dbDup\\d+\\.resources$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return copy.match(name).hasMatch();
}

// What compactions of earlier runs left in BackUp when the program was stopped in the middle:
// whole copies that were never removed and the temporary files of copies cut short.
void removeEarlierCompactionCopies(const QString &backUp)
{
    RemoveUnfinishedParts(backUp, isCompactionCopy);
    const QDir dir(backUp);
    for (const QString &name : dir.entryList(QDir::Files))
        if (isCompactionCopy(name))
            QFile::remove(dir.filePath(name));
}

// The provider's number for a failed statement (E_FAIL), and for work on a connection that is
// not open.
constexpr int kDbFailure = -2147467259;
constexpr int kObjectClosed = 3704;

[[noreturn]] void raiseDbError(const Connection &cn, const QString &fallback = QString())
{
    const QString text = cn.LastError().isEmpty() ? fallback : cn.LastError();
    throw VbError(kDbFailure, text);
}

[[noreturn]] void raiseDbError(const QString &text)
{
    throw VbError(kDbFailure, text);
}

// Opens the step's connection through ConnectDB; when the user gave up, the step stops at its
// first statement, as work on a closed connection does. A file without the program's own tables
// is never upgraded: the step stops before it writes anything.
void connectOrRaise(clsADOfuncts &ado, const QString &path, Connection &cn)
{
    if (!ado.ConnectDB(Connection::ConnectionStringFor(path), cn))
        throw VbError(kObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    if (!IsQuillmarkDatabase(cn)) {
        cn.Close();
        raiseDbError(QStringLiteral("'%1' is not a Quillmark database.").arg(path));
    }
}

// Adds a column as the schema defines it (kind and default).
bool addSchemaColumn(SchemaEditor &editor, const QString &table, const QString &column)
{
    const Schema::Column *def = Schema::column(table, column);
    if (!def)
        return false;
    return editor.AddColumn(table, def->name, Schema::declaredType(def->kind), def->defaultSql, def->notNull);
}

// Creates a table of the schema with the columns of the given versions, and its indexes.
bool createSchemaTable(Connection &cn, const QString &table, Schema::Origins parts)
{
    const Schema::Table *def = Schema::table(table);
    if (!def)
        return false;
    SchemaEditor editor(cn);
    if (!editor.CreateTable(def->name, Schema::columnsDdl(*def, parts))) {
        cn.setError(kDbFailure, editor.LastError());
        return false;
    }
    for (const QString &statement : Schema::indexStatements(*def)) {
        if (!cn.Execute(statement))
            return false;
    }
    return true;
}

// A plain text as an RTF document in the rich-text box's default font, in the form of the
// shipped letter templates (header, text with "\par " for each line break, "\par }").
QString plainTextToRtf(const QString &text)
{
    QString body;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QChar ch : normalised) {
        const ushort u = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            body += QLatin1Char('\\');
            body += ch;
        } else if (ch == QLatin1Char('\n')) {
            body += QStringLiteral("\\par ");
        } else if (ch == QLatin1Char('\t')) {
            body += QStringLiteral("\\tab ");
        } else if (u < 0x80) {
            body += ch;
        } else if (u < 0x100) {
            body += QStringLiteral("\\'%1").arg(u, 2, 16, QLatin1Char('0'));
        } else {
            body += QStringLiteral("\\u%1?").arg(qint16(u));
        }
    }
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}}"
                          "\\viewkind4\\uc1\\pard\\lang1033\\f0\\fs17 ")
           + body + QStringLiteral("\\par }");
}

// Letters whose content is not RTF yet become RTF, with every comma stored as "||".
void convertPlainLetters(Connection &cn)
{
    auto rs = cn.OpenRecordset(QStringLiteral("SELECT ID, Content FROM tblLetters"));
    if (!rs)
        return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString content = rs->text(QStringLiteral("Content"));
        if (content.startsWith(QStringLiteral("{\\")))
            continue;
        QString rtf = plainTextToRtf(content);
        rtf.replace(QLatin1Char(','), QStringLiteral("||"));
        cn.Execute(QStringLiteral("UPDATE tblLetters SET Content = ? WHERE ID = ?"), {rtf, rs->value(QStringLiteral("ID"))});
    }
}

// Holds off every other writer of the database file `path` from before its compacted copy is
// made until the copy is in place: `copier`, which makes the copy, keeps the program's writers'
// turn, and `locker` the file's write lock (a write transaction; in exclusive locking mode its
// end keeps the file locked for the copy back). Other connections read the file until the copy
// goes back. False with the reason when a writer held on past the busy wait.
bool holdOffWriters(const QString &path, Connection &copier, Connection &locker, QString *error)
{
    // The locking mode is set before the turn is taken: setting it queues like a write.
    if (!locker.OpenFile(path) || !locker.Execute(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))) {
        *error = locker.LastError();
        return false;
    }
    if (!copier.OpenFile(path) || !copier.beginWriterTurn()) {
        *error = copier.LastError();
        return false;
    }
    // Not through Execute, which would queue the locker behind the copier's turn.
    if (sqlite3_exec(locker.handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(locker.handle()));
        return false;
    }
    return true;
}

// Puts the database file `copyPath` in place of the database that `locker` holds locked
// (holdOffWriters), through the engine, so the file stays one database for every connection that
// shares it.
bool replaceDatabaseContent(Connection &locker, const QString &copyPath, QString *error)
{
    // The end of the write transaction takes the exclusive lock, which the locking mode keeps.
    if (!locker.Execute(QStringLiteral("COMMIT"))) {
        *error = locker.LastError();
        return false;
    }
    sqlite3 *source = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(copyPath).constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        *error = QString::fromUtf8(source ? sqlite3_errmsg(source) : sqlite3_errstr(rc));
        sqlite3_close_v2(source);
        return false;
    }
    sqlite3_backup *backup = sqlite3_backup_init(locker.handle(), "main", source, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(locker.handle()));
        sqlite3_close_v2(source);
        return false;
    }
    rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(source);
        return false;
    }
    sqlite3_close_v2(source);
    return true;
}

} // namespace

void clsADOfuncts::CollateTables(Recordset &rs1, Recordset &rs2)
{
    Q_UNUSED(rs1);
    for (; !rs2.Eof(); rs2.MoveNext()) {
    }
}

void clsADOfuncts::CheckColsExist(const QString &mDbPathName)
{
    {
        Connection cn;
        connectOrRaise(*this, mDbPathName, cn);
        SchemaEditor editor(cn);
        if (!editor.HasTable(QStringLiteral("tblCancellations")))
            raiseDbError(QStringLiteral("The Microsoft Jet database engine cannot find the input table or query 'tblCancellations'."));
        if (editor.ColumnCount(QStringLiteral("tblCancellations")) >= 4)
            return;
    }

    // From here each statement that fails is passed over and the next one runs.
    Connection cn;
    if (!cn.Open(Connection::ConnectionStringFor(mDbPathName)))
        raiseDbError(cn);
    SchemaEditor editor(cn);

    cn.Execute(QStringLiteral("DELETE FROM tblCancellations"));
    for (const char *col : {"CustID", "ResourceID", "TextDate"})
        addSchemaColumn(editor, QStringLiteral("tblCancellations"), QString::fromLatin1(col));
    addSchemaColumn(editor, QStringLiteral("tblEmployees"), QStringLiteral("Attachments"));
    addSchemaColumn(editor, QStringLiteral("tblCustomers"), QStringLiteral("Attachments"));
    addSchemaColumn(editor, QStringLiteral("tblSales"), QStringLiteral("CustPaid"));
    createSchemaTable(cn, QStringLiteral("tblDailyNotes"), Schema::AllOrigins);
    createSchemaTable(cn, QStringLiteral("tblAttachments"), Schema::AllOrigins);

    convertPlainLetters(cn);

    DoEvents();
    cn.Execute(QStringLiteral("UPDATE tblSales SET CustPaid = 1"));

    // Appointments without a finish time go with all their rows.
    if (auto rs = cn.OpenRecordset(QStringLiteral(
            "SELECT DISTINCT SharedAppID FROM tblAppTimes WHERE Duration IS NULL OR Duration = ''"))) {
        for (; !rs->Eof(); rs->MoveNext())
            DeleteAppointmentRows(cn, rs->value(0).toLongLong());
    }
    cn.Close();
}

void clsADOfuncts::CheckColsExists2(const QString &mDbPathName)
{
    Connection cn;
    connectOrRaise(*this, mDbPathName, cn);
    SchemaEditor editor(cn);
    if (!editor.HasTable(QStringLiteral("tblAppSales")))
        raiseDbError(QStringLiteral("The Microsoft Jet database engine cannot find the input table or query 'tblAppSales'."));
    if (editor.HasColumn(QStringLiteral("tblAppSales"), QStringLiteral("PriceSpecified")))
        return;

    if (!addSchemaColumn(editor, QStringLiteral("tblAppSales"), QStringLiteral("PriceSpecified")))
        raiseDbError(editor.LastError());
    // Prices stored before this version were always set by hand at checkout.
    if (!cn.Execute(QStringLiteral("UPDATE tblAppSales SET PriceSpecified = 1")))
        raiseDbError(cn);
    cn.Close();
}

void clsADOfuncts::CheckColsExists3(const QString &mDbPathName)
{
    Connection cn;
    connectOrRaise(*this, mDbPathName, cn);
    SchemaEditor editor(cn);
    if (editor.HasColumn(QStringLiteral("tblSMSReplies"), QStringLiteral("MsgID")))
        return;

    // The SMS tables first (tblSMSBatchs with RealDateTime, which the version check requires),
    // then the letters' deleted flag, then the templates that are not there yet.
    const Schema::Origins parts = Schema::AllOrigins & ~Schema::origin(Schema::Step4);
    for (const char *table : {"tblSMSReplies", "tblSMSDeliveries", "tblSMSBatchs"}) {
        const QString name = QString::fromLatin1(table);
        if (!editor.HasTable(name) && !createSchemaTable(cn, name, parts))
            raiseDbError(cn);
    }
    if (!editor.HasColumn(QStringLiteral("tblLetters"), QStringLiteral("IsDeleted"))
        && !addSchemaColumn(editor, QStringLiteral("tblLetters"), QStringLiteral("IsDeleted")))
        raiseDbError(editor.LastError());
    for (const Schema::Letter &letter : Schema::letterTemplates()) {
        const QVariant there = cn.ScalarValue(QStringLiteral("SELECT count(*) FROM tblLetters WHERE Title = ?"), {letter.title});
        if (!cn.LastError().isEmpty())
            raiseDbError(cn);
        if (there.toLongLong() > 0)
            continue;
        if (!cn.Execute(QStringLiteral("INSERT INTO tblLetters (Title, Subject, Content) VALUES (?, ?, ?)"),
                        {letter.title, letter.subject, letter.content}))
            raiseDbError(cn);
    }
    cn.Close();
}

void clsADOfuncts::CheckColsExists4(const QString &mDbPathName)
{
    Connection cn;
    connectOrRaise(*this, mDbPathName, cn);
    SchemaEditor editor(cn);
    if (!editor.HasTable(QStringLiteral("tblSMSBatchs")))
        raiseDbError(QStringLiteral("The Microsoft Jet database engine cannot find the input table or query 'tblSMSBatchs'."));
    if (editor.HasColumn(QStringLiteral("tblSMSBatchs"), QStringLiteral("DeliveryReports")))
        return;

    if (!addSchemaColumn(editor, QStringLiteral("tblSMSBatchs"), QStringLiteral("DeliveryReports")))
        raiseDbError(editor.LastError());
    if (!cn.Execute(QStringLiteral("UPDATE tblSMSBatchs SET DeliveryReports = 0")))
        raiseDbError(cn);
    cn.Close();
}

void clsADOfuncts::CheckColsExists5(const QString &mDbPathName)
{
    Connection cn;
    connectOrRaise(*this, mDbPathName, cn);
    SchemaEditor editor(cn);
    if (editor.HasColumn(QStringLiteral("tblCustomerCustomInfo"), QStringLiteral("CustID")))
        return;
    if (!createSchemaTable(cn, QStringLiteral("tblCustomerCustomInfo"), Schema::AllOrigins))
        raiseDbError(cn);
    cn.Close();
}

void clsADOfuncts::CheckIndexesExist(const QString &mDbPathName)
{
    Connection cn;
    connectOrRaise(*this, mDbPathName, cn);
    SchemaEditor editor(cn);
    for (const Schema::CoveringIndex &index : Schema::coveringIndexes()) {
        if (editor.HasIndex(index.name))
            continue;
        bool columnsThere = true;
        for (const QString &column : index.columns)
            columnsThere = columnsThere && editor.HasColumn(index.table, column);
        if (columnsThere && !editor.CreateIndex(index.name, index.table, index.columns, index.where))
            raiseDbError(cn);
    }
    cn.Close();
}

bool clsADOfuncts::CheckDBVersonIs218(const QString &mDbPathName)
{
    Connection cn;
    if (!ConnectDB(Connection::ConnectionStringFor(mDbPathName), cn))
        return false;
    SchemaEditor editor(cn);
    const bool result = editor.HasColumn(QStringLiteral("tblSMSBatchs"), QStringLiteral("RealDateTime"));
    cn.Close();
    return result;
}

void clsADOfuncts::CompactDB(const QString &mDbPath)
{
    QString error;
    const QString backUp = ResolveFileName(ProgramFolder(), QStringLiteral("BackUp"));
    QString copy;
    // Held while this compaction runs, so that the copies another one is working on are left alone.
    QLockFile compacting(JoinPath(backUp, QStringLiteral("dbDup.lock")));
    compacting.setStaleLockTime(0); // stale only when its program no longer runs
    bool ok = FolderExists(backUp);
    if (!ok) {
        error = QStringLiteral("Path not found");
    } else {
        if (compacting.tryLock(0))
            removeEarlierCompactionCopies(backUp);
        for (int n = 0;; ++n) {
            copy = JoinPath(backUp, QStringLiteral("dbDup%1.resources").arg(n));
            if (!FileExists(copy))
                break;
        }
    }

    // No save of another user may land between the copy and its way back: it would be lost.
    Connection cn;
    Connection locker;
    if (ok) {
        DoEvents();
        ok = holdOffWriters(mDbPath, cn, locker, &error);
    }
    if (ok)
        ok = SchemaEditor::CompactInto(cn, copy, &error);
    if (ok)
        ok = replaceDatabaseContent(locker, copy, &error);
    locker.Close();
    cn.Close();
    compacting.unlock();

    if (!ok) {
        MsgBox(QStringLiteral("Compacting Database exception: ") + error + QStringLiteral("\r\n\r\n")
                   + QStringLiteral("You may need to restore the saved back up."),
               vbExclamation + vbOKOnly);
        EndProgram();
        return;
    }
    QFile::remove(copy);
}

QStringList clsADOfuncts::ReturnDBTableName(const QString &mDbPath)
{
    Connection cn;
    if (!cn.Open(Connection::ConnectionStringFor(mDbPath)))
        raiseDbError(cn);
    auto rs = cn.OpenRecordset(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') ORDER BY name COLLATE NOCASE"));
    if (!rs)
        raiseDbError(cn);
    QStringList names;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString name = rs->text(0);
        if (name.left(3).toUpper() == QLatin1String("TBL"))
            names << name;
    }
    cn.Close();
    return names;
}
