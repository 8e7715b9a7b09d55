#include "PeopleWindowsFixture.h"

#include "platform/grid/FlexGrid.h"
#include "platform/registry/Settings.h"
#include "quillmark/people/windows/PeopleWindows.h"
#include "quillmark/people/windows/PickReceivers.h"
#include "quillmark/people/windows/SearchDialog.h"
#include "quillmark/people/windows/frmClient.h"
#include "quillmark/people/windows/frmPermissions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using TB = RecordEditorToolbar;

class SearchDialogTest : public PeopleWindowsTest
{
protected:
    void SetUp() override
    {
        PeopleWindowsTest::SetUp();
        frmClient::glngNewClientID = 0;
        exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Sex, Active) VALUES "
             "(42, 3, 'Ann', 'Lee', 'F', 1), (43, 2, 'adam', 'Ray', 'M', 0), (44, 1, 'Bea', 'O''Hara', 'F', 1)");
    }
    static QString setting(const char *name) { return GetSetting("Tovani", QString::fromLatin1(name), "0", "missing"); }
    // The first names listed, in grid order.
    static QStringList listed(const FlexGrid &grid, int col = 2)
    {
        QStringList names;
        for (int r = 1; r < grid.Rows(); ++r)
            names << grid.TextMatrix(r, col);
        return names;
    }
};

} // namespace

TEST_F(SearchDialogTest, FindCustomerFirstOpenedListsAllWhoseFirstNameBeginsWithA)
{
    frmClientList &d = frmClientList::instance();
    d.ClientForm = "frmClient";
    d.Load();
    EXPECT_TRUE(d.OptActive(1)->isChecked()) << "All";
    EXPECT_FALSE(d.chkSortBySurname->isChecked());
    EXPECT_EQ(listed(*d.Grid), QStringList({"adam", "Ann"}));
    EXPECT_EQ(d.Grid->ColWidth(0), 0);

    d.OptActive(0)->click();
    EXPECT_EQ(listed(*d.Grid), QStringList({"Ann"}));
    d.txtFirstName->clear();
    d.txtSurname->setText("o'h");
    d.cmdSearch->click();
    EXPECT_EQ(listed(*d.Grid), QStringList({"Bea"})) << "an apostrophe is found like any other name";
    EXPECT_EQ(frmClient::glngNewClientID, 0) << "refilling the grid picks nothing";

    d.cmbTitle->setCurrentText("Mrs");
    d.cmbSex->setEditText("F");
    EXPECT_EQ(d.cmbTitle->currentIndex(), 0) << "the two filters are not combined";
    d.cmdReset->click();
    EXPECT_EQ(d.txtSurname->text(), "");
    EXPECT_EQ(d.cmbSex->currentText(), "");
    EXPECT_TRUE(d.OptActive(0)->isChecked()) << "Reset keeps Active/All";
    EXPECT_EQ(listed(*d.Grid), QStringList({"Ann", "Bea", "Walk-in"}));

    // Closed without a pick: the sort order is saved, the Active/All choice is not.
    d.chkSortBySurname->click();
    d.Unload();
    EXPECT_EQ(setting("SortSurname"), "1");
    EXPECT_EQ(setting("CustActive"), "missing");
}

TEST_F(SearchDialogTest, FindButtonsOpenTheirSearchAndShowThePickedRecord)
{
    RegisterPeopleWindows();
    frmClient::glngNewClientID = 0;
    frmClient &w = frmClient::instance();
    w.Show();
    MsgBoxScript script;
    script.onModal("frmClientList", [](Form &f) {
        auto &d = static_cast<frmClientList &>(f);
        d.OptActive(0)->click();
        d.Grid->setRow(1); // the user moves to the first row: Ann
    });
    press(*w.Toolbar, TB::Find);
    EXPECT_EQ(frmClient::glngNewClientID, 42);
    EXPECT_EQ(w.txtClientName->text(), "Mrs Ann Lee");
    EXPECT_FALSE(frmClientList::isLoaded()) << "the opener unloads the search";
    EXPECT_EQ(setting("CustActive"), "True");

    frmEmployee::glngNewEmployeeID = 0;
    frmEmployee &e = frmEmployee::instance();
    e.Show();
    script.onModal("frmEmployeeList", [](Form &f) {
        auto &d = static_cast<frmEmployeeList &>(f);
        EXPECT_TRUE(d.OptActive(0)->isChecked()) << "first opened: Active";
        EXPECT_EQ(d.Grid->Rows(), 2) << "all active resources";
        d.Grid->setRow(1);
    });
    press(*e.Toolbar, TB::Find);
    EXPECT_EQ(frmEmployee::glngNewEmployeeID, 1);
    EXPECT_EQ(setting("EmplActive"), "False");

    frmPermissions::glngNewUID = 0;
    frmPermissions &p = frmPermissions::instance();
    p.Show();
    script.onModal("frmPermissionFind", [](Form &f) {
        auto &d = static_cast<frmPermissionFind &>(f);
        EXPECT_EQ(d.Grid->Cols(), 4) << "ID, Username, Permission and Question";
        d.Grid->setRow(1);
    });
    press(*p.Toolbar, TB::Find);
    EXPECT_EQ(frmPermissions::glngNewUID, 1);
}

TEST_F(SearchDialogTest, ThePickGoesWhereClientFormSays)
{
    const struct
    {
        QString (*target)(const QString &);
        const char *clientForm;
        const char *receiver;
    } cases[] = {
        {CustomerPickTarget, "frmMarketing", "frmMarketing::lngClientID"},
        {CustomerPickTarget, "frmClient", "frmClient::glngNewClientID"},
        {CustomerPickTarget, "frmNote", "frmNote::lngClientID"},
        {CustomerPickTarget, "", "frmNote::lngClientID"},
        {ResourcePickTarget, "frmEmployee", "frmEmployee::glngNewEmployeeID"},
        {ResourcePickTarget, "frmNotes", "frmNote::lngEmployeeID"},
        {UserPickTarget, "anything", "frmPermissions::glngNewUID"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.target(c.clientForm), c.receiver) << c.clientForm;

    int picked = 0;
    SetPickReceiver("frmNote::lngEmployeeID", [&](int id) { picked = id; });
    SaveSetting("Tovani", "EmplActive", "0", "True");
    exec("UPDATE tblEmployees SET Active = 0");
    frmEmployeeList &d = frmEmployeeList::instance();
    d.ClientForm = "frmNotes";
    MsgBoxScript script;
    script.onModal("frmEmployeeList", [&](Form &) {
        EXPECT_FALSE(d.OptActive(0)->isEnabled());
        EXPECT_TRUE(d.OptActive(1)->isChecked()) << "the last pick elsewhere chose All";
        EXPECT_EQ(d.Grid->Rows(), 2) << "the inactive resource is listed";
        d.Grid->setRow(0);
        EXPECT_TRUE(d.isVisible()) << "the header row picks nothing";
        d.Grid->setRow(1);
    });
    d.ShowModal();
    d.Unload();
    SetPickReceiver("frmNote::lngEmployeeID", {});
    EXPECT_EQ(picked, 1);
}
