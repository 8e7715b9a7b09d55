#include "NoteFixture.h"

#include "platform/forms/Keys.h"

using NoteListsTest = NoteTest;

namespace {

void selectRow(QListWidget *list, int row)
{
    list->setCurrentRow(row);
}

} // namespace

TEST_F(NoteListsTest, ResourcesAndCustomersAreRefusedByName)
{
    exec("INSERT INTO tblEmployees (ID, FirstName, LastName, Active) VALUES (8, 'Bob', 'Jones', 1)");
    exec("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (9, 'Cara', 'Lee')");
    frmNote &w = openNew(8, 1); // Bob Jones listed
    MsgBoxScript script;
    script.expect(QStringLiteral("You already have this resource listed."), vbOK)
        .expect(QStringLiteral("You already have this customer listed."), vbOK);

    pickerReturns("frmEmployeeList", &frmNote::lngEmployeeID, 8);
    w.cmdEmploy->click();
    EXPECT_EQ(ids(w.lngResourceIDs), QList<int>{3});
    pickerReturns("frmEmployeeList", &frmNote::lngEmployeeID, 2);
    w.cmdEmploy->click();
    EXPECT_EQ(items(w.lstResource), (QStringList{"Bob Jones", "Ann Smith"}));
    EXPECT_EQ(ids(w.lngResourceIDs), (QList<int>{3, 2}));

    pickerReturns("frmClientList", &frmNote::lngClientID, 2);
    w.cmdCust->click();
    pickerReturns("frmClientList", &frmNote::lngClientID, 9);
    w.cmdCust->click();
    EXPECT_EQ(ids(w.lngCustIDs), QList<int>{2});
    // Nothing picked, or a record that is gone: nothing added.
    pickerReturns("frmClientList", &frmNote::lngClientID, 0);
    w.cmdCust->click();
    pickerReturns("frmClientList", &frmNote::lngClientID, 77);
    w.cmdCust->click();
    EXPECT_EQ(items(w.lstCust), QStringList{"Cara Lee"});
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(NoteListsTest, NewCustomerFromTheCustomerEditor)
{
    QList<bool> addingNew;
    FakeNoteWindow(QStringLiteral("frmClient"), [&](frmNote &editor, const NoteWindowRequest &request) {
        addingNew << request.AddingNew;
        editor.lngClientID = 3;
    });
    frmNote &w = openNew();
    w.cmdAddCust->click();
    EXPECT_EQ(addingNew, QList<bool>{true});
    EXPECT_EQ(items(w.lstCust), QStringList{"Dan Wu"});
    EXPECT_EQ(invoiceFlag(w), QStringLiteral("1"));
}

TEST_F(NoteListsTest, GoodsLinesAreWrittenAndRemovedAtOnce)
{
    frmNote &w = openNew();
    const int id = int(w.lngShareAppID);
    // Another user's line written in the same moment does not become this entry's line.
    exec("CREATE TRIGGER other AFTER INSERT ON tblAppSales WHEN NEW.SharedAppID <> 99 BEGIN "
         "INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID) VALUES (99, 1, 1, 1); END");

    pickerReturns("frmGSList", &frmNote::lngServiceID, 2);
    w.cmdService->click();
    EXPECT_EQ(invoiceFlag(w), QStringLiteral("1"));
    // With no customer listed the line goes to the walk-in customer.
    EXPECT_EQ(rows("SELECT ID, ResourceID, CustomerID, ServiceID FROM tblAppSales WHERE SharedAppID = ?", {id}),
              QStringList{QStringLiteral("%1|2|1|2").arg(ids(w.lngSaleIDs).value(0))});

    pickerReturns("frmClientList", &frmNote::lngClientID, 2);
    w.cmdCust->click();
    pickerReturns("frmClientList", &frmNote::lngClientID, 3);
    w.cmdCust->click();
    selectRow(w.lstCust, 1);
    w.cmdService->click(); // the same item again, for the first listed customer
    EXPECT_EQ(items(w.lstGS), (QStringList{"Cut", "Cut"}));
    const QList<int> sales = ids(w.lngSaleIDs);
    ASSERT_EQ(sales.size(), 2);
    EXPECT_EQ(rows("SELECT ID, CustomerID FROM tblAppSales WHERE SharedAppID = ? ORDER BY ID", {id}),
              (QStringList{QStringLiteral("%1|1").arg(sales[0]), QStringLiteral("%1|2").arg(sales[1])}));

    // Removing the first entry deletes its own line only.
    exec("DROP TRIGGER other");
    exec("UPDATE tblAppSales SET SharedAppID = 0 WHERE SharedAppID = 99");
    w.cmdInvoice->setProperty("Tag", QString());
    selectRow(w.lstGS, 0);
    w.cmdDeleteServ->click();
    EXPECT_EQ(items(w.lstGS), QStringList{"Cut"});
    EXPECT_EQ(ids(w.lngSaleIDs), QList<int>{sales[1]});
    EXPECT_EQ(rows("SELECT ID FROM tblAppSales WHERE SharedAppID = ?", {id}), QStringList{QString::number(sales[1])});
    EXPECT_EQ(invoiceFlag(w), QStringLiteral("1"));
}

TEST_F(NoteListsTest, RemovingAResourceHandsItsLinesToTheNewFirst)
{
    frmNote &w = openNew(8, 0); // Ann Smith
    pickerReturns("frmEmployeeList", &frmNote::lngEmployeeID, 3);
    w.cmdEmploy->click();
    pickerReturns("frmGSList", &frmNote::lngServiceID, 2);
    w.cmdService->click();
    const int id = int(w.lngShareAppID);
    exec("INSERT INTO tblAppSales (SharedAppID, ResourceID, CustomerID, ServiceID) VALUES (?, 4, 1, 3)", {id});
    w.cmdInvoice->setProperty("Tag", QString());

    selectRow(w.lstResource, 0);
    w.cmdDeleteRes->click();
    EXPECT_EQ(items(w.lstResource), QStringList{"Bob Jones"});
    EXPECT_EQ(ids(w.lngResourceIDs), QList<int>{3});
    EXPECT_EQ(rows("SELECT ServiceID, ResourceID FROM tblAppSales WHERE SharedAppID = ? ORDER BY ID", {id}),
              (QStringList{"2|3", "3|4"}));
    EXPECT_TRUE(invoiceFlag(w).isEmpty());

    // The last resource stays, whichever way it is removed; other keys do nothing.
    MsgBoxScript script;
    const QString lastOne = QStringLiteral("Each Appointment or Sale must have atleast one resource assigned.\r\n"
                                           "If you wish to re-assign this Appointment to another Resource, add "
                                           "another Resource then delete this one.");
    script.expect(lastOne, vbOK).expect(lastOne, vbOK);
    selectRow(w.lstResource, 0);
    w.cmdDeleteRes->click();
    w.lstResource_KeyDown(vbKeyDelete, 0);
    w.lstResource_KeyDown(vbKeyBack, 0);
    EXPECT_EQ(ids(w.lngResourceIDs), QList<int>{3});
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(NoteListsTest, RemovingTheOnlyCustomerHandsItsLinesToTheWalkInCustomer)
{
    pickerReturns("frmClientList", &frmNote::lngClientID, 2);
    pickerReturns("frmGSList", &frmNote::lngServiceID, 3);
    frmNote &w = openNew();
    w.cmdCust->click();
    w.cmdService->click();
    w.cmdInvoice->setProperty("Tag", QString());
    selectRow(w.lstCust, 0);
    w.cmdDeleteCust->click();
    EXPECT_EQ(w.lstCust->count(), 0);
    EXPECT_EQ(ids(w.lngCustIDs), QList<int>{0});
    EXPECT_EQ(rows("SELECT CustomerID FROM tblAppSales WHERE SharedAppID = ?", {int(w.lngShareAppID)}),
              QStringList{"1"});
    EXPECT_EQ(invoiceFlag(w), QStringLiteral("1"));
}

TEST_F(NoteListsTest, DeleteButtonsWithoutASelectionSaySo)
{
    frmNote &w = openNew();
    w.lstResource->setCurrentRow(-1);
    MsgBoxScript script;
    script.expect(QStringLiteral("You must select a Resource to delete."), vbOK)
        .expect(QStringLiteral("You must select the Customer to delete."), vbOK)
        .expect(QStringLiteral("You must select a Good/Service to delete."), vbOK);
    w.cmdDeleteRes->click();
    w.cmdDeleteCust->click();
    w.cmdDeleteServ->click();
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(NoteListsTest, DoubleClickOpensTheRecordBehindTheEntry)
{
    QList<NoteWindowRequest> shown;
    FakeNoteWindow(QStringLiteral("frmClient"), [&](frmNote &, const NoteWindowRequest &request) { shown << request; });
    pickerReturns("frmClientList", &frmNote::lngClientID, 3);
    frmNote &w = openNew();
    w.cmdCust->click();
    selectRow(w.lstCust, 0);
    w.lstCust_DblClick();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].RecordID, 3);
    EXPECT_EQ(shown[0].ClientForm, QStringLiteral("frmNote"));
    EXPECT_FALSE(shown[0].AddingNew);
    EXPECT_TRUE(shown[0].LockMakeApp);
}
