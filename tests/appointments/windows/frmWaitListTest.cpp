#include "ScheduleListsFixture.h"

#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/appointments/windows/frmWaitList.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using frmWaitListTest = ScheduleListsTest;

TEST_F(frmWaitListTest, DefaultWindowStartsAQuarterBeforeNowForTheWaitingListDuration)
{
    struct Case
    {
        const char *what;
        QTime now;
        const char *from;
        const char *to;
        bool selected;
    };
    const Case cases[] = {
        {"the labels around now", QTime(10, 2), "9:45 AM", "10:45 AM", true},
        {"before the day starts: the exact times", QTime(6, 30), "6:15 AM", "7:15 AM", false},
        {"after the day ends: the exact times", QTime(18, 30), "6:15 PM", "7:15 PM", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clock->set(kDay, c.now);
        frmWaitList &w = frmWaitList::loaded();
        EXPECT_EQ(w.cmbStartTime->currentText(), QString::fromLatin1(c.from));
        EXPECT_EQ(w.cmbFinishTime->currentText(), QString::fromLatin1(c.to));
        EXPECT_EQ(w.FromText(), QString::fromLatin1(c.from)) << "the texts the query used";
        EXPECT_EQ(w.ToText(), QString::fromLatin1(c.to));
        EXPECT_EQ(w.cmbStartTime->currentIndex() >= 0, c.selected);
        w.Unload();
        flushDeletedWindows();
    }
}

TEST_F(frmWaitListTest, ListsWhatStartsAfterFromAndFinishesBeforeTo)
{
    book(30, kDay, "09:45", "10:15", {1}, 2); // starts at From
    book(31, kDay, "09:50", "10:45", {2}, 3); // finishes at To
    book(32, kDay, "09:50", "10:40", {1}, 4); // inside
    book(33, kDay, "09:40", "10:00", {1}, 2); // starts before From
    book(34, kDay.addDays(1), "09:50", "10:40", {1}, 2);
    openDay();
    clock->set(kDay, QTime(10, 2));
    frmWaitList &w = frmWaitList::loaded();
    EXPECT_EQ(column(*w.Grid), QStringList({"32"}));
    EXPECT_EQ(w.Grid->TextMatrix(0, 2), QStringLiteral("Date"));
    EXPECT_EQ(w.Grid->TextMatrix(0, 5), QStringLiteral("Title"));
    EXPECT_EQ(w.Grid->TextMatrix(1, 7), QStringLiteral("O'Brien"));
    EXPECT_EQ(w.Grid->ColWidth(0), 0);
    EXPECT_EQ(w.Grid->ColWidth(1), 1200);

    // Typing does not look up; a choice in a list does, Enter too.
    w.cmbFinishTime->setEditText(QStringLiteral("11:00 AM"));
    EXPECT_EQ(column(*w.Grid), QStringList({"32"}));
    w.cmbFinishTime->setCurrentIndex(w.cmbFinishTime->findText(QStringLiteral("11:00 AM")));
    EXPECT_EQ(column(*w.Grid), QStringList({"32", "31"}));
    w.cmbStartTime->setEditText(QStringLiteral("9:30 AM"));
    w.cmdSearch->click();
    EXPECT_EQ(column(*w.Grid), QStringList({"33", "30", "32", "31"}));
    // A text that is not a time leaves the list as it was.
    w.cmbStartTime->setEditText(QStringLiteral("soon"));
    w.cmdSearch->click();
    EXPECT_EQ(column(*w.Grid).size(), 4);
}

TEST_F(frmWaitListTest, ClickSelectsTheBoxAndDoubleClickOpensIt)
{
    book(32, kDay, "09:50", "10:40", {2}, 4);
    frmMain &main = openDay();
    clock->set(kDay, QTime(10, 2));
    frmWaitList &w = frmWaitList::loaded();
    w.Grid->setRow(0);
    w.Grid_Click(); // the header: nothing
    EXPECT_EQ(glngSelectedAppIndex, 0);
    ASSERT_EQ(w.Grid->Rows(), 2);
    w.Grid->setRow(1);
    w.Grid_Click();
    EXPECT_EQ(glngSelectedAppIndex, boxOf(main, 32));

    qint64 opened = 0;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
        opened = frmNote::instance().lngShareAppID;
        f.Hide();
    });
    w.Grid_DblClick();
    EXPECT_EQ(opened, 32);
}

TEST_F(frmWaitListTest, EnterInATimeListLooksUpTheTypedTime)
{
    book(32, kDay, "09:50", "10:40", {1}, 4);
    book(33, kDay, "09:40", "10:00", {1}, 2); // starts before the default From
    openDay();
    clock->set(kDay, QTime(10, 2));
    frmWaitList &w = frmWaitList::loaded();
    EXPECT_EQ(column(*w.Grid), QStringList({"32"}));
    // A typed time that is no entry of the list is looked up when Enter is pressed in it.
    w.cmbStartTime->setEditText(QStringLiteral("9:32 AM"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w.cmbStartTime->lineEdit(), &enter);
    EXPECT_EQ(w.FromText(), QStringLiteral("9:32 AM"));
    EXPECT_EQ(column(*w.Grid), QStringList({"33", "32"}));
}
