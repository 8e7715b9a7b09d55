#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/db/Transaction.h"
#include "quillmark/admin/DatabaseBackUp.h"
#include "quillmark/admin/DatabaseCollation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class DatabaseCollationTest : public ProgramFolderTest
{
protected:
    // A database whose customers 2 and 3 are named after it, each with appointment 1 or 2.
    QString Source(const QString &name)
    {
        const QString path = Connection::DataSourceOf(TemplateDatabase::Create(name + ".resources"));
        Connection cn;
        EXPECT_TRUE(cn.OpenFile(path));
        EXPECT_TRUE(cn.Execute("DELETE FROM tblCustomers WHERE ID > 1"));
        EXPECT_TRUE(cn.Execute("DELETE FROM tblAppCustomers"));
        EXPECT_TRUE(cn.Execute("DELETE FROM tblAppTimes"));
        for (int id : {2, 3}) {
            EXPECT_TRUE(
                cn.Execute("INSERT INTO tblCustomers (ID, FirstName) VALUES (?, ?)", {id, name + QString::number(id)}));
            EXPECT_TRUE(
                cn.Execute("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (?, ?)", {id - 1, id}));
            EXPECT_TRUE(cn.Execute("INSERT INTO tblAppTimes (SharedAppID) VALUES (?)", {id - 1}));
        }
        return path;
    }
    static QByteArray Hash(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
};

} // namespace

TEST_F(DatabaseCollationTest, EveryAppointmentKeepsItsOwnCustomersAndTheSourcesStayAsTheyWere)
{
    const QString templ = Connection::DataSourceOf(TemplateDatabase::Create("Orig db.resources"));
    const QString a = Source("Alpha"), b = Source("Beta");
    const QByteArray hashA = Hash(a);
    QList<int> steps;
    QString error;
    const QString collated = inProgramFolder("collated.resources");
    ASSERT_TRUE(DatabaseCollation::Collate(
        templ, {a, b}, collated, [&](int s) { steps << s; }, &error))
        << error.toStdString();
    EXPECT_EQ(steps, QList<int>({1, 2}));
    EXPECT_EQ(Hash(a), hashA);

    Connection cn;
    ASSERT_TRUE(cn.OpenFile(collated));
    EXPECT_EQ(cn.ScalarValue("SELECT COUNT(*) FROM tblCustomers WHERE ID > 1").toInt(), 4);
    QStringList pairs;
    auto r = cn.OpenReader("SELECT t.SharedAppID, c.FirstName FROM tblAppCustomers a JOIN tblCustomers c "
                           "ON c.ID = a.CustomerID JOIN tblAppTimes t ON t.SharedAppID = a.SharedAppID "
                           "ORDER BY c.FirstName");
    QSet<qint64> appointments;
    while (r && r->Next()) {
        pairs << r->value(1).toString();
        appointments << r->value(0).toLongLong();
    }
    EXPECT_EQ(pairs, QStringList({"Alpha2", "Alpha3", "Beta2", "Beta3"}));
    EXPECT_EQ(appointments.size(), 4) << "appointment numbers of the two files do not meet";
    for (const char *table : {"tblSettings", "tblTasks", "tblTypes"}) {
        Connection t;
        ASSERT_TRUE(t.OpenFile(templ));
        EXPECT_EQ(cn.ScalarValue(QString("SELECT COUNT(*) FROM %1").arg(table)),
                  t.ScalarValue(QString("SELECT COUNT(*) FROM %1").arg(table)))
            << table;
    }

    // A file of the name is never replaced, and a failed collation leaves nothing behind.
    const QByteArray hashCollated = Hash(collated);
    EXPECT_FALSE(DatabaseCollation::Collate(templ, {a, b}, inProgramFolder("COLLATED.resources"), {}, &error));
    EXPECT_EQ(Hash(collated), hashCollated);
    EXPECT_FALSE(DatabaseCollation::Collate(templ, {a, inProgramFolder("missing.resources")},
                                            inProgramFolder("new.resources"), {}, &error));
    EXPECT_EQ(error, "The database " + inProgramFolder("missing.resources") + " could not be read.");
    EXPECT_FALSE(QFile::exists(inProgramFolder("missing.resources"))) << "a missing file is not made";
    EXPECT_EQ(QDir(programFolder()).entryList({"new*", "collated*"}, QDir::Files), QStringList({"collated.resources"}));
}

