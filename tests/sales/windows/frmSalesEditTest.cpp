#include "SalesWindowsFixture.h"

#include "quillmark/sales/windows/PaymentPanel.h"
#include "quillmark/sales/windows/frmCustSelect.h"
#include "quillmark/sales/windows/frmSales.h"
#include "quillmark/sales/windows/frmSalesEdit.h"
#include "quillmark/components/ScheduleLinks.h"

#include "platform/grid/FlexGrid.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class frmSalesEditTest : public SalesWindowsTest
{
protected:
    void SetUp() override
    {
        SalesWindowsTest::SetUp();
        addResource(2, "Old Bo", 2, false);
        exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName) VALUES (42, 3, 'Ann', 'Lee'), "
             "(43, 1, 'Cy', NULL)");
        addItem(5, "Wax", "0", true, 30);
        addItem(6, "Cut", "0", true, 25);
        // Sale 200: a customer sale with four lines, paid, its stored total not the lines' sum.
        addSale(200, "2026-01-07", 2, "10:00:00", -1);
        exec(
            "INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) VALUES (200, 50, 20.5, 0, 99, 1)");
        addLine(200, 1, 42, 5, 0);       // the catalogue price, 30
        addLine(200, 2, 42, 6, 0, true); // a checkout stored 0
        addLine(200, 9, 77, 6, 25.5);    // resource and customer no longer stored
        addLine(200, 1, 43, 77, 12);     // an item no longer in the catalogue
    }
    frmSalesEdit *openSale(qint64 id, const QList<int> &customers, bool walkIn = true)
    {
        return frmSalesEdit::OpenSale(id, ClsResourseS(), customers, {1, 2}, QStringLiteral("7/01/2026"), walkIn);
    }
    static QStringList row(const FlexGrid &grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        return cells;
    }
    // Opens the editor of a cell and ticks or clears its delete mark as a click does.
    static void clickMark(frmSalesEdit &w, int row)
    {
        w.Grid->setRow(row);
        w.Grid->setCol(4);
        w.ShowCellEditor();
        w.chkDelete(row - 1)->click();
    }
    static void editPrice(frmSalesEdit &w, int row, const QString &price)
    {
        w.Grid->setRow(row);
        w.Grid->setCol(3);
        w.ShowCellEditor();
        w.txtCellEditor->setText(price);
        bool cancel = false;
        w.HideCellEditor(cancel);
    }
};

} // namespace

TEST_F(frmSalesEditTest, LoadsTheLinesPricesPartiesAndStoredPayments)
{
    writeProgramFile("GridCols.txt", "SalesEdit,100\r\nSalesEdit,5000\r\nSalesEdit,300\r\n");
    frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Grid->Cols(), 5);
    EXPECT_EQ(row(*w->Grid, 0), QStringList({"Resource", "Customer", "G & S", "Price", "Delete"}));
    EXPECT_EQ(row(*w->Grid, 1), QStringList({"Sample Resource", "Ann Lee", "Wax", "30.00", "No"}));
    EXPECT_EQ(row(*w->Grid, 2), QStringList({"First2 Last2", "Ann Lee", "Cut", "0.00", "No"}))
        << "an inactive resource is named; a stored price of 0 once checked out stays";
    EXPECT_EQ(row(*w->Grid, 3), QStringList({"", " ", "Cut", "25.5", "No"})) << "no party put in their place";
    EXPECT_EQ(row(*w->Grid, 4), QStringList({"Sample Resource", "Cy ", "", "12.00", "No"}));
    EXPECT_EQ(w->cmbCust(0)->count(), 2) << "each customer of the sale once";
    EXPECT_EQ(w->cmbCust(2)->currentIndex(), -1);
    EXPECT_EQ(w->cmbResource(2)->currentIndex(), -1);
    EXPECT_EQ(w->cmbResource(0)->count(), 2) << "every resource, active or not";
    EXPECT_EQ(w->txtPrice(0)->text(), "30.00");
    EXPECT_EQ(w->mLineCustIDs, QList<int>({42, 42, 77, 43}));
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(w->Grid->ColWidth(c), w->Grid->ColWidth(0)) << "equal widths whatever was saved";
    EXPECT_EQ(w->Payments->txtCash->text(), "50");
    EXPECT_EQ(w->Payments->txtCheque->text(), "20.5");
    EXPECT_EQ(w->Payments->txtCard->text(), "0");
    EXPECT_EQ(w->Payments->txtTotal->text(), "99") << "the stored total, not the lines' sum";
    EXPECT_TRUE(w->Payments->chkCustPaid->isChecked());
    EXPECT_EQ(w->Payments->chkCustPaid->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    EXPECT_EQ(w->SaleDate, "7/01/2026");
    EXPECT_TRUE(w->IsWalkinCustSale);
}

