#include "platform/db/Connection.h"
#include "platform/db/SchemaEditor.h"
#include "platform/files/FileError.h"

#include "support/DiskTrouble.h"
#include "support/FinishedProcess.h"
#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

const char *kSchema = "CREATE TABLE tblCancellations (ID INTEGER PRIMARY KEY AUTOINCREMENT, SharedAppID INTEGER,"
                      " Reason TEXT COLLATE NOCASE);"
                      "INSERT INTO tblCancellations (SharedAppID, Reason) VALUES (1, 'ill'), (2, 'away');"
                      "CREATE VIEW qryCancellations AS SELECT ID AS ID FROM tblCancellations;";

class SchemaEditorTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_db = TempDatabase::Create(kSchema, "db.resources");
        ASSERT_TRUE(m_db.isValid()) << m_db.error().toStdString();
        ASSERT_TRUE(m_conn.Open(m_db.connectionString()));
    }
    TempDatabase m_db;
    Connection m_conn;
};

TEST_F(SchemaEditorTest, ListsTablesViewsAndColumns)
{
    SchemaEditor editor(m_conn);
    EXPECT_EQ(editor.Tables(), QStringList{"tblCancellations"}); // sqlite_sequence left out
    EXPECT_EQ(editor.Views(), QStringList{"qryCancellations"});
    EXPECT_TRUE(editor.HasTable("TBLCANCELLATIONS"));
    EXPECT_FALSE(editor.HasTable("qryCancellations"));
    EXPECT_TRUE(editor.HasView("qrycancellations"));
    EXPECT_FALSE(editor.HasTable("tblSMSReplies"));

    const auto columns = editor.Columns("tblcancellations");
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[0].name, QStringLiteral("ID"));
    EXPECT_TRUE(columns[0].primaryKey);
    EXPECT_EQ(columns[2].declaredType, QStringLiteral("TEXT"));
    EXPECT_EQ(editor.ColumnCount("tblCancellations"), 3);
    EXPECT_TRUE(editor.HasColumn("tblCancellations", "reason"));
    EXPECT_FALSE(editor.HasColumn("tblCancellations", "CustID"));
    EXPECT_TRUE(editor.Columns("tblMissing").isEmpty());
    // A name that is an attempt at SQL finds nothing and harms nothing.
    EXPECT_TRUE(editor.Columns("tblCancellations'); DROP TABLE tblCancellations; --").isEmpty());
    EXPECT_TRUE(editor.HasTable("tblCancellations"));
}

TEST_F(SchemaEditorTest, AddedColumnsGiveExistingRowsTheirDefault)
{
    SchemaEditor editor(m_conn);
    ASSERT_TRUE(editor.AddColumn("tblCancellations", "CustID", "INTEGER", "0")) << editor.LastError().toStdString();
    ASSERT_TRUE(editor.AddColumn("tblCancellations", "TextDate", "TEXT COLLATE NOCASE", "'01/01/1980'"));
    ASSERT_TRUE(editor.AddColumn("tblCancellations", "Note", "TEXT", SchemaEditor::TextLiteral("it's")));
    ASSERT_TRUE(editor.AddColumn("tblCancellations", "Flag", "INTEGER", "0", true));
    EXPECT_EQ(editor.ColumnCount("tblCancellations"), 7);
    EXPECT_EQ(editor.Columns("tblCancellations")[4].defaultValue, QStringLiteral("'01/01/1980'"));

    auto rs = m_conn.OpenRecordset("SELECT CustID, TextDate, Note, Flag FROM tblCancellations");
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->value("CustID"), QVariant(qlonglong(0)));
    EXPECT_EQ(rs->text("TextDate"), QStringLiteral("01/01/1980"));
    EXPECT_EQ(rs->text("Note"), QStringLiteral("it's"));

    EXPECT_FALSE(editor.AddColumn("tblCancellations", "CustID", "INTEGER", "0")); // already there
    EXPECT_FALSE(editor.LastError().isEmpty());
}