// A collation stopped in the middle (its process killed while it writes the second file into
// the new one) leaves only its unfinished file with its journal and its writers' lock file, never
// listed as a backup; the next collation removes them all and takes the name.
TEST_F(DatabaseCollationTest, TheNextCollationRemovesWhatAKilledOneLeftAndTakesItsName)
{
    const QString templ = Connection::DataSourceOf(TemplateDatabase::Create("Orig db.resources"));
    const QString a = Source("Alpha"), b = Source("Beta");
    ASSERT_TRUE(QDir().mkpath(DatabaseBackUp::Folder()));
    const QString target = DatabaseBackUp::EntryFile("Joined");

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(60);
        DatabaseCollation::Collate(
            templ, {a, b}, target,
            [&](int file) {
                if (file != 2)
                    return;
                // The second file's write under way: the turn to write the new file taken and
                // its journal begun.
                const QString pattern = QStringLiteral("Joined.resources.part-%1-*").arg(::getpid());
                const QStringList parts = QDir(DatabaseBackUp::Folder()).entryList({pattern}, QDir::Files);
                Connection writer;
                if (parts.size() != 1 || !writer.OpenFile(QDir(DatabaseBackUp::Folder()).filePath(parts.first())))
                    ::_exit(3);
                Transaction write(writer);
                if (!write.Active() || !writer.Execute("DELETE FROM tblSettings"))
                    ::_exit(3);
                (void)!::write(ready[1], "2", 1);
                ::pause();
            },
            nullptr);
        ::_exit(0);
    }
    char step = 0;
    ASSERT_EQ(::read(ready[0], &step, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ::close(ready[1]);

    QStringList left = QDir(DatabaseBackUp::Folder()).entryList(QDir::Files);
    ASSERT_EQ(left.size(), 3) << qPrintable(left.join(' '));
    for (const QString &name : left)
        EXPECT_TRUE(name.startsWith(QStringLiteral("Joined.resources.part-%1-").arg(child))) << qPrintable(name);
    left.replaceInStrings(QRegularExpression("^.*(-journal|\\.lock)$"), "\\1");
    EXPECT_TRUE(left.contains("-journal") && left.contains(".lock")) << qPrintable(left.join(' '));
    EXPECT_EQ(DatabaseBackUp::Entries(), QStringList()) << "nothing half made is listed";
    EXPECT_FALSE(DatabaseBackUp::Exists("Joined"));

    QString error;
    ASSERT_TRUE(DatabaseCollation::Collate(templ, {a, b}, target, {}, &error)) << error.toStdString();
    EXPECT_EQ(QDir(DatabaseBackUp::Folder()).entryList(QDir::Files), QStringList({"Joined.resources"}));
    Connection cn;
    ASSERT_TRUE(cn.OpenFile(target));
    EXPECT_EQ(cn.ScalarValue("SELECT COUNT(*) FROM tblCustomers WHERE ID > 1").toInt(), 4);
}

// The listed files are attached to read only whether or not the database engine takes URI file
// names by default (the upstream engine does not).
TEST_F(DatabaseCollationTest, ACollationDoesNotDependOnTheEnginesUriDefault)
{
    const QString templ = Connection::DataSourceOf(TemplateDatabase::Create("Orig db.resources"));
    const QString a = Source("Alpha"), b = Source("Beta");
    const QByteArray hashA = Hash(a);
    const QString collated = inProgramFolder("collated.resources");
    QProcess collator;
    collator.start(QStringLiteral(QM_COLLATOR), {"--no-uri", templ, collated, a, b});
    ASSERT_TRUE(collator.waitForFinished(60000));
    EXPECT_EQ(collator.exitCode(), 0) << collator.readAllStandardError().constData();
    EXPECT_EQ(Hash(a), hashA);
    Connection cn;
    ASSERT_TRUE(cn.OpenFile(collated));
    EXPECT_EQ(cn.ScalarValue("SELECT COUNT(*) FROM tblCustomers WHERE ID > 1").toInt(), 4);
}
