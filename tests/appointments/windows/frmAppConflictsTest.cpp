#include "ScheduleListsFixture.h"

#include "quillmark/appointments/windows/frmAppConflicts.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/core/SkinColours.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

class frmAppConflictsTest : public ScheduleListsTest
{
protected:
    // What the desktop sends a window that becomes the active one.
    static void activate(QWidget &window)
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&window, &e);
    }
    static frmAppConflicts &report()
    {
        EXPECT_TRUE(frmAppConflicts::isLoaded());
        return frmAppConflicts::instance();
    }
};

TEST_F(frmAppConflictsTest, ListsIdenticalBookingsOnceForEverySharedResource)
{
    book(101, kDay, "09:00", "10:00", {1}, 2);
    book(102, kDay, "09:00", "10:00", {1}, 3);
    book(103, kDay, "11:00", "12:00", {1}, 2); // same start, later finish
    book(104, kDay, "11:00", "12:30", {1}, 3);
    book(105, kDay, "13:00", "14:00", {1}, 2); // same times, other resources
    book(106, kDay, "13:00", "14:00", {2}, 3);
    book(107, kDay, "15:00", "16:00", {1, 2}, 2); // two resources shared
    book(108, kDay, "15:00", "16:00", {2, 1}, 3);
    for (int id : {109, 110, 111}) // three identical bookings
        book(id, kDay.addDays(5), "09:00", "10:00", {2}, 2);
    sale(112, kDay, "10:00", 1, 2, true, 2); // sales have no start and never pair
    sale(113, kDay, "10:00", 1, 3, true, 2);
    frmMain &main = openDay();
    main.mnuOverlappings_Click();

    frmAppConflicts &w = report();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Caption(), QStringLiteral("Overlapping Appointments"));
    EXPECT_TRUE(w.cmdOk->isEnabled());
    EXPECT_EQ(column(*w.Grid),
              QStringList({"101", "102", "107", "108", "107", "108", "109", "110", "109", "111", "110", "111"}));
    EXPECT_EQ(column(*w.Grid, 1).mid(2, 4), QStringList({"Ann", "Ann", "Bob", "Bob"}));
    EXPECT_EQ(w.Grid->TextMatrix(1, 2), Format(VbDate::fromDate(kDay), QStringLiteral("Short Date")));
    EXPECT_EQ(w.Grid->TextMatrix(1, 3), Format(TimeSerial(9, 0, 0)));
    EXPECT_EQ(w.Grid->TextMatrix(0, 4), QStringLiteral("Time Finish"));
    EXPECT_EQ(w.Grid->ColWidth(3), 1040);
    for (int row : {1, 3})
        for (int col = 1; col < 5; ++col) {
            EXPECT_EQ(backColor(*w.Grid, row, col), SkinRGB(255, 255, 0)) << row << "," << col;
            EXPECT_EQ(backColor(*w.Grid, row + 1, col), SkinRGB(255, 0, 0)) << row + 1 << "," << col;
        }
}

TEST_F(frmAppConflictsTest, ScansAgainAfterAnotherWindowOfTheProgramNotAfterItsOwnMessage)
{
    EXPECT_EQ(frmAppConflicts::instance().Caption(), QStringLiteral("Overlapping Appointments "));
    frmMain &main = openDay();
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("No overlapping appointments."), vbOK);
        main.mnuOverlappings_Click();
        EXPECT_EQ(script.pending(), 0);
        // Back from its own message box: no second scan, so no second message.
        activate(report());
    }
    frmAppConflicts &w = report();
    EXPECT_EQ(w.Grid->Rows(), 1);
    EXPECT_EQ(w.Caption(), QStringLiteral("Overlapping Appointments"));
    EXPECT_TRUE(w.cmdOk->isEnabled());

    book(101, kDay, "09:00", "10:00", {1}, 2);
    book(102, kDay, "09:00", "10:00", {1}, 3);
    activate(main);
    activate(w);
    EXPECT_EQ(column(*w.Grid), QStringList({"101", "102"}));

    // Reopened from the menu: a fresh window.
    main.mnuOverlappings_Click();
    flushDeletedWindows();
    EXPECT_EQ(column(*report().Grid), QStringList({"101", "102"}));
    report().cmdOk->click();
    EXPECT_FALSE(frmAppConflicts::isLoaded());
}

TEST_F(frmAppConflictsTest, ClickingThePartnerSelectsItsBoxAndKeepsTheWeekView)
{
    book(101, kDay.addDays(1), "09:00", "10:00", {1}, 2);
    book(102, kDay.addDays(1), "09:00", "10:00", {1}, 3);
    frmMain &main = openDay();
    main.lstEmployee->setCurrentRow(0);
    main.Check1->setChecked(true);
    main.ChangeView(true, false);
    main.mnuOverlappings_Click();
    frmAppConflicts &w = report();
    ASSERT_EQ(w.Grid->Rows(), 3);

    w.Grid->setRow(0);
    w.Grid_Click(); // the header: nothing
    EXPECT_EQ(main.Calendar->selectedDate(), kDay);

    w.Grid->setRow(2);
    w.Grid_Click();
    EXPECT_EQ(main.Calendar->selectedDate(), kDay.addDays(1));
    EXPECT_TRUE(main.Check1->isChecked()) << "the week view stays";
    ASSERT_GT(boxOf(main, 102), 0);
    EXPECT_EQ(glngSelectedAppIndex, boxOf(main, 102));

    qint64 opened = 0;
    MsgBoxScript script;
    script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
        opened = frmNote::instance().lngShareAppID;
        f.Hide();
    });
    w.Grid_DblClick();
    EXPECT_EQ(opened, 102);
}
