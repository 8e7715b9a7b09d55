#include "platform/db/Connection.h"

#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTime>

#include <optional>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char *kEmployees = "CREATE TABLE tblEmployees (ID INTEGER PRIMARY KEY AUTOINCREMENT, FirstName TEXT COLLATE NOCASE,"
                         " OrderID INTEGER);"
                         "INSERT INTO tblEmployees (FirstName, OrderID) VALUES ('Ann', 2), ('bob', 1), ('Cy', 3);";

class ConnectionTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Connection::setOpenTimeout(100);
        Connection::setDefaultBusyTimeout(100);
    }
    void TearDown() override
    {
        Connection::setOpenTimeout(1000);
        Connection::setDefaultBusyTimeout(5000);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ConnectionTest, OpensTheDataSourceOfAJetConnectionString)
{
    const auto db = TempDatabase::Create(kEmployees, "db.resources");
    ASSERT_TRUE(db.isValid()) << db.error().toStdString();

    // Keys without regard to case, blanks, quotes, Windows separators and a case variant of the name.
    QString windowsPath = db.path();
    windowsPath.replace('/', '\\');
    windowsPath.replace("db.resources", "Db.Resources");
    const QStringList strings = {
        db.connectionString(),
        Connection::ConnectionStringFor(db.path()),
        "Provider=Microsoft.Jet.OLEDB.4.0; data source = " + windowsPath + " ;Persist Security Info=False",
        "DATA SOURCE=\"" + db.path() + "\";Jet OLEDB:Database Password=",
    };
    for (const QString &cs : strings) {
        Connection c;
        ASSERT_TRUE(c.Open(cs)) << cs.toStdString() << ": " << c.LastError().toStdString();
        EXPECT_EQ(c.State(), adStateOpen);
        EXPECT_EQ(c.FilePath(), db.path());
        EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblEmployees").toLongLong(), 3);
        EXPECT_EQ(c.ScalarValue("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
        EXPECT_EQ(c.ScalarValue("PRAGMA synchronous").toLongLong(), 2); // FULL
        c.Close();
        EXPECT_EQ(c.State(), adStateClosed);
    }
    EXPECT_EQ(Connection::DataSourceOf("Provider=x;Data Source='C:\\a;b.mdb';Mode=1"), QStringLiteral("C:/a;b.mdb"));
}

TEST_F(ConnectionTest, AnOpenThatCannotFindADatabaseFailsAndCreatesNothing)
{
    writeProgramFile("notes.txt", "This is not a database, just some text.\r\n");
    writeProgramFile("empty.resources", "");
    const QStringList strings = {
        Connection::ConnectionStringFor(inProgramFolder("missing.resources")),
        Connection::ConnectionStringFor(inProgramFolder("nofolder/missing.resources")),
        Connection::ConnectionStringFor(inProgramFolder("notes.txt")),
        Connection::ConnectionStringFor(inProgramFolder("empty.resources")),
        "Provider=Microsoft.Jet.OLEDB.4.0",
    };
    for (const QString &cs : strings) {
        Connection c;
        EXPECT_FALSE(c.Open(cs)) << cs.toStdString();
        EXPECT_EQ(c.State(), adStateClosed);
        EXPECT_FALSE(c.LastError().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(inProgramFolder("missing.resources")));
    EXPECT_EQ(readProgramFile("notes.txt"), QByteArray("This is not a database, just some text.\r\n"));
    EXPECT_EQ(readProgramFile("empty.resources"), QByteArray());
}

TEST_F(ConnectionTest, ALockedDatabaseIsAFailedOpenWithinTheTimeout)
{
    const auto db = TempDatabase::Create(kEmployees);
    Connection holder;
    ASSERT_TRUE(holder.Open(db.connectionString()));
    ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));

    Connection other;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(other.Open(db.connectionString()));
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(other.State(), adStateClosed);

    ASSERT_TRUE(holder.Execute("COMMIT"));
    EXPECT_TRUE(other.Open(db.connectionString())) << other.LastError().toStdString();

    // A write lock held elsewhere makes a statement fail after the busy timeout, not hang.
    ASSERT_TRUE(holder.Execute("BEGIN IMMEDIATE"));
    EXPECT_FALSE(other.Execute("UPDATE tblEmployees SET OrderID = 0"));
    EXPECT_NE(other.LastErrorCode(), 0);
    ASSERT_TRUE(holder.Execute("ROLLBACK"));
    EXPECT_TRUE(other.Execute("UPDATE tblEmployees SET OrderID = 0"));
}

TEST_F(ConnectionTest, AnExclusiveOpenKeepsOthersOutUntilItCloses)
{
    const auto db = TempDatabase::Create(kEmployees);
    Connection reader;
    ASSERT_TRUE(reader.Open(db.connectionString()));
    ASSERT_TRUE(reader.Execute("BEGIN; SELECT count(*) FROM tblEmployees"));
    Connection exclusive;
    const QString mode = db.connectionString() + ";Mode=Share Deny Read|Share Deny Write";
    EXPECT_FALSE(exclusive.Open(mode)); // someone is reading
    ASSERT_TRUE(reader.Execute("COMMIT"));

    ASSERT_TRUE(exclusive.Open(mode)) << exclusive.LastError().toStdString();
    EXPECT_EQ(exclusive.ScalarValue("SELECT count(*) FROM tblEmployees").toLongLong(), 3);
    Connection other;
    EXPECT_FALSE(other.Open(db.connectionString()));
    exclusive.Close();
    EXPECT_TRUE(other.Open(db.connectionString()));
}

TEST_F(ConnectionTest, EveryKindOfParameterRoundTrips)
{
    const auto db = TempDatabase::Create("CREATE TABLE t (v);");
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    struct Case
    {
        QVariant bound;
        QString storageClass;
        QVariant read;
    };
    const QList<Case> cases = {
        {QString("O'Brien \"Jr\"; DROP TABLE t; --"), "text", QString("O'Brien \"Jr\"; DROP TABLE t; --")},
        {QString::fromUtf8("caf\u00E9 \u2019"), "text", QString::fromUtf8("caf\u00E9 \u2019")},
        {QString(""), "text", QString("")},
        {QVariant(), "null", QVariant()},
        {QDate(2024, 2, 29), "text", QString("2024-02-29")},
        {QTime(9, 5, 7), "text", QString("09:05:07")},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), "text", QString("1999-12-31 23:59:58")},
        {QDate(), "null", QVariant()},
        {true, "integer", qlonglong(1)},
        {false, "integer", qlonglong(0)},
        {42, "integer", qlonglong(42)},
        {qlonglong(1) << 40, "integer", qlonglong(1) << 40},
        {12.5, "real", 12.5},
        {QByteArray("\x00\x01", 2), "blob", QByteArray("\x00\x01", 2)},
    };
    for (const Case &k : cases) {
        ASSERT_TRUE(c.Execute("DELETE FROM t; INSERT INTO t (v) VALUES (?)", {k.bound})) << c.LastError().toStdString();
        auto rs = c.OpenRecordset("SELECT v, typeof(v) FROM t WHERE v IS ? OR (? IS NULL AND v IS NULL)",
                                  {k.bound, k.bound});
        ASSERT_TRUE(rs) << c.LastError().toStdString();
        ASSERT_EQ(rs->RecordCount(), 1) << k.bound.toString().toStdString();
        EXPECT_EQ(rs->text(1), k.storageClass) << k.bound.toString().toStdString();
        EXPECT_EQ(rs->value(0), k.read) << k.bound.toString().toStdString();
        EXPECT_EQ(rs->value(0).metaType(), k.read.metaType()) << k.bound.toString().toStdString();
    }
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM sqlite_master WHERE name = 't'").toLongLong(), 1);
}