TEST_F(frmSalesEditTest, CaptionsAreShownInFull)
{
    frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
    ASSERT_NE(w, nullptr);
    w->Show();
    const QList<QWidget *> captioned = {
        w->Payments->chkCustPaid, w->Payments->fraPayments, w->cmdCalc, w->cmdInvoice, w->cmdCancel, w->cmdOK};
    for (QWidget *control : captioned)
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
}

TEST_F(frmSalesEditTest, ASaleWithoutPaymentRowOpensUnpaidAtZero)
{
    addSale(201, "2026-01-07", 3, "10:00:00", -1);
    addLine(201, 1, 1, 6, 0);
    frmSalesEdit *w = openSale(201, {1});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(row(*w->Grid, 1), QStringList({"Sample Resource", "Walk-in Customer", "Cut", "25.00", "No"}));
    for (QLineEdit *box : {w->Payments->txtCash, w->Payments->txtCheque, w->Payments->txtCard, w->Payments->txtTotal})
        EXPECT_EQ(box->text(), "0") << box->objectName().toStdString();
    EXPECT_FALSE(w->Payments->chkCustPaid->isChecked());
    EXPECT_EQ(w->Payments->chkCustPaid->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(frmSalesEditTest, ASaleThatCannotBeFilledIsNotShown)
{
    exec("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total) VALUES (202, 1, NULL, 0, 1)");
    addLine(202, 1, 1, 6, 1);
    for (qint64 id : {qint64(999), qint64(202)}) { // no lines; a payment row with an empty amount
        MsgBoxScript script;
        script.expect("You need to save the edited data before continuing to Sales.", vbOK);
        EXPECT_EQ(openSale(id, {1}), nullptr) << id;
        EXPECT_FALSE(frmSalesEdit::isLoaded()) << id;
    }
}

TEST_F(frmSalesEditTest, DeleteMarkShowsAZeroPriceAndClearingBringsThePriceBack)
{
    frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
    ASSERT_NE(w, nullptr);
    w->Show();
    clickMark(*w, 1);
    EXPECT_EQ(w->Grid->TextMatrix(1, 4), "Yes");
    EXPECT_EQ(w->Grid->TextMatrix(1, 3), CurrencySymbol() + " 0");
    EXPECT_EQ(w->txtPrice(0)->text(), "$ 0");
    EXPECT_EQ(w->Payments->txtTotal->text(), " 37.5") << "30 + 0 + 25.5 + 12 less the marked 30";
    EXPECT_FALSE(w->chkDelete(0)->isVisible());

    clickMark(*w, 1);
    EXPECT_EQ(w->Grid->TextMatrix(1, 4), "No");
    EXPECT_EQ(w->Grid->TextMatrix(1, 3), "30.00");
    EXPECT_EQ(w->Payments->txtTotal->text(), " 67.5");

    // Cleared after the price was edited between two marks: the price before the first mark.
    editPrice(*w, 1, "31");
    EXPECT_EQ(w->Grid->TextMatrix(1, 3), "31");
    EXPECT_EQ(w->Payments->txtTotal->text(), " 68.5");
    clickMark(*w, 1);
    clickMark(*w, 1);
    EXPECT_EQ(w->Grid->TextMatrix(1, 4), "No");
    EXPECT_EQ(w->Grid->TextMatrix(1, 3), "30.00");
    EXPECT_EQ(w->txtPrice(0)->text(), "30.00");
    EXPECT_EQ(w->Payments->txtTotal->text(), " 67.5");

    // The sale's only line: the mark zeroes the payments, clearing it brings back those loaded.
    w->Hide();
    w->Unload();
    addSale(201, "2026-01-07", 3, "10:00:00", -1);
    exec("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) VALUES (201, 20, 5, 0, 25, 0)");
    addLine(201, 1, 1, 6, 0);
    w = openSale(201, {1});
    ASSERT_NE(w, nullptr);
    w->Show();
    clickMark(*w, 1);
    EXPECT_EQ(w->Payments->txtCash->text(), "0");
    EXPECT_EQ(w->Payments->txtCheque->text(), "0");
    clickMark(*w, 1);
    EXPECT_EQ(w->Payments->txtCash->text(), "20");
    EXPECT_EQ(w->Payments->txtCheque->text(), "5");
}

TEST_F(frmSalesEditTest, CancelEscapeAndTheCloseBoxLeaveTheSaleAsStored)
{
    const QVariant before = value("SELECT group_concat(Price) FROM tblAppSales WHERE SharedAppID = 200");
    for (int way = 0; way < 3; ++way) {
        frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
        ASSERT_NE(w, nullptr);
        w->Show();
        editPrice(*w, 2, "7");
        if (way == 0)
            w->cmdCancel->click();
        else if (way == 1) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w->Grid, &escape); // from the grid, which has the focus
        } else
            w->close();
        EXPECT_EQ(w->Tag, "Unload") << way;
        EXPECT_FALSE(w->isVisible()) << way;
        w->Unload();
    }
    EXPECT_EQ(value("SELECT group_concat(Price) FROM tblAppSales WHERE SharedAppID = 200"), before);
}

