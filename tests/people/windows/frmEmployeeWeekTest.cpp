#include "PeopleWindowsFixture.h"

#include "platform/forms/WholeTextTips.h"
#include "platform/grid/FlexGrid.h"
#include "quillmark/people/windows/frmEmployee.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

using TB = RecordEditorToolbar;

class frmEmployeeWeekTest : public PeopleWindowsTest
{
protected:
    frmEmployee &editResource1()
    {
        frmEmployee::glngNewEmployeeID = 1;
        frmEmployee &w = frmEmployee::instance();
        w.Show();
        press(*w.Toolbar, TB::Edit);
        return w;
    }
    static void clickCell(frmEmployee &w, int row, int col)
    {
        w.Grid->setRow(row);
        w.Grid->setCol(col);
        w.Grid_Click();
    }
    static void enter(QComboBox &combo, const QString &text)
    {
        combo.lineEdit()->setText(text);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(combo.lineEdit(), &key);
    }
    static void pick(QComboBox &combo, int index)
    {
        combo.setCurrentIndex(index);
        emit combo.activated(index);
    }
    QString stored(const QString &column)
    {
        return scalar("SELECT " + column + " FROM tblTimeTable WHERE ResourceID = 1").toString();
    }
};

} // namespace

TEST_F(frmEmployeeWeekTest, TimeListsSpanTheDayAndFinishOnTheLastOrEntry276)
{
    const struct
    {
        int start, finish, entries, finishIndex;
        const char *finishLabel;
    } cases[] = {{8, 18, 121, 120, "6:00 PM"}, {0, 24, 289, 276, "11:00 PM"}};
    for (const auto &c : cases) {
        DayStartHour = c.start;
        DayFinishHour = c.finish;
        frmEmployee &w = frmEmployee::instance();
        w.Show();
        for (int d = 0; d < 7; ++d) {
            ASSERT_EQ(w.cmbWorkStart(d)->count(), c.entries) << c.start;
            EXPECT_EQ(w.cmbWorkStart(d)->currentIndex(), 0);
            EXPECT_EQ(w.cmbWorkEnd(d)->currentIndex(), c.finishIndex) << c.start;
            EXPECT_EQ(w.Grid->TextMatrix(3, d + 1), c.finishLabel) << c.start;
            EXPECT_EQ(w.Grid->TextMatrix(1, d + 1), d < 5 ? "Yes" : "No");
        }
        EXPECT_EQ(w.Grid->TextMatrix(0, 0), "Day");
        EXPECT_EQ(w.Grid->TextMatrix(0, 7), "Sunday");
        EXPECT_EQ(w.Grid->TextMatrix(3, 0), "Finish");
        w.Unload();
        flushDeletedWindows();
    }
    // With the whole day, the end of the day is stored as midnight and read back as the last entry.
    frmEmployee &w = editResource1();
    w.cmbWorkEnd(0)->setCurrentIndex(288);
    w.cmbWorkStart(0)->setCurrentIndex(0);
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(stored("MondayEnd"), "00:00:00");
    EXPECT_EQ(stored("MondayStart"), "00:00:00");
    w.ShowEmployee(1);
    EXPECT_EQ(w.cmbWorkEnd(0)->currentIndex(), 288);
    EXPECT_EQ(w.cmbWorkStart(0)->currentIndex(), 0);
}