TEST_F(ConnectionTest, ParameterMismatchesAndBadSqlAreErrors)
{
    const auto db = TempDatabase::Create(kEmployees);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    EXPECT_FALSE(c.Execute("UPDATE tblEmployees SET OrderID = ? WHERE ID = ?", {1}));
    EXPECT_FALSE(c.Execute("UPDATE tblEmployees SET OrderID = ?", {1, 2}));
    EXPECT_FALSE(c.OpenRecordset("SELECT * FROM tblEmployees WHERE ID = ?"));
    EXPECT_FALSE(c.OpenRecordset("SELECT * FROM tblEmployees; DELETE FROM tblEmployees"));
    EXPECT_FALSE(c.Execute("UPDATE tblEmployees SET OrderID = ?", {QVariant::fromValue(QStringList{"x"})}));
    EXPECT_FALSE(c.Execute("SELEC nothing"));
    EXPECT_FALSE(c.LastError().isEmpty());
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblEmployees WHERE OrderID = 1").toLongLong(), 1);
    EXPECT_TRUE(c.LastError().isEmpty());

    Connection closed;
    EXPECT_FALSE(closed.Execute("SELECT 1"));
    EXPECT_FALSE(closed.OpenRecordset("SELECT 1"));
}

TEST_F(ConnectionTest, ExecuteRunsSeveralStatementsAndCountsRows)
{
    const auto db = TempDatabase::Create(kEmployees);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    qint64 changed = -1;
    ASSERT_TRUE(c.Execute("UPDATE tblEmployees SET OrderID = ? WHERE FirstName = ?; "
                          "INSERT INTO tblEmployees (FirstName, OrderID) VALUES (?, ?);",
                          {7, "ANN", "Dee", 4}, &changed));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(c.LastInsertId(), 4);
    ASSERT_TRUE(c.Execute("UPDATE tblEmployees SET OrderID = OrderID + 1", {}, &changed));
    EXPECT_EQ(changed, 4);
    // Text columns compare without regard to case.
    EXPECT_EQ(c.ScalarValue("SELECT OrderID FROM tblEmployees WHERE FirstName = ?", {"ann"}).toLongLong(), 8);
}

