#include "support/ProgramFolderTest.h"
#include "support/SaverRun.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"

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
    // One day for all of them: many of their bookings clash.
    std::vector<std::unique_ptr<SaverRun>> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.push_back(
            std::make_unique<SaverRun>(QStringLiteral(QM_APPOINTMENT_SAVER), TemplateDatabase::PathOf(), kSaves, w, 1));
        ASSERT_TRUE(writers.back()->started());
    }
    QSet<qint64> saved;
    int reported = 0;
    int declined = 0;
    for (auto &writer : writers) {
        ASSERT_TRUE(writer->finish()) << writer->errorOutput().toStdString();
        EXPECT_TRUE(writer->failed.isEmpty()) << writer->failed.join('\n').toStdString();
        declined += writer->declined;
        reported += int(writer->saved.size());
        for (const qint64 id : writer->saved)
            saved.insert(id);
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
