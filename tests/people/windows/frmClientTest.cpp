#include "PeopleWindowsFixture.h"

#include "platform/grid/FlexGrid.h"
#include "quillmark/app.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using TB = RecordEditorToolbar;

class frmClientTest : public PeopleWindowsTest
{
protected:
    void SetUp() override
    {
        PeopleWindowsTest::SetUp();
        frmClient::glngNewClientID = 0;
        frmClient::AddingNew = false;
        frmClient::ClientForm.clear();
        exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Phone, Active, NoMail) VALUES "
             "(42, 3, 'Ann', 'Lee', '555', 1, 0), (43, 2, 'Bob', 'Ray', '', 1, 0)");
    }
    void TearDown() override
    {
        frmClient::AddingNew = false;
        SetPickReceiver(QStringLiteral("frmNote::lngClientID"), {});
        PeopleWindowsTest::TearDown();
    }
    frmClient &openWith(int id)
    {
        frmClient::glngNewClientID = id;
        frmClient &w = frmClient::instance();
        w.Show();
        return w;
    }
    static void type(frmClient &w, int box, const QString &text) { w.txtClientDet(box)->setText(text); }
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        return c.ScalarValue(sql, params);
    }
    // Types a text into a custom-information cell through the cell editor.
    static void typeCell(frmClient &w, int row, int col, const QString &text)
    {
        w.GridCustom->setRow(row);
        w.GridCustom->setCol(col);
        w.GridCustom_Click();
        w.txtCellEditor->setText(text);
    }
    void book(int id, const QDate &day, QList<int> customers)
    {
        add().appointment({.id = id,
                           .day = day,
                           .start = "09:00:00",
                           .finish = "10:00:00",
                           .resources = {1},
                           .customers = customers,
                           .stamped = false});
    }
};

} // namespace

TEST_F(frmClientTest, NewCustomersStoreNullsTitleSexAndAttachmentsUpdatesStoreEmptyTexts)
{
    frmClient &w = openWith(0);
    EXPECT_EQ(flags(*w.Toolbar), "N----");
    const struct
    {
        const char *salutation;
        int title;
        const char *sex;
    } cases[] = {{"Miss", 1, "F"},   {"Mr", 2, "M"},       {"Ms", 4, "F"},
                 {"Dr (M)", 6, "M"}, {"Prof (F)", 7, "F"}, {"Prof (M)", 8, "M"}};
    for (const auto &c : cases) {
        press(*w.Toolbar, TB::New);
        EXPECT_EQ(flags(*w.Toolbar), "N-S-C");
        type(w, 1, "Cy");
        type(w, 2, c.salutation);
        w.cmbSalut->setCurrentText(c.salutation);
        press(*w.Toolbar, TB::Save);
        const int id = frmClient::glngNewClientID;
        ASSERT_GT(id, 43) << c.salutation;
        EXPECT_EQ(value("SELECT Title FROM tblCustomers WHERE ID = ?", {id}).toInt(), c.title) << c.salutation;
        EXPECT_EQ(value("SELECT Sex FROM tblCustomers WHERE ID = ?", {id}).toString(), c.sex) << c.salutation;
    }
    const int id = frmClient::glngNewClientID;
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    EXPECT_TRUE(value("SELECT Phone FROM tblCustomers WHERE ID = ?", {id}).isNull());
    EXPECT_EQ(value("SELECT Active FROM tblCustomers WHERE ID = ?", {id}).toInt(), 1);
    EXPECT_EQ(w.lblStatus->text(), "ACTIVE");
    EXPECT_TRUE(w.cmdMakeApp->isEnabled());
    EXPECT_EQ(w.cmdMakeApp->text(), "Make Appointment for \r\nProf (M) Cy Prof (M)");

    press(*w.Toolbar, TB::Edit);
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C");
    EXPECT_FALSE(w.cmdMakeApp->isEnabled());
    type(w, 10, "cy@example.com");
    w.lstAttach->addItems({"/home/cy/a.txt", "http://x"});
    press(*w.Toolbar, TB::Save);
    EXPECT_EQ(value("SELECT Phone FROM tblCustomers WHERE ID = ?", {id}).toString(), "");
    EXPECT_FALSE(value("SELECT Phone FROM tblCustomers WHERE ID = ?", {id}).isNull());
    EXPECT_EQ(value("SELECT Email FROM tblCustomers WHERE ID = ?", {id}).toString(), "cy@example.com");
    EXPECT_EQ(value("SELECT Attachments FROM tblCustomers WHERE ID = ?", {id}).toString(),
              "/home/cy/a.txt**_**http://x");
}