TEST_F(ConnectionTest, RecordsetNavigatesAndFindsFieldsWithoutRegardToCase)
{
    const auto db = TempDatabase::Create(
        QString(kEmployees)
        + "CREATE VIEW qryEmployees AS SELECT tblEmployees.ID AS \"tblEmployees.ID\", FirstName AS FirstName "
          "FROM tblEmployees ORDER BY OrderID;");
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    auto rs = c.OpenRecordset("SELECT * FROM qryEmployees");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->FieldCount(), 2);
    EXPECT_EQ(rs->FieldName(0), QStringLiteral("tblEmployees.ID"));
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_FALSE(rs->Bof());
    EXPECT_FALSE(rs->Eof());

    QStringList order;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        order << rs->text("firstname") + "=" + rs->text("TBLEMPLOYEES.ID");
    EXPECT_EQ(order, (QStringList{"bob=2", "Ann=1", "Cy=3"}));
    EXPECT_FALSE(rs->value("FirstName").isValid()); // at Eof
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());

    rs->MoveLast();
    EXPECT_EQ(rs->text(1), QStringLiteral("Cy"));
    EXPECT_EQ(rs->AbsolutePosition(), 3);
    rs->MovePrevious();
    rs->MovePrevious();
    EXPECT_EQ(rs->value("tblEmployees.id").toLongLong(), 2);
    rs->MovePrevious();
    EXPECT_TRUE(rs->Bof());
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->FieldIndex("nope"), -1);

    auto none = c.OpenRecordset("SELECT ID, NULL AS Empty FROM tblEmployees WHERE ID = ?", {99});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Bof());
    EXPECT_TRUE(none->Eof());
    none->MoveFirst();
    EXPECT_TRUE(none->Eof());

    auto nulls = c.OpenRecordset("SELECT ID, NULL AS Empty FROM tblEmployees WHERE ID = 1");
    EXPECT_TRUE(nulls->IsNull("empty"));
    EXPECT_EQ(nulls->text("Empty"), QString(""));
    EXPECT_FALSE(nulls->IsNull(0));
}

TEST_F(ConnectionTest, ReaderGoesForwardThroughTheRows)
{
    const auto db = TempDatabase::Create(kEmployees);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    auto r = c.OpenReader("SELECT ID, FirstName FROM tblEmployees WHERE OrderID >= ? ORDER BY OrderID", {2});
    ASSERT_TRUE(r);
    QStringList names;
    while (r->Next())
        names << r->text("FIRSTNAME");
    EXPECT_FALSE(r->Failed());
    EXPECT_EQ(names, (QStringList{"Ann", "Cy"}));
    EXPECT_FALSE(r->Next());
}

