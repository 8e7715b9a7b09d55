#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/AppointmentKeys.h"

#include <QSet>

#include <thread>

namespace {

class AppointmentKeysTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_conn = TemplateDatabase::Create();
        ASSERT_TRUE(m_db.Open(m_conn));
    }
    QString m_conn;
    Connection m_db;
};

} // namespace

TEST_F(AppointmentKeysTest, FirstIdIsOneAndEachReservationHoldsOnlyItsId)
{
    EXPECT_EQ(ReserveSharedAppID(m_db), 1);
    EXPECT_EQ(ReserveSharedAppID(m_db), 2);
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblAppTimes WHERE RealDate IS NULL AND TimeStamp IS NULL "
                               "AND Duration IS NULL").toInt(), 2);
}

TEST_F(AppointmentKeysTest, AFailedReservationKeepsTheReasonAndLeavesNoRow)
{
    ASSERT_TRUE(m_db.Execute("CREATE TRIGGER full BEFORE INSERT ON tblAppTimes BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    EXPECT_EQ(ReserveSharedAppID(m_db), 0);
    EXPECT_EQ(m_db.LastError(), "no room");
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblAppTimes").toInt(), 0);
}

// An id whose appointment rows were deleted is not handed out again while its history stands.
TEST_F(AppointmentKeysTest, DeletedAppointmentsIdIsNotReusedWhileItsHistoryStands)
{
    const char *history[] = {
        "INSERT INTO tblCancellations (SharedAppID, Cancelled) VALUES (?, 1)",
        "INSERT INTO tblAppSales (SharedAppID, Price) VALUES (?, 10)",
        "INSERT INTO tblSales (SharedAppID, Total) VALUES (?, 10)",
        ("INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, SharedAppID, ErrorCode) "
         "VALUES (1, 1, 1, 0, 1, ?, 0)"),
    };
    for (const char *sql : history) {
        SCOPED_TRACE(sql);
        const qint64 id = ReserveSharedAppID(m_db);
        ASSERT_GT(id, 0);
        ASSERT_TRUE(m_db.Execute(sql, {id}));
        ASSERT_TRUE(DeleteAppointmentRows(m_db, id));
        EXPECT_EQ(ReserveSharedAppID(m_db), id + 1);
        ASSERT_TRUE(DeleteAppointmentRows(m_db, id + 1)); // no history: this one may come back
        EXPECT_EQ(ReserveSharedAppID(m_db), id + 1);
    }
}

TEST_F(AppointmentKeysTest, TwoConnectionsReservingAtOnceGetDifferentIds)
{
    constexpr int perThread = 40;
    QList<qint64> ids[2];
    auto reserve = [this](QList<qint64> *out) {
        Connection c;
        if (!c.Open(m_conn))
            return;
        for (int i = 0; i < perThread; ++i)
            out->append(ReserveSharedAppID(c));
    };
    std::thread a(reserve, &ids[0]);
    std::thread b(reserve, &ids[1]);
    a.join();
    b.join();
    QSet<qint64> all;
    for (const auto &list : ids) {
        ASSERT_EQ(list.size(), perThread);
        for (qint64 id : list) {
            EXPECT_GT(id, 0);
            all.insert(id);
        }
    }
    EXPECT_EQ(all.size(), 2 * perThread);
}

TEST_F(AppointmentKeysTest, DeletingAnAppointmentRemovesItsRowsAndKeepsSalesAndHistory)
{
    ASSERT_TRUE(m_db.Execute("INSERT INTO tblAppTimes (SharedAppID, RealDate) VALUES (5, '2024-01-05'), (6, '2024-01-05');"
                             "INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (5, 1), (5, 2), (5, 3), (6, 1);"
                             "INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (5, 1), (5, 2);"
                             "INSERT INTO tblAppType (SharedAppID, Type) VALUES (5, 1);"
                             "INSERT INTO tblAppTasks (SharedAppID, TaskID, Tasks) VALUES (5, -1, 'Cut');"
                             "INSERT INTO tblAttachments (SharedAppID, Attachments) VALUES (5, 'a**_**b');"
                             "INSERT INTO tblAppSales (SharedAppID, Price) VALUES (5, 1);"
                             "INSERT INTO tblSales (SharedAppID) VALUES (5);"
                             "INSERT INTO tblCancellations (SharedAppID) VALUES (5);"));
    ASSERT_TRUE(DeleteAppointmentRows(m_db, 5));
    for (const char *t : {"tblAppTimes", "tblAppCustomers", "tblAppResources", "tblAppType", "tblAppTasks", "tblAttachments"})
        EXPECT_EQ(m_db.ScalarValue(QStringLiteral("SELECT count(*) FROM %1 WHERE SharedAppID = 5").arg(t)).toInt(), 0) << t;
    for (const char *t : {"tblAppSales", "tblSales", "tblCancellations"})
        EXPECT_EQ(m_db.ScalarValue(QStringLiteral("SELECT count(*) FROM %1 WHERE SharedAppID = 5").arg(t)).toInt(), 1) << t;
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblAppCustomers WHERE SharedAppID = 6").toInt(), 1);
    EXPECT_TRUE(DeleteAppointmentRows(m_db, 999));
}
