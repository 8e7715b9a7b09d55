#include "marketing/windows/MarketingDatabaseTest.h"
#include "support/FakeSchedule.h"
#include "support/FixedClock.h"
#include "support/ProgramFolderTest.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/grid/FlexGrid.h"
#include "platform/vb/Vb.h"
#include "quillmark/app.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/core/windows/frmAuthorise.h"
#include "quillmark/marketing/windows/frmSMSReplies.h"
#include "quillmark/marketing/windows/frmSMSSettings.h"
#include "quillmark/rules/clsSMSErrs.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QDate kToday(2026, 3, 31);

class frmSMSRepliesTest : public MarketingDatabaseTest<ProgramFolderTest>
{
protected:
    void SetUp() override
    {
        MarketingDatabaseTest::SetUp();
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName, Mobile) VALUES (1, 'Ann', 'Lee', '0411 1'), "
             "(2, 'Bob', 'Ray', '0411 2')");
        exec("INSERT INTO tblEmployees (ID, FirstName, LastName, Mobile) VALUES (1, 'Rex', 'Lord', '0411 3')");
        addLetter("{\\rtf1 Hi <<FirstName>>, come|in\\par }");
        const QString today = kToday.toString(Qt::ISODate);
        exec("INSERT INTO tblSMSBatchs (BatchID, LetterID, RealDateTime) VALUES (1, 5, ?), (2, 5, ?), (3, 6, ?)",
             {today + " 09:00:00", today + " 10:30:00", "2020-01-01 10:00:00"});
        // MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, ErrorCode
        exec("INSERT INTO tblSMSDeliveries (MsgID, BatchID, CustomerID, ResourceID, IsAppConfirmation, SharedAppID, "
             "ErrorCode) VALUES (1, 1, 1, 0, 1, 0, 0), (2, 2, 2, 0, 1, 0, 0), (3, 2, 0, 1, 0, 0, 1002), "
             "(4, 2, 9, 0, 1, 0, 0), (5, 2, 1, 0, 1, 0, 1002), (6, 3, 2, 0, 0, 0, 0)");
        exec("INSERT INTO tblSMSReplies (MsgID, ReportStatus, Delay, Reply) VALUES (1, 3, 12, 'no thanks'), "
             "(2, 3, 4, 'Yes'), (3, 2, 0, NULL)");
    }
    // Column `col` of every row below the header.
    static QStringList column(FlexGrid &g, int col)
    {
        QStringList cells;
        for (int r = 1; r < g.Rows(); ++r)
            cells << g.TextMatrix(r, col);
        return cells;
    }
    static std::uint32_t colour(FlexGrid &g, int row, int col)
    {
        g.setRow(row);
        g.setCol(col);
        return g.CellBackColor();
    }

    FixedClock clock{QDateTime(kToday, QTime(11, 0))};
};

} // namespace

TEST_F(frmSMSRepliesTest, ListsTheRecentSendsNewestBatchFirstWithTheirRepliesAndStatus)
{
    frmSMSReplies &w = frmSMSReplies::loaded();
    EXPECT_EQ(w.cmbBatch->count(), 4);
    EXPECT_EQ(w.cmbBatch->itemText(0), "All");
    EXPECT_EQ(w.cmbBatch->itemText(1), "3");     // the largest batch with deliveries, down to 1
    EXPECT_FALSE(w.cmdSMSSettings->isEnabled()); // no sms.txt
    FlexGrid &g = *w.Grid;
    // The deleted customer's message and the old batch are not listed.
    EXPECT_EQ(column(g, 1), QStringList({"2", "3", "5", "1"}));
    const QString refused = clsSMSErrs().GetErrorMessage(1002);
    EXPECT_EQ(column(g, 10), QStringList({"Sent", refused, refused, "Sent"}));
    QStringList ann;
    for (int c = 0; c < 10; ++c)
        ann << g.TextMatrix(4, c);
    const QString sent = CStr(VbDate::fromDateTime(QDateTime(kToday, QTime(9, 0))));
    EXPECT_EQ(
        ann, QStringList({"1", "1", "3", "12", "Ann", "Lee", "0411 1", "no thanks", "Hi <<FirstName>>, comein", sent}));
    // A report without a reply text leaves the reply cells empty.
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.TextMatrix(2, 4), "Rex");
}