TEST_F(ConnectionTest, TheSqlClockIsTheProgramClock)
{
    const auto db = TempDatabase::Create(kEmployees);
    FixedClock clock(QDateTime(QDate(2026, 3, 7), QTime(23, 59, 30)));
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    EXPECT_EQ(c.ScalarValue("SELECT datetime('now', 'localtime')").toString(), "2026-03-07 23:59:30");
    // Each statement reads the clock afresh.
    clock.advanceSeconds(60);
    EXPECT_EQ(c.ScalarValue("SELECT date('now', 'localtime')").toString(), "2026-03-08");
    EXPECT_EQ(c.ScalarValue("SELECT CAST(strftime('%s', 'now') AS INTEGER)").toLongLong(),
              clock.now().toSecsSinceEpoch());
}

TEST_F(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    const auto db = TempDatabase::Create(kEmployees);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    {
        Transaction t(c);
        ASSERT_TRUE(t.Active());
        ASSERT_TRUE(c.Execute("DELETE FROM tblEmployees"));
    }
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblEmployees").toLongLong(), 3);
    {
        Transaction t(c);
        ASSERT_TRUE(c.Execute("DELETE FROM tblEmployees WHERE ID = 1"));
        {
            Transaction inner(c);
            ASSERT_TRUE(inner.Active());
            ASSERT_TRUE(c.Execute("DELETE FROM tblEmployees"));
        } // only the inner delete is undone
        {
            Transaction inner(c);
            ASSERT_TRUE(c.Execute("INSERT INTO tblEmployees (FirstName) VALUES ('Eve')"));
            ASSERT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(t.Commit());
        EXPECT_FALSE(t.Active());
    }
    EXPECT_EQ(c.ScalarValue("SELECT group_concat(FirstName) FROM tblEmployees").toString(), QStringLiteral("bob,Cy,Eve"));

    // The write lock is taken at the start, so a second writer cannot begin meanwhile.
    Connection other;
    ASSERT_TRUE(other.Open(db.connectionString()));
    Transaction first(c);
    ASSERT_TRUE(first.Active());
    Transaction second(other);
    EXPECT_FALSE(second.Active());
    EXPECT_FALSE(second.Commit());
}

// Runs `sql` on the file from a child process, as another PC sharing the file would.
bool RunInOtherProcess(const QString &path, const char *sql)
{
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        sqlite3 *db = nullptr;
        int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(ConnectionTest, AClosedConnectionIsKeptForTheNextOpenAndSeesOtherProcessesChanges)
{
    Connection::ReleaseKeptConnections();
    const auto db = TempDatabase::Create(kEmployees);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    sqlite3 *handle = c.handle();
    c.Close();
    EXPECT_EQ(Connection::KeptConnectionCount(), 1);

    // Another process writes; the kept connection, taken again, reads the new rows.
    ASSERT_TRUE(RunInOtherProcess(db.path(), "INSERT INTO tblEmployees (FirstName) VALUES ('Dee')"));
    ASSERT_TRUE(c.Open(db.connectionString()));
    EXPECT_EQ(c.handle(), handle);
    EXPECT_EQ(c.FilePath(), db.path());
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblEmployees").toLongLong(), 4);

    // Open at the same time, a second connection is a connection of its own.
    Connection second;
    ASSERT_TRUE(second.Open(db.connectionString()));
    EXPECT_NE(second.handle(), handle);
    ASSERT_TRUE(second.Execute("UPDATE tblEmployees SET OrderID = 9 WHERE FirstName = 'Dee'"));
    second.Close();
    c.Close();
    EXPECT_EQ(Connection::KeptConnectionCount(), 2);

    // A kept connection holds no lock: the other process still writes.
    EXPECT_TRUE(RunInOtherProcess(db.path(), "BEGIN EXCLUSIVE; DELETE FROM tblEmployees WHERE ID = 1; COMMIT"));
    ASSERT_TRUE(c.Open(db.connectionString()));
    EXPECT_EQ(c.ScalarValue("SELECT group_concat(FirstName || OrderID) FROM tblEmployees").toString(),
              QStringLiteral("bob1,Cy3,Dee9"));
}

TEST_F(ConnectionTest, AConnectionClosedWhileBusyOrAfterItsFileFailedIsNotKept)
{
    Connection::ReleaseKeptConnections();
    const auto db = TempDatabase::Create(kEmployees);

    // A reader its caller still holds: the connection goes with the reader.
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    auto reader = c.OpenReader("SELECT FirstName FROM tblEmployees ORDER BY ID");
    ASSERT_TRUE(reader && reader->Next());
    c.Close();
    EXPECT_EQ(Connection::KeptConnectionCount(), 0);
    Connection other;
    ASSERT_TRUE(other.Open(db.connectionString()));
    EXPECT_EQ(other.ScalarValue("SELECT count(*) FROM tblEmployees").toLongLong(), 3);
    other.Close();
    EXPECT_EQ(reader->value(0).toString(), QStringLiteral("Ann"));
    reader.reset();

    // An open transaction is rolled back, not kept.
    ASSERT_TRUE(c.Open(db.connectionString()));
    ASSERT_TRUE(c.Execute("BEGIN IMMEDIATE; DELETE FROM tblEmployees"));
    c.Close();
    ASSERT_TRUE(c.Open(db.connectionString()));
    EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblEmployees").toLongLong(), 3);

    // A pragma would stay with the connection: it is not kept.
    const int keptBefore = Connection::KeptConnectionCount();
    ASSERT_TRUE(c.Execute("PRAGMA query_only = ON"));
    c.Close();
    EXPECT_EQ(Connection::KeptConnectionCount(), keptBefore);
    ASSERT_TRUE(c.Open(db.connectionString()));
    EXPECT_TRUE(c.Execute("UPDATE tblEmployees SET OrderID = 6"));

    // A statement that failed on the file drops the connection.
    c.setError(SQLITE_IOERR_READ, QStringLiteral("disk I/O error"));
    const int kept = Connection::KeptConnectionCount();
    c.Close();
    EXPECT_EQ(Connection::KeptConnectionCount(), kept);
}

TEST_F(ConnectionTest, OnlyAStatementThatChangesTheConnectionItselfKeepsItFromTheNextOpen)
{
    const auto db = TempDatabase::Create("CREATE TABLE tblAttachments (SharedAppID INTEGER, Attachments TEXT, "
                                         "Template TEXT);");
    const struct
    {
        const char *sql;
        bool kept;
    } cases[] = {
        // Names and texts that hold a keyword are no keywords.
        {"INSERT INTO tblAttachments (SharedAppID, Attachments) VALUES (1, 'a.doc')", true},
        {"UPDATE tblAttachments SET Template = 'Attempt at a temp'", true},
        {"SELECT name FROM pragma_table_info('tblAttachments')", true},
        {"CREATE TABLE tblTemplates (ID INTEGER); DROP TABLE tblTemplates", true},
        {"/* ATTACH */ SELECT 1; -- PRAGMA query_only = ON\nSELECT 2", true},
        // Pragmas that only report.
        {"PRAGMA table_info(tblAttachments)", true},
        {"PRAGMA main.index_list(tblAttachments)", true},
        {"pragma user_version", true},
        // What stays with the connection, by the leading keywords of any of the statements.
        {"PRAGMA query_only = ON", false},
        {"  pragma main.cache_size = 100", false},
        {"PRAGMA cache_size(100)", false},
        {"ATTACH DATABASE ':memory:' AS other", false},
        {"SELECT 1; attach ':memory:' AS other", false},
        {"CREATE TEMP TABLE t (x)", false},
        {"create temporary view v AS SELECT 1", false},
        {"CREATE TABLE IF NOT EXISTS temp.t (x)", false},
        {"SELECT 1; /* set */ PRAGMA locking_mode = NORMAL", false},
    };
    for (const auto &c : cases) {
        Connection::ReleaseKeptConnections();
        Connection cn;
        ASSERT_TRUE(cn.Open(db.connectionString()));
        const QString sql = QString::fromUtf8(c.sql);
        if (sql.startsWith(QLatin1String("SELECT name")) || sql.startsWith(QLatin1String("PRAGMA table_info"))) {
            auto reader = cn.OpenReader(sql);
            ASSERT_TRUE(reader) << c.sql << ": " << cn.LastError().toStdString();
            while (reader->Next()) {
            }
        } else {
            ASSERT_TRUE(cn.Execute(sql)) << c.sql << ": " << cn.LastError().toStdString();
        }
        cn.Close();
        const qint64 opens = Connection::FreshOpenCount();
        ASSERT_TRUE(cn.Open(db.connectionString()));
        EXPECT_EQ(Connection::FreshOpenCount() - opens, c.kept ? 0 : 1) << c.sql;
        cn.Close();
    }
}

TEST_F(ConnectionTest, AFileReplacedOrRemovedUnderAKeptConnectionIsOpenedAfresh)
{
    Connection::ReleaseKeptConnections();
    const auto db = TempDatabase::Create(kEmployees);
    const auto backup = TempDatabase::Create("CREATE TABLE tblEmployees (ID INTEGER PRIMARY KEY, FirstName TEXT);"
                                             "INSERT INTO tblEmployees (FirstName) VALUES ('Restored');",
                                             "backup.resources");
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    c.Close();

    // A restore puts another file in place under the same name.
    ASSERT_EQ(std::rename(QFile::encodeName(backup.path()).constData(), QFile::encodeName(db.path()).constData()), 0);
    ASSERT_TRUE(c.Open(db.connectionString())) << c.LastError().toStdString();
    EXPECT_EQ(c.ScalarValue("SELECT group_concat(FirstName) FROM tblEmployees").toString(), QStringLiteral("Restored"));
    c.Close();

    // Text written over the file is no database, at once.
    writeProgramFile("test.resources", QByteArray("This is not a database, just some text.\r\n").repeated(200));
    EXPECT_FALSE(c.Open(db.connectionString()));
    EXPECT_EQ(c.LastErrorCode() & 0xFF, SQLITE_NOTADB);

    // A file gone is not found.
    ASSERT_TRUE(QFile::remove(db.path()));
    EXPECT_FALSE(c.Open(db.connectionString()));
    EXPECT_EQ(c.LastErrorCode(), SQLITE_CANTOPEN);
    EXPECT_EQ(Connection::KeptConnectionCount(), 0);
}

TEST_F(ConnectionTest, AKeptConnectionToALockedFileIsAFailedOpen)
{
    Connection::ReleaseKeptConnections();
    const auto db = TempDatabase::Create(kEmployees);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    c.Close();

    Connection holder;
    ASSERT_TRUE(holder.Open(db.connectionString()));
    ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(c.Open(db.connectionString()));
    EXPECT_EQ(c.State(), adStateClosed);
    ASSERT_TRUE(holder.Execute("COMMIT"));
    EXPECT_TRUE(c.Open(db.connectionString())) << c.LastError().toStdString();
}

TEST_F(ConnectionTest, AFailedStatementKeepsItsErrorWhenTheTransactionRollsBack)
{
    const auto db = TempDatabase::Create(kEmployees);
    Connection c;
    ASSERT_TRUE(c.Open(db.connectionString()));
    c.Execute("CREATE UNIQUE INDEX byOrder ON tblEmployees (OrderID)");
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        {
            Transaction outer(c);
            ASSERT_TRUE(outer.Active());
            std::optional<Transaction> inner;
            if (nested)
                inner.emplace(c);
            ASSERT_TRUE(c.Execute("DELETE FROM tblEmployees WHERE ID = 1"));
            EXPECT_FALSE(c.Execute("INSERT INTO tblEmployees (FirstName, OrderID) VALUES ('Dee', 3)"));
        }
        EXPECT_EQ(c.LastError(), QStringLiteral("UNIQUE constraint failed: tblEmployees.OrderID"));
        EXPECT_EQ(c.LastErrorCode(), 2067); // SQLITE_CONSTRAINT_UNIQUE
        EXPECT_EQ(c.ScalarValue("SELECT count(*) FROM tblEmployees").toLongLong(), 3);
    }
}

} // namespace
