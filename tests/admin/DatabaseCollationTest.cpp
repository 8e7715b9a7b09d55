#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "quillmark/admin/DatabaseCollation.h"

#include <QCryptographicHash>
#include <QFile>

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

    EXPECT_FALSE(DatabaseCollation::Collate(templ, {a, inProgramFolder("missing.resources")}, collated, {}, &error));
    EXPECT_FALSE(QFile::exists(collated));
}