TEST_F(SchemaEditorTest, RefusesNamesTypesAndDefaultsThatAreNotPlain)
{
    SchemaEditor editor(m_conn);
    const struct
    {
        QString table, column, type, literal;
    } refused[] = {
        {"tblCancellations\"; DROP TABLE x; --", "C", "INTEGER", ""},
        {"tblCancellations", "C\"", "INTEGER", ""},
        {"tblCancellations", "", "INTEGER", ""},
        {"tblCancellations", "C", "INTEGER; DROP TABLE tblCancellations", ""},
        {"tblCancellations", "C", "INTEGER", "0; DROP TABLE tblCancellations"},
        {"tblCancellations", "C", "INTEGER", "(SELECT 1)"},
        {"tblCancellations", "C", "TEXT", "'a' || 'b'"},
    };
    for (const auto &r : refused)
        EXPECT_FALSE(editor.AddColumn(r.table, r.column, r.type, r.literal)) << r.column.toStdString();
    EXPECT_EQ(editor.ColumnCount("tblCancellations"), 3);
    EXPECT_FALSE(editor.CreateTable("tblX", "ID INTEGER); DROP TABLE tblCancellations; --"));
    EXPECT_TRUE(editor.HasTable("tblCancellations"));

    for (const char *ok : {"0", "-1", "2.50", "'01/01/1980'", "''", "'it''s'", "NULL", "False"})
        EXPECT_TRUE(SchemaEditor::IsSafeLiteral(ok)) << ok;
    EXPECT_TRUE(SchemaEditor::IsValidIdentifier("Persist Info_2"));
    EXPECT_FALSE(SchemaEditor::IsValidIdentifier("tbl.X"));
}

TEST_F(SchemaEditorTest, CreatesTablesFromColumnDefinitions)
{
    SchemaEditor editor(m_conn);
    QList<SchemaEditor::ColumnDef> columns = {
        {"ID", "", "", false, true},
        {"CustID", "INTEGER", "", true, false},
    };
    for (int i = 1; i <= 20; ++i)
        columns.append({QString::number(i), "TEXT COLLATE NOCASE", "", false, false});
    ASSERT_TRUE(editor.CreateTable("tblCustomerCustomInfo", columns)) << editor.LastError().toStdString();
    const auto info = editor.Columns("tblCustomerCustomInfo");
    ASSERT_EQ(info.size(), 22);
    EXPECT_TRUE(info[0].primaryKey);
    EXPECT_TRUE(info[1].notNull);
    EXPECT_EQ(info[21].name, QStringLiteral("20"));

    ASSERT_TRUE(m_conn.Execute("INSERT INTO tblCustomerCustomInfo (CustID, \"20\") VALUES (?, ?)", {5, "x"}));
    EXPECT_EQ(m_conn.LastInsertId(), 1);
    EXPECT_FALSE(m_conn.Execute("INSERT INTO tblCustomerCustomInfo (\"1\") VALUES ('no CustID')"));
    EXPECT_FALSE(editor.CreateTable("tblCustomerCustomInfo", columns));

    ASSERT_TRUE(editor.CreateTable("tblDailyNotes", "\"Note\" TEXT DEFAULT '', \"TextDate\" TEXT DEFAULT '01/01/1980'"));
    EXPECT_TRUE(editor.HasColumn("tblDailyNotes", "TextDate"));
}

TEST_F(SchemaEditorTest, CompactedCopyOpensWithTheSameRows)
{
    ASSERT_TRUE(m_conn.Execute("DELETE FROM tblCancellations WHERE ID = 1"));
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
    const QString target = inProgramFolder("BackUp/dbDup0.resources");
    writeProgramFile("BackUp/dbDup0.resources", "an older copy");
    QString error;
    ASSERT_TRUE(SchemaEditor::CompactInto(m_conn, target, &error)) << error.toStdString();

    Connection copy;
    ASSERT_TRUE(copy.Open(Connection::ConnectionStringFor(target)));
    auto rs = copy.OpenRecordset("SELECT SharedAppID, Reason FROM tblCancellations");
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->text("Reason"), QStringLiteral("away"));
    EXPECT_TRUE(SchemaEditor(copy).HasView("qryCancellations"));
    EXPECT_EQ(copy.ScalarValue("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    // No part file is left behind.
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files), QStringList{"dbDup0.resources"});

    EXPECT_FALSE(SchemaEditor::CompactInto(m_conn, inProgramFolder("nofolder/x.resources"), &error));
    Connection closed;
    EXPECT_FALSE(SchemaEditor::CompactInto(closed, inProgramFolder("y.resources"), &error));
}

