#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/grid/FlexGrid.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/windows/frmSMSBilling.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace {

class frmSMSBillingTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gstrConnString = TemplateDatabase::Create();
        ASSERT_FALSE(gstrConnString.isEmpty());
        ASSERT_TRUE(m_db.Open(gstrConnString));
    }
    void TearDown() override
    {
        m_db.Close();
        gstrConnString.clear();
        ProgramFolderTest::TearDown();
    }

    // A batch sent at `when` with `messages` delivery rows (ids from `firstMsg`), of which the
    // first `replies` have a reply row.
    void addBatch(int batchId, const QString &when, bool reports, int messages, int replies, int firstMsg)
    {
        ASSERT_TRUE(m_db.Execute(
            "INSERT INTO tblSMSBatchs (BatchID, LetterID, RealDateTime, DeliveryReports) VALUES (?, 1, ?, ?)",
            {batchId, when, reports}));
        for (int m = 0; m < messages; ++m) {
            ASSERT_TRUE(m_db.Execute(
                "INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, SharedAppID, ErrorCode) "
                "VALUES (?, ?, 2, 0, 0, 0, 0)",
                {firstMsg + m, batchId}));
            if (m < replies) {
                ASSERT_TRUE(
                    m_db.Execute("INSERT INTO tblSMSReplies (MsgID, ReportStatus, Delay, Reply) VALUES (?, 2, 0, 'Y')",
                                 {firstMsg + m}));
            }
        }
    }

    // The window's rows and its four totals after a search from `from` to `to`.
    struct Shown
    {
        QList<QStringList> rows;
        QStringList totals;
    };
    static Shown Search(const QDate &from, const QDate &to)
    {
        frmSMSBilling &w = frmSMSBilling::instance();
        w.Load();
        w.DT(0)->setDate(from);
        w.DT(1)->setDate(to);
        w.cmdSearch->click();
        Shown s;
        EXPECT_EQ(w.Grid->TextMatrix(0, 3), "SMS Total Delivery Reports");
        for (int r = 1; r < w.Grid->Rows(); ++r)
            s.rows << QStringList({w.Grid->TextMatrix(r, 0), w.Grid->TextMatrix(r, 1), w.Grid->TextMatrix(r, 2),
                                   w.Grid->TextMatrix(r, 3)});
        s.totals = {w.lblTotalSMS->text(), w.lblTotalReplies->text(), w.lblTotalReports->text(),
                    w.lblTotalCredits->text()};
        return s;
    }

    Connection m_db;
};

const QDate cFrom(2025, 3, 1);
const QDate cTo(2025, 3, 31);

} // namespace

TEST_F(frmSMSBillingTest, TenSentWithReportsAndThreeRepliesCostFifteenCredits)
{
    addBatch(1, "2025-03-15 10:30:00", true, 10, 3, 100);
    const Shown s = Search(cFrom, cTo);
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows.at(0), QStringList({"15/Mar/25", "10", "3", "10"}));
    EXPECT_EQ(s.totals, QStringList({"10", "3", "10", "15"}));
}

TEST_F(frmSMSBillingTest, ReportCountsGoToTheRowOfTheirOwnSendTime)
{
    addBatch(1, "2025-03-15 09:00:00", false, 4, 1, 100);
    addBatch(2, "2025-03-15 16:45:00", true, 5, 0, 200); // same day, later, with reports
    addBatch(3, "2025-03-20 11:00:00", true, 2, 2, 300);
    addBatch(4, "2025-03-20 11:00:00", true, 3, 0, 400); // the very same send time
    const Shown s = Search(cFrom, cTo);
    ASSERT_EQ(s.rows.size(), 3);
    EXPECT_EQ(s.rows.at(0), QStringList({"15/Mar/25", "4", "1", "0"}));
    EXPECT_EQ(s.rows.at(1), QStringList({"15/Mar/25", "5", "0", "5"}));
    EXPECT_EQ(s.rows.at(2), QStringList({"20/Mar/25", "5", "2", "5"}));
    EXPECT_EQ(s.totals, QStringList({"14", "3", "10", "19"}));
}

TEST_F(frmSMSBillingTest, TheRangeRunsFromTheStartOfFromToTheStartOfTo)
{
    addBatch(1, "2025-03-01 00:00:00", true, 1, 0, 100);
    addBatch(2, "2025-03-30 23:59:59", false, 2, 0, 200);
    addBatch(3, "2025-03-31 08:00:00", true, 4, 0, 300); // on the To date: outside
    addBatch(4, "2025-02-28 23:59:59", true, 8, 0, 400);
    const Shown s = Search(cFrom, cTo);
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.totals, QStringList({"3", "0", "1", "3.5"}));

    const Shown none = Search(QDate(2024, 1, 1), QDate(2024, 2, 1));
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.totals, QStringList({"0", "0", "0", "0"}));
}

TEST_F(frmSMSBillingTest, OpensOnTheLastMonthAndKeepsColumnWidths)
{
    const QDate today(2026, 3, 31);
    FixedClock clock(QDateTime(today, QTime(10, 0)));
    addBatch(1, today.addDays(-3).toString("yyyy-MM-dd") + " 12:00:00", false, 2, 1, 100);
    frmSMSBilling &w = frmSMSBilling::instance();
    w.Load();
    EXPECT_EQ(w.DT(0)->date(), QDate(2026, 3, 1));
    EXPECT_EQ(w.DT(1)->date(), QDate(2026, 4, 2));
    EXPECT_EQ(w.Grid->Rows(), 2);
    EXPECT_EQ(w.lblTotalSMS->text(), "2");
    w.Grid->setColWidth(2, 2500);
    w.cmdOK->click();
    EXPECT_TRUE(readProgramFile("GridCols.txt").contains("SMSBilling,2500"));
    EXPECT_EQ(frmSMSBilling::instance().Grid->ColWidth(2), 1900); // a fresh window
    frmSMSBilling::instance().Load();
    EXPECT_EQ(frmSMSBilling::instance().Grid->ColWidth(2), 2500);
}