TEST_F(frmEmployeeWeekTest, TimesAreTakenWhenPickedOnEnterOrLeavingTheCell)
{
    frmEmployee &w = editResource1();
    QComboBox &mondayStart = *w.cmbWorkStart(0);
    clickCell(w, 2, 1);
    EXPECT_TRUE(mondayStart.isVisible());
    EXPECT_EQ(w.EditorRow(), 2);
    EXPECT_EQ(w.EditorCol(), 1);
    // A keystroke is no choice yet.
    mondayStart.lineEdit()->setText("9");
    EXPECT_TRUE(mondayStart.isVisible());
    EXPECT_EQ(w.Grid->TextMatrix(2, 1), "8:00 AM");
    // Enter takes a typed time in any case; a text that is no time of the list is refused.
    enter(mondayStart, "9:00 am");
    EXPECT_FALSE(mondayStart.isVisible());
    EXPECT_EQ(w.Grid->TextMatrix(2, 1), "9:00 AM");
    clickCell(w, 2, 1);
    {
        MsgBoxScript script;
        script.expect("Please pick a time from the list.", vbOK);
        enter(mondayStart, "later");
    }
    EXPECT_EQ(w.Grid->TextMatrix(2, 1), "9:00 AM");
    EXPECT_EQ(mondayStart.currentText(), "9:00 AM");

    // A pick takes the time at once; a finish not after the start is refused.
    clickCell(w, 3, 2);
    pick(*w.cmbWorkEnd(1), 5);
    EXPECT_EQ(w.Grid->TextMatrix(3, 2), "8:25 AM");
    EXPECT_FALSE(w.cmbWorkEnd(1)->isVisible());
    clickCell(w, 3, 1);
    {
        MsgBoxScript script;
        script.expect("The start time must be before the finish time.", vbOK);
        pick(*w.cmbWorkEnd(0), 12); // 9:00 AM, the start
    }
    EXPECT_EQ(w.Grid->TextMatrix(3, 1), "5:00 PM");
    EXPECT_EQ(w.cmbWorkEnd(0)->currentText(), "5:00 PM");

    // Leaving the cell for another takes the text as it stands and opens the next editor.
    clickCell(w, 2, 3);
    w.cmbWorkStart(2)->lineEdit()->setText("10:00 AM");
    clickCell(w, 1, 6);
    EXPECT_EQ(w.Grid->TextMatrix(2, 3), "10:00 AM");
    EXPECT_FALSE(w.cmbWorkStart(2)->isVisible());
    EXPECT_TRUE(w.chkDay(5)->isVisible());
    // A click on the floating check box toggles the day, shows it and hides the box.
    w.chkDay(5)->click();
    EXPECT_EQ(w.Grid->TextMatrix(1, 6), "Yes");
    EXPECT_FALSE(w.chkDay(5)->isVisible());
    // A heading cell takes the open editor's value and opens none.
    clickCell(w, 2, 5);
    clickCell(w, 0, 5);
    EXPECT_FALSE(w.cmbWorkStart(4)->isVisible());
    EXPECT_EQ(w.EditorRow(), 2);

    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(stored("MondayStart"), "09:00:00");
    EXPECT_EQ(stored("MondayEnd"), "17:00:00");
    EXPECT_EQ(stored("TuesdayEnd"), "08:25:00");
    EXPECT_EQ(stored("WednesdayStart"), "10:00:00");
    EXPECT_EQ(stored("Saturday"), "1");
    EXPECT_EQ(stored("Sunday"), "0");
}