TEST_F(frmClientTest, AFailedValidationSavesNothingCustomInformationIncluded)
{
    frmClient &w = openWith(42);
    press(*w.Toolbar, TB::Edit);
    type(w, 1, "");
    type(w, 2, "");
    typeCell(w, 1, 1, "kept on screen");
    {
        MsgBoxScript script;
        script.expect("You must enter the clients first name.", vbOK)
            .expect("You must enter the clients surname", vbOK);
        press(*w.Toolbar, TB::Save);
    }
    EXPECT_EQ(value("SELECT FirstName FROM tblCustomers WHERE ID = 42").toString(), "Ann");
    EXPECT_EQ(value("SELECT count(*) FROM tblCustomerCustomInfo").toInt(), 0);
    EXPECT_EQ(flags(*w.Toolbar), "-ES4C") << "the window stays in the edit state";
    w.HideCellEditor(false);
    EXPECT_EQ(w.GridCustom->TextMatrix(1, 1), "kept on screen");
}

TEST_F(frmClientTest, CustomInformationIsEditedInPlaceAndSavedWithTheCustomer)
{
    frmClient &w = openWith(42);
    EXPECT_EQ(w.GridCustom->Rows(), 2) << "a header row and one blank row";
    w.GridCustom->setRow(1);
    w.GridCustom->setCol(1);
    w.GridCustom_Click();
    EXPECT_TRUE(w.txtCellEditor->isHidden()) << "nothing opens in the browse state";

    press(*w.Toolbar, TB::Edit);
    typeCell(w, 1, 1, "O'Neil, \"Red\"");
    EXPECT_EQ(w.GridCustom->Rows(), 3) << "a blank row follows the edited one";
    typeCell(w, 2, 3, "second");
    EXPECT_EQ(w.GridCustom->TextMatrix(1, 1), "O'Neil, \"Red\"") << "leaving the editor writes the first cell";
    press(*w.Toolbar, TB::Save); // "second" is still in the open editor
    EXPECT_EQ(value("SELECT count(*) FROM tblCustomerCustomInfo WHERE CustID = 42").toInt(), 2);
    EXPECT_EQ(value("SELECT \"1\" FROM tblCustomerCustomInfo WHERE CustID = 42 ORDER BY ID").toString(),
              "O'Neil, \"Red\"");
    EXPECT_EQ(w.GridCustom->TextMatrix(2, 3), "second");
    EXPECT_EQ(w.GridCustom->Rows(), 4) << "the stored rows and one blank row";

    // Backspace in the browse state removes a row from the display only.
    w.GridCustom->setRow(1);
    {
        MsgBoxScript script;
        script.expect("Are you sure you want to delete this row?", vbYes);
        w.GridCustom_KeyPress(8);
    }
    EXPECT_EQ(w.GridCustom->TextMatrix(1, 3), "second");
    EXPECT_EQ(value("SELECT count(*) FROM tblCustomerCustomInfo WHERE CustID = 42").toInt(), 2);
}

TEST_F(frmClientTest, AddingForTheAppointmentEditorHandsTheNewIdBackAndKeepsTheCustomInformation)
{
    int handed = 0;
    SetPickReceiver(QStringLiteral("frmNote::lngClientID"), [&](int id) { handed = id; });
    frmClient::AddingNew = true;
    frmClient &w = openWith(0);
    EXPECT_FALSE(w.Toolbar->Flag(TB::Find));
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C");
    type(w, 1, "Dee");
    type(w, 2, "New");
    typeCell(w, 1, 2, "note");
    press(*w.Toolbar, TB::Save);
    ASSERT_GT(handed, 43);
    EXPECT_EQ(handed, frmClient::glngNewClientID);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(value("SELECT \"2\" FROM tblCustomerCustomInfo WHERE CustID = ?", {handed}).toString(), "note");
}