TEST_F(SchemaEditorTest, BackupCopiesADatabaseThatIsInUse)
{
    ASSERT_TRUE(m_conn.Execute("INSERT INTO tblCancellations (SharedAppID, Reason) VALUES (3, 'late')"));
    QString error;
    const QString target = inProgramFolder("copy.resources");
    ASSERT_TRUE(SchemaEditor::BackupTo(m_db.path(), target, &error)) << error.toStdString();
    Connection copy;
    ASSERT_TRUE(copy.OpenFile(target));
    EXPECT_EQ(copy.ScalarValue("SELECT count(*) FROM tblCancellations").toLongLong(), 3);
    copy.Close();

    // A copy over an existing target replaces it.
    ASSERT_TRUE(m_conn.Execute("DELETE FROM tblCancellations"));
    ASSERT_TRUE(SchemaEditor::BackupTo(m_conn, target, &error)) << error.toStdString();
    ASSERT_TRUE(copy.OpenFile(target));
    EXPECT_EQ(copy.ScalarValue("SELECT count(*) FROM tblCancellations").toLongLong(), 0);

    EXPECT_FALSE(SchemaEditor::BackupTo(inProgramFolder("missing.resources"), inProgramFolder("z.resources"), &error));
    EXPECT_FALSE(QFile::exists(inProgramFolder("z.resources")));
    EXPECT_FALSE(QFile::exists(inProgramFolder("missing.resources")));
}

// A copy cut short by a stopped program leaves its temporary file (and SQLite's journal beside
// it); the next copy to the same name removes them, and only them.
TEST_F(SchemaEditorTest, TheNextCopyRemovesWhatAnInterruptedCopyLeft)
{
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
    const qint64 stopped = FinishedProcessId();
    ASSERT_GT(stopped, 0);
    const qint64 running = QCoreApplication::applicationPid();
    const QString target = QStringLiteral("QmarkAutoFortnightlyBackup.resources");
    const QStringList left = {target + QStringLiteral(".part-%1-1").arg(stopped),
                              target + QStringLiteral(".part-%1-1-journal").arg(stopped),
                              target + QStringLiteral(".part-%1-7").arg(stopped)};
    const QStringList kept = {target + QStringLiteral(".part-%1-3").arg(running), // a copy being made now
                              QStringLiteral("other.resources.part-%1-1").arg(stopped),
                              target + QStringLiteral(".partial"), QStringLiteral("notes.txt")};
    for (const QString &name : left + kept)
        writeProgramFile("BackUp/" + name, "half a copy");

    QString error;
    ASSERT_TRUE(SchemaEditor::BackupTo(m_db.path(), inProgramFolder("BackUp/" + target), &error))
        << error.toStdString();
    QStringList expected = kept;
    expected << target;
    expected.sort();
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_TRUE(SchemaEditor::VerifyDatabase(inProgramFolder("BackUp/" + target)));
}

TEST_F(SchemaEditorTest, VerifyTellsDatabasesFromOtherFiles)
{
    writeProgramFile("notes.txt", "plain text that is long enough to look like something");
    QByteArray damaged = readProgramFile("db.resources");
    ASSERT_GT(damaged.size(), 8192);
    damaged.replace(4096, 64, QByteArray(64, '\xAB')); // the header of the second page scrambled
    writeProgramFile("damaged.resources", damaged);
    EXPECT_TRUE(SchemaEditor::VerifyDatabase(m_db.path()));
    EXPECT_FALSE(SchemaEditor::VerifyDatabase(inProgramFolder("notes.txt")));
    EXPECT_FALSE(SchemaEditor::VerifyDatabase(inProgramFolder("damaged.resources")));
    EXPECT_FALSE(SchemaEditor::VerifyDatabase(inProgramFolder("missing.resources")));
}

