#include "PeopleWindowsFixture.h"

#include "platform/grid/FlexGrid.h"
#include "quillmark/app.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/people/windows/frmEmployee.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

using TB = RecordEditorToolbar;

class frmEmployeeTest : public PeopleWindowsTest
{
protected:
    frmEmployee &openWith(int id)
    {
        frmEmployee::glngNewEmployeeID = id;
        frmEmployee &w = frmEmployee::instance();
        w.Show();
        return w;
    }
    static void type(frmEmployee &w, int box, const QString &text) { w.txtEmployDet(box)->setText(text); }
    static void fillNew(frmEmployee &w, const QString &first, const QString &last)
    {
        press(*w.Toolbar, TB::New);
        type(w, 1, first);
        type(w, 2, last);
    }
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        return c.ScalarValue(sql, params);
    }
    void addBooking(int sharedAppId, const QDate &day, int resource)
    {
        add().appointment({.id = sharedAppId,
                           .day = day,
                           .start = "09:00:00",
                           .finish = "01:00:00",
                           .type = {},
                           .resources = {resource},
                           .stamped = false});
    }
};

} // namespace

TEST_F(frmEmployeeTest, NewResourcesGetTitleSexOrderActiveAndTheirWeek)
{
    exec("UPDATE tblEmployees SET OrderID = 7 WHERE ID = 1");
    frmEmployee &w = openWith(0);
    EXPECT_EQ(flags(*w.Toolbar), "N----");
    const struct
    {
        const char *salutation;
        int title;
        int sex;
    } cases[] = {{"Miss", 1, 1},   {"Mr", 2, 0},     {"Mrs", 3, 1},      {"Ms", 4, 1},
                 {"Dr (F)", 5, 1}, {"Dr (M)", 6, 0}, {"Prof (F)", 7, 1}, {"Prof (M)", 8, 0}};
    int order = 8;
    for (const auto &c : cases) {
        fillNew(w, "Anna", c.salutation);
        w.cmbSalut->setCurrentText(c.salutation);
        press(*w.Toolbar, TB::Save);
        const int id = frmEmployee::glngNewEmployeeID;
        ASSERT_GT(id, 1) << c.salutation;
        EXPECT_EQ(value("SELECT Title FROM tblEmployees WHERE ID = ?", {id}).toInt(), c.title) << c.salutation;
        EXPECT_EQ(value("SELECT Sex FROM tblEmployees WHERE ID = ?", {id}).toInt(), c.sex) << c.salutation;
        EXPECT_EQ(value("SELECT Active FROM tblEmployees WHERE ID = ?", {id}).toInt(), 1) << c.salutation;
        EXPECT_EQ(value("SELECT OrderID FROM tblEmployees WHERE ID = ?", {id}).toInt(), order++) << c.salutation;
        EXPECT_EQ(value("SELECT Count(*) FROM tblTimeTable WHERE ResourceID = ?", {id}).toInt(), 1) << c.salutation;
    }
    // The last one is shown in the browse state.
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    EXPECT_EQ(w.lblStatus->text(), "ACTIVE");
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Deactivate.gif");
    EXPECT_EQ(w.txtEmployeeName->text(), "Prof (M) Anna Prof (M)");
    EXPECT_EQ(w.txtEmployDet(14)->text(), "Anna P");
    EXPECT_EQ(value("SELECT DisplayName FROM tblEmployees WHERE ID = ?", {frmEmployee::glngNewEmployeeID}).toString(),
              "Anna P");
}

