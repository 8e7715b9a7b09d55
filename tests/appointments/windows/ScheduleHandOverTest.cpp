// What the appointment editor and the customer editor take from and leave on the main window's
// schedule they are opened over.

#include "ScheduleListsFixture.h"

#include "platform/vb/Format.h"
#include "quillmark/appointments/EditorRules.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/schedule/windows/ScheduleCanvas.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class ScheduleHandOverTest : public ScheduleListsTest
{
protected:
    // A new appointment in the first column at 9:00, as a click on the grid opens it.
    frmNote *openNewAppointment(frmMain &main)
    {
        ScheduleLink link;
        link.resources = main.GetResources();
        link.date = Format(VbDate::fromDate(kDay), QStringLiteral("Short Date"));
        gblnNewAppointment = true;
        gsngXCell = 0;
        gsngYCell = 4;
        return static_cast<frmNote *>(OpenScheduleWindow(QStringLiteral("frmNote"), link));
    }
};

} // namespace

TEST_F(ScheduleHandOverTest, ANewAppointmentBooksTheColumnsResourceOrTheWeekViewsOne)
{
    const struct
    {
        bool weekView;
        int listedRow; // the resource selected in the week view's list
        int booked;
    } cases[] = {
        {false, 1, 1}, // the day view's first column is Ann's
        {true, 1, 2},  // the week view's columns are all Bob's days
        {true, 0, 1},
    };
    for (const auto &c : cases) {
        frmMain &main = open();
        main.lstEmployee->setCurrentRow(c.listedRow);
        main.Check1->setChecked(c.weekView);
        frmNote *w = openNewAppointment(main);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(EditorRules::FirstID(w->lngResourceIDs), c.booked) << c.weekView << c.listedRow;
        w->Unload();
        main.Check1->setChecked(false);
        flushDeletedWindows();
    }
}

TEST_F(ScheduleHandOverTest, MakeAppointmentMarksTheScheduleUntilTheNewAppointmentTakesTheCustomer)
{
    frmMain &main = open();
    const Qt::CursorShape unmarked = main.Pic->cursor().shape();
    ASSERT_NE(unmarked, Qt::CrossCursor);

    frmClient::glngNewClientID = 3;
    frmClient &client = frmClient::instance();
    client.Show();
    client.cmdMakeApp->click();
    EXPECT_EQ(glngNewAppCustomerID, 3);
    EXPECT_EQ(main.Pic->cursor().shape(), Qt::CrossCursor) << "the next appointment gets the customer";

    frmNote *w = openNewAppointment(main);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lstCust->count(), 1);
    EXPECT_EQ(w->lstCust->item(0)->text(), "Dan Wu");
    EXPECT_EQ(glngNewAppCustomerID, 0);
    EXPECT_EQ(main.Pic->cursor().shape(), main.PicMargin->cursor().shape());
    w->Unload();
}
