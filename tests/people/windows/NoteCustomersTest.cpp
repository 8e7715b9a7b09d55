#include "appointments/windows/NoteFixture.h"

#include "platform/grid/FlexGrid.h"
#include "quillmark/app.h"
#include "quillmark/components/RecordEditorToolbar.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QLineEdit>

namespace {

using TB = RecordEditorToolbar;

class NoteCustomersTest : public NoteTest
{
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        frmClient::glngNewClientID = 0;
        frmClient::AddingNew = false;
        RegisterScheduleWindows();
    }
    void TearDown() override
    {
        for (const char *name : {"frmClient", "frmEmployee", "frmNote"})
            SetScheduleWindow(QString::fromLatin1(name), {});
        NoteTest::TearDown();
    }
};

} // namespace

TEST_F(NoteCustomersTest, TheAppointmentEditorAddsANewCustomerAndAPickedOne)
{
    frmNote &w = openNew();
    MsgBoxScript script;
    bool findUsable = true;
    script.onModal("frmClient", [&](Form &f) {
        auto &c = static_cast<frmClient &>(f);
        findUsable = c.Toolbar->Flag(TB::Find);
        c.txtClientDet(1)->setText("Eve");
        c.txtClientDet(2)->setText("Nash");
        c.Toolbar->Pointer(1, c.Toolbar->ButtonLeft(TB::Save) + 100, 300);
    });
    w.cmdAddCust_Click();
    EXPECT_FALSE(findUsable);
    EXPECT_FALSE(frmClient::AddingNew);
    const int id = scalar("SELECT ID FROM tblCustomers WHERE FirstName = 'Eve'").toInt();
    ASSERT_GT(id, 3);
    EXPECT_EQ(w.lngClientID, id);
    ASSERT_EQ(w.lstCust->count(), 1);

    script.onModal("frmClientList", [](Form &f) {
        auto &d = static_cast<frmClientList &>(f);
        d.txtFirstName->setText("Cara");
        d.cmdSearch->click();
        d.Grid->setRow(1);
    });
    w.cmdCust_Click();
    EXPECT_EQ(w.lngClientID, 2);
    EXPECT_EQ(w.lstCust->count(), 2);
}
