#include "ScheduleListsFixture.h"

#include "platform/vb/Format.h"
#include "quillmark/appointments/windows/frmApps.h"
#include "quillmark/appointments/windows/frmNote.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

// Cara's appointment the day before the search date, then Cara's, Dan's and Eve's from it on, and
// two walk-in sales.
class frmAppsTest : public ScheduleListsTest
{
protected:
    void SetUp() override
    {
        ScheduleListsTest::SetUp();
        book(9, kDay.addDays(-1), "09:00", "10:00", {1}, 2);
        book(10, kDay, "09:00", "10:00", {1}, 2);
        book(11, kDay.addDays(1), "10:00", "11:00", {2, 1}, 3);
        book(12, kDay.addDays(2), "09:00", "09:30", {1}, 4);
        sale(20, kDay, "11:30", 1, 1, true);
        sale(21, kDay.addDays(1), "12:00", 2, 1, false);
    }
    // The row of an id in the list.
    static int rowOf(const FlexGrid &grid, int id) { return int(column(grid).indexOf(QString::number(id))) + 1; }
};

TEST_F(frmAppsTest, WalkInSalesComeLastAndIgnoreTheNameFilters)
{
    frmApps &w = frmApps::loaded();
    EXPECT_EQ(w.DT->date(), kDay);
    // One row per resource of an appointment.
    EXPECT_EQ(column(*w.Grid), QStringList({"10", "11", "11", "12", "20", "21"}));
    EXPECT_EQ(w.Grid->TextMatrix(0, 8), QStringLiteral("Date"));
    // The stored day in its display form, as the regional settings write it.
    EXPECT_EQ(w.Grid->TextMatrix(1, 8), Format(VbDate::fromDate(kDay), QStringLiteral("Short Date")));
    EXPECT_EQ(w.Grid->ColWidth(0), 0);

    struct Case
    {
        const char *what;
        const char *resource;
        const char *first;
        const char *last;
        QStringList ids;
    };
    const Case cases[] = {
        {"first name begins with", "", "ca", "", {"10", "20", "21"}},
        {"surname with an apostrophe", "", "", "O'B", {"12", "20", "21"}},
        {"resource and name", "Bob", "Dan", "", {"11", "21"}},
        {"resource alone", "Ann", "", "", {"10", "11", "12", "20"}},
        {"a name nobody has", "", "Zed", "", {"20", "21"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w.cmbRes->setCurrentText(QString::fromLatin1(c.resource));
        w.txtFirstName->setText(QString::fromLatin1(c.first));
        w.txtSurname->setText(QString::fromLatin1(c.last));
        w.cmdSearch->click();
        EXPECT_EQ(column(*w.Grid), c.ids);
        EXPECT_EQ(w.Grid->ColWidth(0), 0);
        EXPECT_EQ(w.Grid->ColWidth(3), 550);
    }
}

TEST_F(frmAppsTest, ResetClearsTheFiltersAndKeepsTheDate)
{
    frmApps &w = frmApps::loaded();
    w.cmbRes->setCurrentText(QStringLiteral("Ann"));
    w.txtFirstName->setText(QStringLiteral("Eve"));
    w.DT->setDate(kDay.addDays(1));
    w.cmdReset->click();
    EXPECT_EQ(w.DT->date(), kDay.addDays(1));
    EXPECT_EQ(w.cmbRes->currentIndex(), 0);
    EXPECT_TRUE(w.txtFirstName->text().isEmpty());
    EXPECT_EQ(column(*w.Grid), QStringList({"11", "11", "12", "21"}));
}

TEST_F(frmAppsTest, LocatingOpensTheFirstBoxOfTheRowsDayInTheDayView)
{
    frmMain &main = openDay();
    main.Check1->setChecked(true); // the week view was shown
    frmApps &w = frmApps::loaded();
    qint64 opened = 0;
    int boxWhenOpened = 0;
    {
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
            opened = frmNote::instance().lngShareAppID;
            boxWhenOpened = glngOpenedAppLabel;
            f.Hide();
        });
        w.Grid->setRow(rowOf(*w.Grid, 11));
        w.Grid_DblClick();
    }
    EXPECT_FALSE(main.Check1->isChecked()) << "the day view";
    EXPECT_EQ(main.Calendar->selectedDate(), kDay.addDays(1));
    const int box = boxOf(main, 11);
    ASSERT_GT(box, 0);
    EXPECT_EQ(opened, 11);
    EXPECT_EQ(boxWhenOpened, box) << "the box of the lower index of the two";
    EXPECT_EQ(glngSelectedAppIndex, box) << "the box is selected once the editor closed";
    EXPECT_EQ(column(*w.Grid), QStringList({"10", "11", "11", "12", "20", "21"})) << "searched again";
}

TEST_F(frmAppsTest, ASaleWithoutABoxOpensInTheEditorDirectly)
{
    openDay(kDay.addDays(1));
    frmApps &w = frmApps::loaded();
    struct Seen
    {
        qint64 id = 0;
        int resource = 0;
        QString column;
        QDate day;
        QString start;
        QString topCell;
    } seen;
    {
        MsgBoxScript script;
        script.onModal(QStringLiteral("frmNote"), [&](Form &f) {
            frmNote &n = frmNote::instance();
            seen = {n.lngShareAppID, n.lngEmployeeID, gstrAppColumn, n.cmbSingleDate->date(),
                    n.cmbStartTime->currentText(), gstrAppTopCell};
            f.Hide();
        });
        w.Grid->setRow(rowOf(*w.Grid, 21));
        w.Grid_DblClick();
    }
    EXPECT_EQ(seen.id, 21);
    EXPECT_EQ(seen.resource, 2) << "the resource of its sale line";
    EXPECT_EQ(seen.column, QStringLiteral("1")) << "Bob's place in the schedule's list";
    EXPECT_EQ(seen.day, kDay.addDays(1));
    EXPECT_EQ(seen.topCell, QStringLiteral("48")) << "the sale's time, noon, counted in cells from 8:00";
    EXPECT_FALSE(gblnNewAppointment);
    EXPECT_EQ(glngSharedAppID, 21);

    // A viewer is told and nothing opens.
    gintUserPermission = 4;
    MsgBoxScript script;
    script.expect(QStringLiteral("You do not have permission to edit data"), vbOK);
    w.Grid->setRow(rowOf(*w.Grid, 20));
    w.Grid_DblClick();
    EXPECT_EQ(script.pending(), 0);
}
