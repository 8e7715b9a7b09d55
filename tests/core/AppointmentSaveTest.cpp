#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"

#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

namespace {

class AppointmentSaveTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_conn = TemplateDatabase::Create();
        ASSERT_TRUE(m_db.Open(m_conn));
    }

    int count(const QString &sql) { return m_db.ScalarValue(sql).toInt(); }

    QString m_conn;
    Connection m_db;
};

} // namespace

TEST_F(AppointmentSaveTest, AReplacedEntryIsWholeAndAFailedOneLeavesTheOldRows)
{
    const qint64 id = ReserveSharedAppID(m_db);
    AppointmentEntry entry;
    entry.Time.SharedAppID = id;
    entry.Time.Start = QTime(9, 0);
    entry.Time.Finish = QTime(10, 0);
    entry.Time.Day = QDate(2025, 3, 10);
    entry.ResourceIDs = {2, 3};
    entry.CustomerIDs = {4};
    entry.Tasks = QStringLiteral("Trim");
    ASSERT_TRUE(ReplaceAppointmentRows(m_db, id, {entry}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAppTimes WHERE DateStamp = '2025-03-10'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAppResources"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAttachments"), 0);

    // The description row fails: every row of the first save stays.
    ASSERT_TRUE(m_db.Execute("CREATE TRIGGER refuse BEFORE INSERT ON tblAppTasks BEGIN SELECT RAISE(ABORT, 'x'); END"));
    entry.ResourceIDs = {5};
    EXPECT_FALSE(ReplaceAppointmentRows(m_db, id, {entry}));
    EXPECT_EQ(m_db.ScalarValue("SELECT group_concat(ResourceID) FROM tblAppResources").toString(), "2,3");
    EXPECT_EQ(m_db.ScalarValue("SELECT Tasks FROM tblAppTasks").toString(), "Trim");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAppTimes"), 1);
}

// Several programs booking overlapping slots in one file at once, each answering No to every
// conflict: no id twice, every reported save whole, nothing of a declined one kept, and no two
// bookings of a resource overlap.
TEST_F(AppointmentSaveTest, WritersSideBySideShareNoIdLoseNoSaveAndNeverDoubleBook)
{
    constexpr int kWriters = 6;
    constexpr int kSaves = 50;
    ASSERT_TRUE(m_db.Execute("DELETE FROM tblAppTimes"));
    ASSERT_TRUE(m_db.Execute("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                             "INSERT INTO tblEmployees (ID, FirstName, LastName, Active, OrderID) "
                             "SELECT i, 'Staff' || i, 'Member', 1, i FROM n"));
    ASSERT_TRUE(m_db.Execute("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 2001) "
                             "INSERT INTO tblCustomers (ID, FirstName, LastName, Active) "
                             "SELECT i, 'First' || i, 'Last', 1 FROM n"));
    m_db.Close();
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < kWriters; ++w) {
        auto p = std::make_unique<QProcess>();
        // One day for all of them: many of their bookings clash.
        p->start(QStringLiteral(QM_APPOINTMENT_SAVER),
                 {TemplateDatabase::PathOf(), QString::number(kSaves), QString::number(w), QStringLiteral("1")});
        ASSERT_TRUE(p->waitForStarted());
        writers.push_back(std::move(p));
    }
    QSet<qint64> saved;
    int reported = 0;
    int declined = 0;
    for (auto &p : writers) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray &line : p->readAllStandardOutput().split('\n')) {
            if (line.isEmpty())
                continue;
            EXPECT_FALSE(line.startsWith("failed")) << line.toStdString();
            if (line.startsWith("failed"))
                continue;
            if (line.startsWith("declined")) {
                ++declined;
                continue;
            }
            ++reported;
            saved.insert(line.split(' ').value(0).toLongLong());
        }
    }
    EXPECT_EQ(reported + declined, kWriters * kSaves);
    EXPECT_GT(declined, 0);
    EXPECT_GT(reported, 0);
    EXPECT_EQ(saved.size(), reported); // no id reported twice

    ASSERT_TRUE(m_db.Open(m_conn));
    EXPECT_EQ(m_db.ScalarValue("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT SharedAppID FROM tblAppTimes GROUP BY SharedAppID "
                    "HAVING COUNT(*) > 1)"),
              0);
    for (qint64 id : saved) {
        const QString where = QStringLiteral(" WHERE SharedAppID = %1").arg(id);
        ASSERT_EQ(count("SELECT COUNT(*) FROM tblAppTimes" + where + " AND RealDate IS NOT NULL"), 1) << id;
        ASSERT_EQ(count("SELECT COUNT(*) FROM tblAppResources" + where), 2) << id;
        ASSERT_EQ(count("SELECT COUNT(*) FROM tblAppCustomers" + where), 2) << id;
        ASSERT_EQ(count("SELECT COUNT(*) FROM tblAppType" + where), 1) << id;
        ASSERT_EQ(count("SELECT COUNT(*) FROM tblAppTasks" + where), 1) << id;
        ASSERT_EQ(count("SELECT COUNT(*) FROM tblAttachments" + where), 1) << id;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAppTimes"), reported);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAppResources"), 2 * reported);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblAppTimes a JOIN tblAppTimes b ON b.RealDate = a.RealDate "
                    "AND b.SharedAppID < a.SharedAppID AND b.TimeStamp < a.Duration AND b.Duration > a.TimeStamp "
                    "WHERE EXISTS (SELECT 1 FROM tblAppResources ra JOIN tblAppResources rb "
                    "ON rb.ResourceID = ra.ResourceID AND rb.SharedAppID = b.SharedAppID "
                    "WHERE ra.SharedAppID = a.SharedAppID)"),
              0);
}