// A copy of a database of some size (tables and an index over several levels of pages), made
// the way a backup makes it.
QByteArray copyWithManyPages(Connection &conn, const QString &copyPath)
{
    EXPECT_TRUE(conn.Execute(
        QStringLiteral("CREATE TABLE tblNotes (ID INTEGER PRIMARY KEY, Note TEXT COLLATE NOCASE, Longer TEXT);"
                       "CREATE INDEX idx_tblNotes_Note ON tblNotes (Note);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                       "INSERT INTO tblNotes (Note, Longer) SELECT 'note ' || (i * 7919 % 3001), "
                       "CASE WHEN i % 500 = 0 THEN printf('%.6000c', 'x') ELSE NULL END FROM n")))
        << conn.LastError().toStdString();
    QString error;
    EXPECT_TRUE(SchemaEditor::BackupTo(conn, copyPath, &error)) << error.toStdString();
    QFile file(copyPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST_F(SchemaEditorTest, VerifyRefusesACopyCutShortOrWithAPageOfNoise)
{
    const QByteArray whole = copyWithManyPages(m_conn, inProgramFolder("whole.resources"));
    constexpr int kPage = 4096;
    ASSERT_EQ(whole.size() % kPage, 0);
    const int pages = int(whole.size() / kPage);
    ASSERT_GT(pages, 40);
    EXPECT_TRUE(SchemaEditor::VerifyDatabase(inProgramFolder("whole.resources")));

    struct Cut
    {
        const char *what;
        qsizetype size;
    };
    for (const Cut &cut : {Cut{"its last page missing", whole.size() - kPage}, Cut{"half its pages", pages / 2 * kPage},
                           Cut{"ending inside a page", whole.size() - 100}, Cut{"its header only", 100}}) {
        const QString name = QStringLiteral("cut %1.resources").arg(cut.size);
        writeProgramFile(name, whole.left(cut.size));
        QString why;
        EXPECT_FALSE(SchemaEditor::VerifyDatabase(inProgramFolder(name), &why)) << cut.what;
        EXPECT_FALSE(why.isEmpty()) << cut.what;
    }
    // A copy one page too long is not the file either.
    writeProgramFile("longer.resources", whole + QByteArray(kPage, '\0'));
    EXPECT_FALSE(SchemaEditor::VerifyDatabase(inProgramFolder("longer.resources")));

    // Whichever page is overwritten by noise, the copy is refused.
    QRandomGenerator noise(69);
    for (int page = 0; page < pages; ++page) {
        QByteArray damaged = whole;
        for (int i = 0; i < kPage; ++i)
            damaged[page * kPage + i] = char(noise.bounded(256));
        const QString name = QStringLiteral("noise on page %1.resources").arg(page + 1);
        writeProgramFile(name, damaged);
        EXPECT_FALSE(SchemaEditor::VerifyDatabase(inProgramFolder(name))) << "page " << page + 1;
    }
}

TEST_F(SchemaEditorTest, ABackUpThatCannotBeWrittenWholeKeepsTheOldCopyAndSaysWhy)
{
    ASSERT_TRUE(QDir().mkpath(inProgramFolder("BackUp")));
    const QString target = inProgramFolder("BackUp/monthly.resources");
    const QByteArray whole = copyWithManyPages(m_conn, target);
    ASSERT_GT(whole.size(), 64 * 1024);
    ASSERT_TRUE(m_conn.Execute("DELETE FROM tblNotes WHERE ID > 10"));
    QString error;
    FileError failure;
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(SchemaEditor::BackupTo(m_conn, target, &error, &failure));
    }
    EXPECT_EQ(failure.reason, QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readProgramFile("BackUp/monthly.resources"), whole);
    EXPECT_EQ(QDir(inProgramFolder("BackUp")).entryList(QDir::Files), QStringList{"monthly.resources"})
        << "no part of the copy is left";
}

} // namespace