TEST_F(frmEmployeeTest, NewStartsFromDefaultsWhateverWasShown)
{
    exec("UPDATE tblEmployees SET Away = 1, Leave = '2026-01-05', [Return] = '2026-01-20', Phone = '555', "
         "Mobile = '0400 1' WHERE ID = 1");
    exec("UPDATE tblTimeTable SET Saturday = 1, MondayStart = '10:00:00' WHERE ResourceID = 1");
    frmEmployee &w = openWith(1);
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    EXPECT_TRUE(w.chkHoliday->isChecked());
    EXPECT_EQ(w.DTHoliday(0)->date(), QDate(2026, 1, 5));
    EXPECT_EQ(w.DTHoliday(1)->date(), QDate(2026, 1, 20));
    EXPECT_EQ(w.Grid->TextMatrix(2, 1), "10:00 AM");
    EXPECT_EQ(w.Grid->TextMatrix(1, 6), "Yes");
    // The stored mobile number in both boxes tagged Mobile.
    EXPECT_EQ(w.txtEmployDet(4)->text(), "0400 1");
    EXPECT_EQ(w.txtEmployDet(9)->text(), "0400 1");

    press(*w.Toolbar, TB::New);
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C");
    EXPECT_EQ(w.Toolbar->PictureName(TB::Edit), "Edit0.gif");
    EXPECT_EQ(w.Toolbar->PictureName(TB::Save), "Save.gif");
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Activate0.gif");
    EXPECT_FALSE(w.Toolbar->ImaMenu(TB::Fourth)->pixmap().isNull());
    EXPECT_EQ(w.Toolbar->PictureName(TB::Cancel), "Cancel.gif");
    EXPECT_TRUE(w.Toolbar->IsAddingNew());
    EXPECT_FALSE(w.chkHoliday->isChecked());
    EXPECT_FALSE(w.DTHoliday(0)->isEnabled());
    EXPECT_EQ(w.txtEmployDet(8)->text(), "");
    EXPECT_EQ(w.txtEmployDet(12)->text(), "1/1/1980");
    for (int d = 0; d < 7; ++d) {
        EXPECT_EQ(w.Grid->TextMatrix(1, d + 1), d < 5 ? "Yes" : "No") << d;
        EXPECT_EQ(w.Grid->TextMatrix(2, d + 1), "8:00 AM") << d;
        EXPECT_EQ(w.Grid->TextMatrix(3, d + 1), "6:00 PM") << d;
    }
    type(w, 1, "Bo");
    type(w, 2, "Ray");
    type(w, 9, "0499");
    press(*w.Toolbar, TB::Save);
    const int id = frmEmployee::glngNewEmployeeID;
    EXPECT_EQ(value("SELECT Away FROM tblEmployees WHERE ID = ?", {id}).toInt(), 0);
    EXPECT_EQ(value("SELECT Mobile FROM tblEmployees WHERE ID = ?", {id}).toString(), "0499");
    EXPECT_EQ(value("SELECT DOB FROM tblEmployees WHERE ID = ?", {id}).toString(), "1980-01-01");
    EXPECT_EQ(
        value("SELECT Saturday || MondayStart || MondayEnd FROM tblTimeTable WHERE ResourceID = ?", {id}).toString(),
        "008:00:0018:00:00");
}

TEST_F(frmEmployeeTest, LoadingARecordNeverKeepsThePreviousRecordsValues)
{
    addResource(2, "Second", 2);
    exec("UPDATE tblEmployees SET Phone = '555', Suburb = 'Elm', DOB = '1970-03-04' WHERE ID = 1");
    exec("UPDATE tblEmployees SET Phone = NULL, Suburb = NULL, DOB = NULL WHERE ID = 2");
    frmEmployee &w = openWith(1);
    EXPECT_EQ(w.txtEmployDet(8)->text(), "555");
    EXPECT_EQ(w.DTDOB->date(), QDate(1970, 3, 4));
    w.ShowEmployee(2);
    EXPECT_EQ(w.txtEmployDet(8)->text(), "");
    EXPECT_EQ(w.txtEmployDet(5)->text(), "");
    EXPECT_NE(w.DTDOB->date(), QDate(1970, 3, 4));
    frmEmployee::glngNewEmployeeID = 2;
    press(*w.Toolbar, TB::Edit);
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(value("SELECT Phone FROM tblEmployees WHERE ID = 2").toString(), "");
    EXPECT_EQ(value("SELECT Suburb FROM tblEmployees WHERE ID = 2").toString(), "");
    EXPECT_EQ(value("SELECT Phone FROM tblEmployees WHERE ID = 1").toString(), "555");
}

TEST_F(frmEmployeeTest, SaveChecksDisplayAndFirstNameAndCancelGoesBack)
{
    frmEmployee &w = openWith(1);
    press(*w.Toolbar, TB::Edit);
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C");
    EXPECT_FALSE(w.Toolbar->IsAddingNew());
    type(w, 1, "");
    type(w, 14, "");
    {
        MsgBoxScript script;
        script.expect("Please specify a display name for this resource.", vbOK);
        press(*w.Toolbar, TB::Save);
        EXPECT_EQ(script.shown().at(0).buttons, vbInformation);
    }
    type(w, 14, "Shown");
    {
        MsgBoxScript script;
        script.expect("You must enter the first name.", vbOK);
        press(*w.Toolbar, TB::Save);
        EXPECT_EQ(script.shown().at(0).buttons, vbCritical);
        EXPECT_EQ(script.shown().at(0).title, "No First Name");
    }
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C");
    EXPECT_EQ(value("SELECT FirstName || DisplayName FROM tblEmployees WHERE ID = 1").toString(), "SampleResource 1");
    // Cancel while editing shows the stored record again.
    press(*w.Toolbar, TB::Cancel);
    EXPECT_EQ(w.txtEmployDet(1)->text(), "Sample");
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    // Cancel while adding empties the window.
    press(*w.Toolbar, TB::New);
    type(w, 1, "Zed");
    press(*w.Toolbar, TB::Cancel);
    EXPECT_EQ(w.txtEmployDet(1)->text(), "");
    EXPECT_EQ(flags(*w.Toolbar), "N----");
}

