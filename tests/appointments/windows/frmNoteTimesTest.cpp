#include "NoteFixture.h"

#include <QKeyEvent>
#include <QApplication>
#include <QTextEdit>

using NoteTimesTest = NoteTest;

TEST_F(NoteTimesTest, TheTallyAddsTheLabourTimesOfTheGoodsToTheStart)
{
    exec("UPDATE tblGS SET GSTime = '0:30' WHERE ID = 2");
    exec("UPDATE tblGS SET GSTime = '1h 15m' WHERE ID = 3");
    exec("INSERT INTO tblGS (ID, GSTitle, GSTime) VALUES (4, 'Advice', NULL)");
    frmNote &w = openNew(4); // 9:00 AM
    // With no goods the box only disables the finish.
    const int finishBefore = w.cmbFinishTime->currentIndex();
    w.chkTimeBySales->click();
    EXPECT_FALSE(w.cmbFinishTime->isEnabled());
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), finishBefore);

    for (int id : {2, 3, 4}) {
        pickerReturns("frmGSList", &frmNote::lngServiceID, id);
        w.cmdService_Click();
    }
    EXPECT_EQ(w.cmbFinishTime->currentText(), QStringLiteral("10:45 AM"));

    // Moving the start leaves the finish until the next tally, which an arrow key in the goods
    // list runs.
    w.cmbStartTime->setCurrentIndex(w.cmbStartTime->findText(QStringLiteral("9:30 AM")));
    EXPECT_EQ(w.cmbFinishTime->currentText(), QStringLiteral("10:45 AM"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.lstGS, &down);
    EXPECT_EQ(w.cmbFinishTime->currentText(), QStringLiteral("11:15 AM"));

    // Past the end of the day: the last finish; past midnight the sum wraps to the early hours,
    // before every finish: the first.
    exec("UPDATE tblGS SET GSTime = '8:00' WHERE ID = 4");
    w.TallyTimeByServiceLabour();
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), w.cmbFinishTime->count() - 1);
    exec("UPDATE tblGS SET GSTime = '20:00' WHERE ID = 4");
    w.TallyTimeByServiceLabour();
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), 0);
}

TEST_F(NoteTimesTest, AllDayTakesTheWholeDayWhateverTheSync)
{
    frmNote &w = openNew(8);
    w.ChkSyncStartTimes->setChecked(true);
    w.chkTimeBySales->click();
    w.chkAllDay->click();
    EXPECT_EQ(w.cmbStartTime->currentIndex(), 0);
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), w.cmbFinishTime->count() - 1);
    EXPECT_FALSE(w.cmbStartTime->isEnabled());
    EXPECT_FALSE(w.cmbFinishTime->isEnabled());
    w.chkAllDay->click();
    EXPECT_TRUE(w.cmbStartTime->isEnabled());
    EXPECT_TRUE(w.cmbFinishTime->isEnabled());
}

TEST_F(NoteTimesTest, SyncTimeRangeKeepsTheRecordedSpan)
{
    frmNote &w = openNew(8); // 10:00 to 11:00
    w.cmbFinishTime->setCurrentIndex(w.cmbStartTime->currentIndex() + 12);
    w.ChkSyncStartTimes->setChecked(true);
    const int lastFinish = w.cmbFinishTime->count() - 1;
    w.cmbStartTime->setCurrentIndex(lastFinish - 12);
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), lastFinish);
    w.cmbFinishTime->setCurrentIndex(lastFinish - 20);
    EXPECT_EQ(w.cmbStartTime->currentIndex(), lastFinish - 32);
    // One position further the finish would fall outside the list and stays.
    w.cmbFinishTime->setCurrentIndex(lastFinish - 1);
    w.cmbStartTime->setCurrentIndex(lastFinish - 11);
    EXPECT_EQ(w.cmbFinishTime->currentIndex(), lastFinish - 1);

    // Without the box the positions are recorded again.
    w.ChkSyncStartTimes->setChecked(false);
    w.cmbStartTime->setCurrentIndex(3);
    EXPECT_EQ(w.cmbStartTime->property("Tag").toString(), QStringLiteral("3"));
    EXPECT_EQ(w.cmbFinishTime->property("Tag").toString(), QString::number(lastFinish - 1));
}

TEST_F(NoteTimesTest, TheDescriptionSwitchAndTheFirstTask)
{
    exec("INSERT INTO tblTasks (ID, Tasks, IsDeleted) VALUES (7, 'Wash', 0), (8, 'Dry', 0)");
    frmNote &w = openNew();
    w.Show();
    w.OptDesc(1)->setChecked(true);
    EXPECT_TRUE(w.cmbTasks->isVisible());
    EXPECT_FALSE(w.txtDesc->isVisible());
    w.cmbTasks->setCurrentIndex(1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    QApplication::sendEvent(w.cmbTasks, &press);
    QApplication::sendEvent(w.cmbTasks, &release);
    EXPECT_EQ(w.cmbTasks->currentIndex(), 0);
    w.OptDesc(0)->setChecked(true);
    EXPECT_FALSE(w.cmbTasks->isVisible());
    EXPECT_TRUE(w.txtDesc->isVisible());
}