TEST_F(frmEmployeeWeekTest, TypedTimesAreTakenInTheFormsPeopleTypeWhenTheListHoldsThem)
{
    frmEmployee &w = editResource1(); // lists from 8:00 AM to 6:00 PM
    const struct
    {
        int row; // 2 start, 3 finish
        const char *typed;
        const char *shown; // null: refused, the cell keeps its time
    } cases[] = {
        {2, "9:00", "9:00 AM"},     {2, "9", "9:00 AM"},          {2, "9am", "9:00 AM"},
        {2, "9 AM", "9:00 AM"},     {2, "9:30 a.m.", "9:30 AM"},  {2, "10:00 am", "10:00 AM"},
        {2, "930", "9:30 AM"},      {2, "12pm", "12:00 PM"},      {3, "17:30", "5:30 PM"},
        {3, "5:30PM", "5:30 PM"},   {3, "6pm", "6:00 PM"},        {3, "1800", "6:00 PM"},
        {3, "4 p", "4:00 PM"},      {2, "7am", nullptr},          {2, "9:07", nullptr},
        {3, "7pm", nullptr},        {2, "9:60", nullptr},         {2, "25:00", nullptr},
        {2, "later", nullptr},      {3, "9:00 xm", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        clickCell(w, c.row, 1);
        QComboBox &combo = c.row == 2 ? *w.cmbWorkStart(0) : *w.cmbWorkEnd(0);
        ASSERT_TRUE(combo.isVisible());
        const QString before = w.Grid->TextMatrix(c.row, 1);
        // Typed key by key over the time the box opened with, as the list's own completion sees
        // it, then Enter.
        QTest::keyClicks(combo.lineEdit(), QString::fromLatin1(c.typed));
        MsgBoxScript script;
        if (!c.shown)
            script.expect("Please pick a time from the list.", vbOK);
        QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
        EXPECT_EQ(w.Grid->TextMatrix(c.row, 1), c.shown ? QString::fromLatin1(c.shown) : before);
        EXPECT_FALSE(combo.isVisible());
    }
}

TEST_F(frmEmployeeWeekTest, TheWeekGridShowsItsHeadingsAndTimesWhole)
{
    frmEmployee &w = editResource1();
    const QHeaderView *top = w.Grid->horizontalHeader();
    for (int c = 0; c < top->count(); ++c)
        EXPECT_LE(NeededHeadingWidth(*top, c), top->sectionSize(c))
            << qPrintable(w.Grid->TextMatrix(0, c + 1));
    const QHeaderView *side = w.Grid->verticalHeader();
    for (int r = 0; r < side->count(); ++r)
        EXPECT_LE(NeededHeadingWidth(*side, r), side->width()) << qPrintable(w.Grid->TextMatrix(r + 1, 0));
    // The times of the cells whole too, the longest among them.
    w.cmbWorkStart(2)->setCurrentIndex(w.cmbWorkStart(2)->findText("10:00 AM"));
    w.ShowTimesOnGrid();
    const QModelIndex cell = w.Grid->model()->index(1, 2);
    EXPECT_LE(NeededCellWidth(*w.Grid, cell), w.Grid->columnWidth(2));
}

TEST_F(frmEmployeeWeekTest, AnEditorLosingTheFocusTakesItsValue)
{
    frmEmployee &w = editResource1();
    QApplication::setActiveWindow(&w);
    clickCell(w, 2, 4);
    QComboBox &thursdayStart = *w.cmbWorkStart(3);
    ASSERT_TRUE(thursdayStart.hasFocus());
    thursdayStart.lineEdit()->setText("11:30 AM");
    w.txtEmployDet(3)->setFocus();
    EXPECT_EQ(w.Grid->TextMatrix(2, 4), "11:30 AM");
    EXPECT_FALSE(thursdayStart.isVisible());
}

TEST_F(frmEmployeeWeekTest, OpeningTheTimeListKeepsTheBoxOpen)
{
    frmEmployee &w = editResource1();
    QApplication::setActiveWindow(&w);
    clickCell(w, 2, 3);
    QComboBox &wednesdayStart = *w.cmbWorkStart(2);
    ASSERT_TRUE(wednesdayStart.isVisible());
    // The list opening: on a desktop the box then loses the focus a second time, for no reason
    // of the user's, while the list is the open pop-up.
    wednesdayStart.showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QFocusEvent lost(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&wednesdayStart, &lost);
    EXPECT_TRUE(wednesdayStart.isVisible()) << "the box stays open with its list";
    wednesdayStart.hidePopup();
    // The focus going elsewhere in the window then takes the time, as before.
    w.txtEmployDet(3)->setFocus();
    EXPECT_FALSE(wednesdayStart.isVisible());
}

TEST_F(frmEmployeeWeekTest, TimeOffDefaultsToAMonthAndShowsStoredDates)
{
    clock->set(QDate(2026, 1, 31), QTime(10, 0));
    frmEmployee &w = editResource1();
    EXPECT_FALSE(w.DTHoliday(0)->isEnabled());
    w.chkHoliday->click();
    EXPECT_EQ(w.DTHoliday(0)->date(), QDate(2026, 1, 31));
    EXPECT_EQ(w.DTHoliday(1)->date(), QDate(2026, 2, 28));
    EXPECT_TRUE(w.DTHoliday(1)->isEnabled());
    w.chkHoliday->click();
    EXPECT_FALSE(w.DTHoliday(1)->isEnabled());
    EXPECT_EQ(w.DTHoliday(1)->date(), QDate(2026, 2, 28));
    w.chkHoliday->click();
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(scalar("SELECT Away || Leave || [Return] FROM tblEmployees WHERE ID = 1").toString(),
              "12026-01-312026-02-28");
    // A resource on leave shown after one without shows its own dates.
    exec("INSERT INTO tblEmployees (ID, FirstName, DisplayName, Away, Leave, [Return], Active, OrderID) "
         "VALUES (2, 'Al', 'Al', 0, '2025-05-01', '2025-05-02', 1, 2)");
    exec("UPDATE tblEmployees SET Away = 1, Leave = '2026-03-02', [Return] = '2026-03-09' WHERE ID = 1");
    w.ShowEmployee(2);
    EXPECT_FALSE(w.chkHoliday->isChecked());
    w.ShowEmployee(1);
    EXPECT_TRUE(w.chkHoliday->isChecked());
    EXPECT_EQ(w.DTHoliday(0)->date(), QDate(2026, 3, 2));
    EXPECT_EQ(w.DTHoliday(1)->date(), QDate(2026, 3, 9));
}