TEST_F(frmEmployeeTest, ViewOnlyUserIsRefusedEveryChange)
{
    gintUserPermission = 4;
    frmEmployee &w = openWith(1);
    EXPECT_EQ(w.txtEmployDet(1)->text(), "Sample"); // viewing works
    MsgBoxScript script;
    for (int b : {TB::Edit, TB::Fourth, TB::New})
        script.expect("You only have permission view data.", vbOK), press(*w.Toolbar, b);
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    // A save reached without the toolbar's flag is refused as well.
    script.expect("You only have permission view data.", vbOK);
    w.SaveRecord();
    EXPECT_EQ(value("SELECT Count(*) FROM tblEmployees").toInt(), 1);
    EXPECT_EQ(value("SELECT Active FROM tblEmployees WHERE ID = 1").toInt(), 1);
    // Find and Cancel stay open.
    SetScheduleWindow(QStringLiteral("frmEmployeeList"), [](const ScheduleLink &) -> Form * {
        frmEmployee::glngNewEmployeeID = 1;
        return nullptr;
    });
    press(*w.Toolbar, TB::Find);
    EXPECT_EQ(w.txtEmployDet(1)->text(), "Sample");
}

TEST_F(frmEmployeeTest, DeactivationAsksAboutFutureBookings)
{
    addResource(2, "Second", 2);
    for (int i = 0; i < 3; ++i)
        addBooking(10 + i, QDate(2026, 1, 7).addDays(i * 3), 2);
    addBooking(20, QDate(2026, 1, 6), 2); // yesterday
    addBooking(21, QDate(2026, 2, 1), 1);
    frmEmployee &w = openWith(2);
    const QString question =
        "This Resource has 3 future appointments, we recommend you re-assign this resources future "
        "appointments before you de-activating them.\r\n\r\nContinue ?";
    {
        MsgBoxScript script;
        script.expect(question, vbNo);
        press(*w.Toolbar, TB::Fourth);
        EXPECT_EQ(script.prompts(), QStringList{question});
        EXPECT_EQ(script.shown().at(0).buttons, vbYesNo | vbQuestion);
    }
    EXPECT_EQ(value("SELECT Active FROM tblEmployees WHERE ID = 2").toInt(), 1);
    EXPECT_EQ(w.lblStatus->text(), "ACTIVE");
    {
        MsgBoxScript script;
        script.expect(question, vbYes).expect("This resource will now be set INACTIVE.", vbOK);
        press(*w.Toolbar, TB::Fourth);
    }
    EXPECT_EQ(value("SELECT Active FROM tblEmployees WHERE ID = 2").toInt(), 0);
    EXPECT_EQ(w.lblStatus->text(), "INACTIVE");
    EXPECT_EQ(w.Toolbar->Prefix, "");
    {
        MsgBoxScript script;
        script.expect("This resource will now be set ACTIVE.", vbOK);
        w.ToggleActive();
    }
    EXPECT_EQ(value("SELECT Active FROM tblEmployees WHERE ID = 2").toInt(), 1);
    EXPECT_EQ(w.Toolbar->Prefix, "De");
}

TEST_F(frmEmployeeTest, DeactivatingTheOnlyActiveResourceIsUndoneByTheMainWindow)
{
    open();
    frmEmployee &w = openWith(1);
    MsgBoxScript script;
    script.expect("This resource will now be set INACTIVE.", vbOK)
        .expect("You must have atleast one active Resource.", vbOK);
    press(*w.Toolbar, TB::Fourth);
    EXPECT_EQ(value("SELECT Active FROM tblEmployees WHERE ID = 1").toInt(), 1);
}

TEST_F(PeopleWindowsTest, TheMainWindowsResourcesButtonOpensTheResourceEditor)
{
    RegisterScheduleWindows();
    frmMain &main = open();
    MsgBoxScript script;
    bool shown = false;
    script.onModal(QStringLiteral("frmEmployee"), [&](Form &f) {
        shown = dynamic_cast<frmEmployee *>(&f) != nullptr && f.isVisible();
        f.Hide();
    });
    main.ImaMenu_MouseDown(2, 1, 0, 100, 100);
    SetScheduleWindow(QStringLiteral("frmEmployee"), {});
    EXPECT_TRUE(shown);
    EXPECT_FALSE(frmEmployee::instance().IsLoaded()) << "the resource editor is unloaded after it closes";
}