TEST_F(frmClientTest, DeactivatingCancelsOnlyThisCustomersPartOfFutureAppointments)
{
    const QDate today = Date().date();
    book(1, today, {42});
    book(2, today.addDays(1), {42});
    book(3, today.addDays(2), {42, 43});
    book(4, today.addDays(9), {42});
    frmClient &w = openWith(42);
    {
        MsgBoxScript script;
        script.expect("This Customer has 3 future appointments", vbCancel);
        press(*w.Toolbar, TB::Fourth);
    }
    EXPECT_EQ(value("SELECT Active FROM tblCustomers WHERE ID = 42").toInt(), 1);
    EXPECT_EQ(value("SELECT count(*) FROM tblCancellations").toInt(), 0);

    {
        MsgBoxScript script;
        script.expect("This Customer has 3 future appointments", vbYes)
            .expect("This client will now be set INACTIVE.", vbOK)
            .expect("Would you like this customer to be excluded from Marketing campaigns?", vbYes);
        press(*w.Toolbar, TB::Fourth);
    }
    EXPECT_EQ(value("SELECT count(*) FROM tblCancellations WHERE CustID = 42 AND Cancelled = 1 AND ResourceID = 1 "
                    "AND SharedAppID IN (2, 3, 4)")
                  .toInt(),
              3);
    EXPECT_EQ(value("SELECT count(*) FROM tblAppTimes").toInt(), 2) << "today's and the shared appointment stay";
    EXPECT_EQ(value("SELECT CustomerID FROM tblAppCustomers WHERE SharedAppID = 3").toInt(), 43);
    EXPECT_EQ(value("SELECT Active || NoMail FROM tblCustomers WHERE ID = 42").toString(), "01");
    EXPECT_EQ(w.lblStatus->text(), "INACTIVE");
    EXPECT_TRUE(w.chkJunkMail->isChecked());
    EXPECT_EQ(w.GridCancel->Rows(), 4);
    EXPECT_EQ(w.GridCancel->TextMatrix(1, 1), "Cancelled");

    {
        MsgBoxScript script;
        script.expect("This client will now be set ACTIVE.", vbOK)
            .expect("Would you like this customer to be included in Marketing campaigns?", vbNo);
        press(*w.Toolbar, TB::Fourth);
    }
    EXPECT_EQ(value("SELECT Active || NoMail FROM tblCustomers WHERE ID = 42").toString(), "11");
    EXPECT_EQ(w.Toolbar->Prefix, "De");
}

TEST_F(frmClientTest, ViewOnlyUsersMayFindAndCancelButChangeNothing)
{
    gintUserPermission = 4;
    frmClient &w = openWith(42);
    MsgBoxScript script;
    for (int i = 0; i < 3; ++i)
        script.expect("You only have permission view data.", vbOK);
    for (int button : {TB::New, TB::Edit, TB::Fourth})
        press(*w.Toolbar, button);
    EXPECT_EQ(flags(*w.Toolbar), "NE-4-");
    EXPECT_EQ(value("SELECT Active FROM tblCustomers WHERE ID = 42").toInt(), 1);
}

TEST_F(frmClientTest, CancelShowsTheStoredCustomerAgainAndMakeAppointmentHandsItToTheSchedule)
{
    frmClient &w = openWith(42);
    EXPECT_EQ(w.txtClientName->text(), "Mrs Ann Lee");
    press(*w.Toolbar, TB::Edit);
    type(w, 1, "Changed");
    press(*w.Toolbar, TB::Cancel);
    EXPECT_EQ(w.txtClientDet(1)->text(), "Ann");
    EXPECT_FALSE(w.cmdMakeApp->isEnabled()) << "until the customer is shown again";
    w.ShowClient(42);
    w.cmdMakeApp->click();
    EXPECT_EQ(glngNewAppCustomerID, 42);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(frmClientTest, ShowClientShowsTheCustomerItIsGiven)
{
    frmClient &w = openWith(42);
    w.ShowClient(43);
    EXPECT_EQ(w.txtClientDet(1)->text(), "Bob");
    EXPECT_EQ(w.txtClientName->text(), "Mr Bob Ray");
    EXPECT_EQ(w.CurrentID(), 43);
}

TEST_F(frmClientTest, ANewCustomerShowsTheFourthButtonDisabledWhateverWasShown)
{
    frmClient &w = openWith(42);
    ASSERT_EQ(w.Toolbar->Prefix, "De");
    press(*w.Toolbar, TB::New);
    EXPECT_EQ(w.Toolbar->PictureName(TB::Fourth), "Activate0.gif");
    EXPECT_EQ(flags(*w.Toolbar), "N-S-C");
}

TEST_F(PeopleWindowsTest, TheMainWindowsCustomersButtonOpensTheCustomerEditor)
{
    RegisterScheduleWindows();
    frmMain &main = open();
    MsgBoxScript script;
    bool shown = false;
    script.onModal(QStringLiteral("frmClient"), [&](Form &f) {
        shown = dynamic_cast<frmClient *>(&f) != nullptr && f.isVisible();
        f.Hide();
    });
    main.ImaMenu_MouseDown(0, 1, 0, 100, 100);
    SetScheduleWindow(QStringLiteral("frmClient"), {});
    EXPECT_TRUE(shown);
    EXPECT_FALSE(frmClient::instance().IsLoaded()) << "the customer editor is unloaded after it closes";
}