TEST_F(frmSalesEditTest, OkSavesPricesAndMarksAndTellsTheOpener)
{
    gintUserPermission = 4;
    frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
    ASSERT_NE(w, nullptr);
    w->Show();
    clickMark(*w, 4);
    editPrice(*w, 2, "3");
    EXPECT_EQ(w->Payments->txtTotal->text(), " 58.5");
    w->Payments->SetTexts({"50", "8.5", "0", w->Payments->txtTotal->text()});
    {
        MsgBoxScript script;
        script.expect("You only have permission view data.", vbOK);
        w->cmdOK->click();
    }
    EXPECT_TRUE(w->isVisible()) << "a viewer writes nothing";
    EXPECT_EQ(value("SELECT Count(*) FROM tblAppSales WHERE SharedAppID = 200").toInt(), 4);

    gintUserPermission = 3;
    MsgBoxScript script;
    script.expect("Save successful.", vbOK);
    w->cmdOK->click();
    EXPECT_EQ(w->Tag, "UnloadChoose");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value("SELECT group_concat(Price, ';') FROM (SELECT Price FROM tblAppSales WHERE SharedAppID = 200 "
                    "ORDER BY ID)")
                  .toString(),
              "30.0;3.0;25.5");
    EXPECT_EQ(
        value("SELECT Cheque || ' ' || Total || ' ' || CustPaid FROM tblSales WHERE SharedAppID = 200").toString(),
        "8.5 58.5 1");
    w->Unload();
    EXPECT_EQ(w->Tag, "UnloadChoose") << "unloading keeps the save's word";
}

// A typed price that is no amount is refused; the save stores the price the line shows.
TEST_F(frmSalesEditTest, APriceThatIsNoAmountIsRefusedAndTheLineKeepsItsPrice)
{
    frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
    ASSERT_NE(w, nullptr);
    w->Show();
    {
        MsgBoxScript script;
        script.expect("Prices must be currencies.\r\n\r\nNot: 45,50", vbOK);
        editPrice(*w, 1, "45,50");
    }
    EXPECT_EQ(w->Grid->TextMatrix(1, 3), "30.00");
    EXPECT_EQ(w->txtPrice(0)->text(), "30.00");
    EXPECT_EQ(w->Payments->txtTotal->text(), "99") << "the stored total, not recomputed";
    w->Payments->SetTexts({"67.5", "0", "0", " 67.5"});
    MsgBoxScript script;
    script.expect("Save successful.", vbOK);
    w->cmdOK->click();
    EXPECT_EQ(value("SELECT group_concat(Price, ';') FROM (SELECT Price FROM tblAppSales WHERE SharedAppID = 200 "
                    "ORDER BY ID)")
                  .toString(),
              "30.0;0.0;25.5;12.0");
    w->Unload();
}

TEST_F(frmSalesEditTest, TheSalesListOpensTheEditorOnTheDoubleClickedSale)
{
    frmSales &list = frmSales::instance();
    list.Load();
    ASSERT_GT(list.Grid->Rows(), 1);
    list.Grid->setRow(1);
    const QString day = list.Grid->TextMatrix(1, 7);
    MsgBoxScript script;
    script.onModal("frmSalesEdit", [&](Form &f) {
        auto &w = static_cast<frmSalesEdit &>(f);
        EXPECT_EQ(w.lngShareAppID, 200);
        EXPECT_EQ(w.SaleDate, day);
        EXPECT_TRUE(w.IsWalkinCustSale) << "a customer sale";
        EXPECT_EQ(w.Grid->Rows(), 5);
        w.cmdCancel->click();
    });
    list.Grid_DblClick();
    EXPECT_EQ(script.modalsShown(), QStringList({"frmSalesEdit"}));
    EXPECT_FALSE(frmSalesEdit::isLoaded());

    // The chooser reaches it by name.
    ScheduleLink link;
    link.sharedAppID = 200;
    link.customerIDs = {42, 42, 77, 43};
    link.resourceIDs = {1, 2};
    link.date = "7/01/2026";
    link.walkInSale = true;
    Form *opened = OpenScheduleWindow("frmSalesEdit", link);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<frmSalesEdit *>(opened)->SaleDate, "7/01/2026");
}