TEST_F(frmSMSRepliesTest, ConfirmationsAreColouredByDispatchAndAnswer)
{
    frmSMSReplies &w = frmSMSReplies::loaded();
    FlexGrid &g = *w.Grid;
    const std::uint32_t plain = colour(g, 2, 0);
    // rows: 1 Bob "Yes" sent, 2 Rex not a confirmation, 3 Ann refused, 4 Ann "no thanks" sent
    EXPECT_EQ(colour(g, 1, 0), frmSMSReplies::Yellow);
    EXPECT_EQ(colour(g, 1, 6), frmSMSReplies::Yellow);
    EXPECT_EQ(colour(g, 1, 7), frmSMSReplies::Green);
    EXPECT_EQ(colour(g, 1, 8), plain);
    EXPECT_EQ(colour(g, 2, 7), plain);
    EXPECT_EQ(colour(g, 3, 0), frmSMSReplies::LightTan);
    EXPECT_EQ(colour(g, 3, 7), frmSMSReplies::LightTan); // no answer
    EXPECT_EQ(colour(g, 4, 3), frmSMSReplies::Yellow);
    EXPECT_EQ(colour(g, 4, 7), frmSMSReplies::Magenta);

    w.chkHighlight->setChecked(false);
    w.cmdSearch->click();
    EXPECT_EQ(colour(g, 1, 0), plain);
    EXPECT_EQ(colour(g, 4, 7), plain);
}

TEST_F(frmSMSRepliesTest, FiltersByBatchAndByNamePrefix)
{
    frmSMSReplies &w = frmSMSReplies::loaded();
    FlexGrid &g = *w.Grid;
    w.txtSurname->setText("le");
    w.cmdSearch->click();
    EXPECT_EQ(column(g, 1), QStringList({"5", "1"}));
    w.txtSurname->clear();
    w.txtFirstName->setText("%");
    w.cmdSearch->click();
    EXPECT_EQ(column(g, 1), QStringList()); // a wildcard typed is taken as text

    w.cmdReset->click();
    EXPECT_EQ(column(g, 1), QStringList({"2", "3", "5", "1"}));
    w.cmbBatch->setCurrentIndex(w.cmbBatch->findText("3"));
    w.cmbBatch_Click();
    EXPECT_FALSE(w.DT(0)->isEnabled());
    w.cmdSearch->click();
    EXPECT_EQ(column(g, 1), QStringList({"6"})); // outside the dates, but its batch is chosen
    const int batches = w.cmbBatch->count();
    w.cmbBatch->setEditText("x1");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.cmbBatch->lineEdit(), &enter);
    EXPECT_EQ(w.cmbBatch->count(), batches); // a typed entry is looked up, not added to the list
    w.cmdSearch->click();
    EXPECT_EQ(g.Rows(), 1);

    // The range: sends on the To date itself fall outside.
    w.cmdReset->click();
    EXPECT_TRUE(w.DT(0)->isEnabled());
    w.DT(1)->setDate(kToday);
    w.cmdSearch->click();
    EXPECT_EQ(g.Rows(), 1);
}

TEST_F(frmSMSRepliesTest, CheckForRepliesRunsTheReplyCheckThenSearchesAgain)
{
    frmSMSReplies &w = frmSMSReplies::loaded();
    int checks = 0;
    FakeSchedule schedule;
    schedule.onReplyCheck = [&] {
        ++checks;
        exec("UPDATE tblSMSReplies SET Reply = 'N' WHERE MsgID = 2");
    };
    w.cmdCheckReplies->click();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(w.Grid->TextMatrix(1, 7), "N");
    EXPECT_EQ(colour(*w.Grid, 1, 7), frmSMSReplies::Magenta);
}

TEST_F(frmSMSRepliesTest, TheMainWindowReachesItByName)
{
    RegisterScheduleWindows();
    Form *w = OpenScheduleWindow("frmSMSReplies", ScheduleLink());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, &frmSMSReplies::instance());
    EXPECT_TRUE(w->IsLoaded());
}

TEST_F(frmSMSRepliesTest, SettingsOpenOnlyAfterASignInBelowLevelThree)
{
    writeProgramFile("sms.txt", "\r\n");
    frmSMSReplies &w = frmSMSReplies::loaded();
    ASSERT_TRUE(w.cmdSMSSettings->isEnabled());
    for (int level : {1, 2, 3, 4}) {
        MsgBoxScript script;
        script.onModal("frmAuthorise", [level](Form &f) {
            frmAuthorise::LoginSucceeded = true;
            frmAuthorise::Permission = level;
            f.Hide();
        });
        bool sendEnabled = true;
        script.onModal("frmSMSSettings", [&sendEnabled](Form &f) {
            sendEnabled = static_cast<frmSMSSettings &>(f).cmdSendSMSs->isEnabled();
            f.Hide();
        });
        w.cmdSMSSettings->click();
        const bool opened = script.modalsShown().contains("frmSMSSettings");
        EXPECT_EQ(opened, level < 3) << level;
        if (opened) {
            EXPECT_FALSE(sendEnabled);
        }
    }
}