TEST_F(frmSalesEditTest, MarkingTheOnlyLineAsksWhatToDelete)
{
    const struct
    {
        bool walkIn;
        int answer;
        const char *question;
        bool saleKept, lineKept, saved;
    } cases[] = {
        {true, vbNo, "This sale only has 1 item would you like to permanently delete it?", true, true, false},
        {true, vbYes, "This sale only has 1 item", false, false, true},
        {false, vbYes, "This Appointment only has 1 sale item would you like to delete the entire", false, false, true},
        {false, vbNo, "or just the sale (NO) ?", true, false, true},
    };
    for (const auto &c : cases) {
        exec("DELETE FROM tblAppTimes WHERE SharedAppID = 201");
        exec("DELETE FROM tblSales WHERE SharedAppID = 201");
        exec("DELETE FROM tblAppSales WHERE SharedAppID = 201");
        addSale(201, "2026-01-07", c.walkIn ? 3 : 1, "10:00:00", 0);
        addLine(201, 1, 1, 6, 25, true);
        frmSalesEdit *w = openSale(201, {1}, c.walkIn);
        ASSERT_NE(w, nullptr);
        w->Show();
        clickMark(*w, 1);
        MsgBoxScript script;
        script.expect(c.question, c.answer);
        if (c.saleKept && c.saved) // only the ordinary save reports success
            script.expect("Save successful.", vbOK);
        w->cmdOK->click();
        EXPECT_EQ(value("SELECT Count(*) FROM tblAppTimes WHERE SharedAppID = 201").toInt(), c.saleKept ? 1 : 0)
            << c.question;
        EXPECT_EQ(value("SELECT Count(*) FROM tblAppSales WHERE SharedAppID = 201").toInt(), c.lineKept ? 1 : 0)
            << c.question;
        EXPECT_EQ(w->Tag, c.saved ? "UnloadChoose" : "") << c.question;
        EXPECT_EQ(w->isVisible(), !c.saved) << c.question;
        w->Hide();
        w->Unload();
    }
}

TEST_F(frmSalesEditTest, MarkingTheFirstOfTwoLinesDeletesOnlyItWithoutAQuestion)
{
    addSale(202, "2026-01-07", 3, "10:00:00", 0);
    addLine(202, 1, 1, 5, 30, true);
    addLine(202, 1, 1, 6, 25, true);
    frmSalesEdit *w = openSale(202, {1, 1});
    ASSERT_NE(w, nullptr);
    w->Show();
    clickMark(*w, 1);
    w->Payments->SetTexts({"25", "0", "0", w->Payments->txtTotal->text()});
    MsgBoxScript script; // no question about the whole sale
    script.expect("Save successful.", vbOK);
    w->cmdOK->click();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(value("SELECT group_concat(ServiceID) FROM tblAppSales WHERE SharedAppID = 202").toString(), "6");
    EXPECT_EQ(value("SELECT Count(*) FROM tblAppTimes WHERE SharedAppID = 202").toInt(), 1);
    EXPECT_EQ(value("SELECT Total FROM tblSales WHERE SharedAppID = 202").toDouble(), 25.0);
    EXPECT_EQ(w->Tag, "UnloadChoose");
}

TEST_F(frmSalesEditTest, PaymentsThatDoNotMatchTheTotalAreRefused)
{
    frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
    ASSERT_NE(w, nullptr);
    w->Show();
    w->Payments->SetTexts({"", "abc", "0", "99.01"});
    MsgBoxScript script;
    script.expect("The Payment Amounts do not equal the total.\r\n\r\nPlease enter a Cash, Cheque and/or Credit amount "
                  "and make sure they equal the total.",
                  vbOK);
    w->cmdOK->click();
    EXPECT_EQ(w->Payments->txtCash->text(), "0");
    EXPECT_EQ(w->Payments->txtCheque->text(), "0");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(value("SELECT Total FROM tblSales WHERE SharedAppID = 200").toDouble(), 99.0);
}

TEST_F(frmSalesEditTest, InvoiceOpensTheWizardForTheSaleAsStoredAndStaysOpen)
{
    frmSalesEdit *w = openSale(200, {42, 42, 77, 43});
    ASSERT_NE(w, nullptr);
    w->Show();
    editPrice(*w, 1, "99");
    MsgBoxScript script;
    script.onModal("frmCustSelect", [](Form &f) {
        auto &wizard = static_cast<frmCustSelect &>(f);
        EXPECT_EQ(wizard.CustomerIDs(), QList<qint64>({42, 43})) << "each stored customer of the lines once";
        f.Hide();
    });
    w->cmdInvoice->click();
    EXPECT_EQ(script.modalsShown(), QStringList({"frmCustSelect"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Grid->TextMatrix(1, 3), "99") << "the edit is still in the window";
    EXPECT_EQ(value("SELECT Price FROM tblAppSales WHERE SharedAppID = 200 ORDER BY ID").toDouble(), 0.0)
        << "nothing was saved first";
}
