#include "support/MsgBoxTest.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/TextContrast.h"
#include "platform/forms/VbColor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/app.h"
#include "quillmark/appointments/windows/NoteWindows.h"
#include "quillmark/appointments/windows/frmNote.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Skins.h"
#include "quillmark/sales/windows/PaymentPanel.h"
#include "quillmark/sales/windows/frmCloseApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Sale 7 with the editor's customers Cara (2) and Dan (3) and resources Ann (2) and Bob (3);
// the catalogue holds Cut (25), Dye (25.5) and Wax (no price).
class frmCloseAppTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        ASSERT_FALSE(TemplateDatabase::Create().isEmpty());
        gstrDBPath = TemplateDatabase::PathOf();
        gstrConnString = Connection::ConnectionStringFor(gstrDBPath);
        gstrSkin = QStringLiteral("Orange");
        exec("DELETE FROM tblAppSales; DELETE FROM tblSales; DELETE FROM tblGS");
        exec("INSERT INTO tblGS (ID, GSTitle, GSPrice) VALUES (5, 'Cut', 25), (6, 'Dye', 25.5), (7, 'Wax', NULL)");
    }
    void TearDown() override
    {
        SetScheduleWindow(QStringLiteral("frmCloseApp"), {});
        Form::DiscardAll();
        flushDeletedWindows();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }

    void exec(const char *sql, const QVariantList &params = {})
    {
        Connection c;
        ASSERT_TRUE(c.Open(gstrConnString));
        ASSERT_TRUE(c.Execute(QString::fromLatin1(sql), params)) << qPrintable(c.LastError());
    }
    QString rows(const char *sql)
    {
        Connection c;
        EXPECT_TRUE(c.Open(gstrConnString));
        auto rs = c.OpenRecordset(QString::fromLatin1(sql));
        QStringList out;
        for (; rs && !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int f = 0; f < rs->FieldCount(); ++f)
                fields << rs->value(f).toString();
            out << fields.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral("; "));
    }
    void line(int id, int resource, int customer, int service, const QVariant &price = {}, bool specified = false)
    {
        exec("INSERT INTO tblAppSales (ID, SharedAppID, ResourceID, CustomerID, ServiceID, Price, PriceSpecified) "
             "VALUES (?, 7, ?, ?, ?, ?, ?)",
             {id, resource, customer, service, price, specified});
    }

    frmNote &editor(const QStringList &customers = {QStringLiteral("Cara Lee"), QStringLiteral("Dan Wu")},
                    const QStringList &resources = {QStringLiteral("Ann Smith"), QStringLiteral("Bob Jones")})
    {
        frmNote &note = frmNote::instance();
        note.lstCust->addItems(customers);
        note.lstResource->addItems(resources);
        return note;
    }
    // Loads the checkout of sale 7 as the editor hands it over; false when the loading failed.
    frmCloseApp &open(bool itsNew = false, QList<int> custIDs = {2, 3}, QList<int> resIDs = {2, 3},
                      bool *failed = nullptr)
    {
        frmNote &note =
            editor(custIDs.isEmpty() ? QStringList() : QStringList{"Cara Lee", "Dan Wu"}.mid(0, custIDs.size()),
                   QStringList{"Ann Smith", "Bob Jones"}.mid(0, resIDs.size()));
        frmCloseApp &w = frmCloseApp::instance();
        w.Load();
        w.Editor = &note;
        w.lngShareAppID = 7;
        w.ItsNew = itsNew;
        bool flag = false;
        w.MyFormInitialise(nullptr, custIDs, resIDs, flag);
        if (failed)
            *failed = flag;
        if (!flag)
            w.Show();
        return w;
    }
    static QStringList column(const FlexGrid *grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, col);
        return out;
    }
    static void key(QWidget *widget, int code, const QString &text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
    }

    LocaleOverride m_locale{QStringLiteral("en_AU")};
};

} // namespace

TEST_F(frmCloseAppTest, ANewSaleListsItsLinesInIdOrderWithTheirPricesAndPaysCash)
{
    line(14, 2, 2, 5);          // catalogue 25
    line(11, 2, 2, 6);          // catalogue 25.5
    line(12, 2, 2, 7);          // no catalogue price
    line(13, 2, 2, 5, 30);      // stored 30, not yet through a checkout
    line(15, 2, 2, 5, 0, true); // stored 0 after a checkout
    line(16, 2, 2, 99);         // an item that is gone
    frmCloseApp &w = open();
    EXPECT_EQ(w.Caption(), QStringLiteral("Sales"));
    EXPECT_EQ(column(w.Grid, 2), QStringList({"Dye", "Wax", "Cut", "Cut", "Cut", ""}));
    EXPECT_EQ(column(w.Grid, 3), QStringList({"25.5", ".00", "30.00", "25.00", "0.00", ".00"}));
    EXPECT_EQ(w.txtPrice(1)->text(), QStringLiteral(".00"));
    EXPECT_EQ(w.Payments->txtTotal->text(), QStringLiteral("80.5"));
    EXPECT_EQ(w.Payments->txtCash->text(), QStringLiteral("80.5"));
    EXPECT_EQ(w.Payments->txtCheque->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Payments->txtCard->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.Payments->chkCustPaid->isChecked());
    EXPECT_EQ(w.Payments->chkCustPaid->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The editable columns' headings marked in bold, in a colour that reads on the headings' colour;
    // "G & S" in the grid's own.
    for (int c = 0; c < 4; ++c) {
        w.Grid->setRow(0);
        w.Grid->setCol(c);
        EXPECT_EQ(w.Grid->CellFontBold(), c != 2) << c;
        EXPECT_GE(ContrastRatio(VbColor(w.Grid->CellForeColor()), VbColor(w.Grid->BackColorFixed())),
                  kReadableContrast)
            << c;
        EXPECT_EQ(w.Grid->ColWidth(c), 2234);
    }
}

TEST_F(frmCloseAppTest, AStoredPaidSaleShowsItsPaymentsAndATotalFromItsLines)
{
    line(10, 2, 2, 5, 40, true);
    exec("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total, CustPaid) VALUES (7, 10, 20.5, 0, 99, 1)");
    frmCloseApp &w = open();
    EXPECT_EQ(w.Payments->txtCash->text(), QStringLiteral("10"));
    EXPECT_EQ(w.Payments->txtCheque->text(), QStringLiteral("20.5"));
    EXPECT_EQ(w.Payments->txtTotal->text(), QStringLiteral("40"));
    EXPECT_TRUE(w.Payments->chkCustPaid->isChecked());
    EXPECT_EQ(w.Payments->chkCustPaid->palette().color(QPalette::WindowText), QColor(0, 128, 0));
}

TEST_F(frmCloseAppTest, ChoosersShowTheStoredResourceAndCustomerOrTheDefaults)
{
    struct Case
    {
        const char *name;
        QList<int> resources, customers; // stored per line
        QStringList resourceCells, customerCells;
    };
    const Case cases[] = {
        {"stored ones on the entry", {3, 2}, {3, 2}, {"Bob Jones", "Ann Smith"}, {"Dan Wu", "Cara Lee"}},
        {"one walk-in line stays blank", {2}, {1}, {"Ann Smith"}, {" "}},
        {"two lines of a customer gone take the first",
         {2, 2},
         {9, 9},
         {"Ann Smith", "Ann Smith"},
         {"Cara Lee", "Cara Lee"}},
        {"a resource gone: row 1 the first, row 2 blank", {9, 9}, {2, 2}, {"Ann Smith", " "}, {"Cara Lee", "Cara Lee"}},
    };
    for (const Case &c : cases) {
        exec("DELETE FROM tblAppSales");
        for (int k = 0; k < c.resources.size(); ++k)
            line(20 + k, c.resources.at(k), c.customers.at(k), 5);
        frmCloseApp &w = open();
        EXPECT_EQ(column(w.Grid, 0), c.resourceCells) << c.name;
        EXPECT_EQ(column(w.Grid, 1), c.customerCells) << c.name;
        w.Unload();
        Form::DiscardAll();
        flushDeletedWindows();
    }

    // A walk-in sale: no customers on the entry, every Customer cell blank.
    exec("DELETE FROM tblAppSales");
    for (int k = 0; k < 3; ++k)
        line(30 + k, 2, k == 2 ? 0 : 1, 5);
    frmCloseApp &w = open(false, {}, {2});
    EXPECT_EQ(column(w.Grid, 1), QStringList({" ", " ", " "}));
    // Saved without a customer: the walk-in customer.
    gblnNoHelpfulPrompts = true;
    w.cmdOK->click();
    EXPECT_EQ(rows("SELECT CustomerID FROM tblAppSales ORDER BY ID"), QStringLiteral("1; 1; 1"));
}

TEST_F(frmCloseAppTest, OkInsertsTheSaleOnceThenUpdatesItAndStoresTheLines)
{
    line(10, 2, 0, 5);
    line(11, 9, 2, 6);
    {
        frmCloseApp &w = open();
        w.Grid->setTextMatrix(1, 3, QStringLiteral("$45.00"));
        w.TallyCosts();
        w.Payments->txtCash->setText(QStringLiteral("70.5"));
        w.cmbResource(1)->setCurrentIndex(-1); // no resource chosen: the stored one stays
        MsgBoxScript script;
        script.expect(QStringLiteral("Save successful."), vbOK);
        w.cmdOK->click();
        EXPECT_FALSE(w.IsLoaded());
    }
    flushDeletedWindows();
    EXPECT_EQ(rows("SELECT ID, ResourceID, CustomerID, Price, PriceSpecified FROM tblAppSales ORDER BY ID"),
              QStringLiteral("10 2 2 45 1; 11 9 2 25.5 1"));
    EXPECT_EQ(rows("SELECT SharedAppID, Cash, Cheque, Card, Total, CustPaid FROM tblSales"),
              QStringLiteral("7 70.5 0 0 70.5 0"));

    gblnNoHelpfulPrompts = true;
    frmCloseApp &w = open();
    w.Payments->chkCustPaid->click();
    w.cmdOK->click(); // no message: the prompts are off
    EXPECT_EQ(rows("SELECT SharedAppID, Cash, Total, CustPaid FROM tblSales"), QStringLiteral("7 70.5 70.5 1"));
}

TEST_F(frmCloseAppTest, OkRefusesUnbalancedPaymentsAndKeepsTheWindowOnAFailedSave)
{
    line(10, 2, 2, 5);
    frmCloseApp &w = open();
    w.Payments->txtCash->setText(QStringLiteral("24.99"));
    w.Payments->txtCard->setText(QStringLiteral("abc"));
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("The Payment Amounts do not equal the total."), vbOK);
        w.cmdOK->click();
    }
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.Payments->txtCard->text(), QStringLiteral("0"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblSales"), QStringLiteral("0"));

    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblSales BEGIN SELECT RAISE(ABORT, 'locked'); END");
    w.Payments->txtCash->setText(QStringLiteral("25"));
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("A conflict occured"), vbOK);
        w.cmdOK->click();
    }
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(rows("SELECT PriceSpecified FROM tblAppSales"), QStringLiteral("0"));
}

TEST_F(frmCloseAppTest, TypingAPriceRecountsTheTotalAndCashTakesTheDifference)
{
    line(10, 2, 2, 5);
    line(11, 2, 2, 5);
    frmCloseApp &w = open();
    w.Payments->txtCheque->setText(QStringLiteral("10"));
    w.Grid->setRow(2);
    w.Grid->setCol(3);
    key(w.Grid, Qt::Key_7, QStringLiteral("7"));
    ASSERT_TRUE(w.txtCellEditor->isVisible());
    EXPECT_EQ(w.txtCellEditor->text(), QStringLiteral("7"));
    EXPECT_EQ(w.txtCellEditor->cursorPosition(), 1);
    QApplication::setActiveWindow(&w);
    w.txtCellEditor->setFocus();
    ASSERT_TRUE(w.txtCellEditor->hasFocus());
    key(w.txtCellEditor, Qt::Key_Return);
    EXPECT_FALSE(w.txtCellEditor->isVisible());
    EXPECT_TRUE(w.Grid->hasFocus()); // not on to the payment boxes, whose leaving balances them
    EXPECT_EQ(w.txtPrice(1)->text(), QStringLiteral("7"));
    EXPECT_EQ(w.Payments->txtTotal->text(), QStringLiteral("32"));
    EXPECT_EQ(w.Payments->txtCash->text(), QStringLiteral("22."));

    // A pick in a line's resource chooser lands in its cell.
    w.Grid->setRow(1);
    w.Grid->setCol(0);
    emit w.Grid->Click();
    ASSERT_TRUE(w.cmbResource(0)->isVisible());
    w.cmbResource(0)->setCurrentIndex(1);
    EXPECT_FALSE(w.cmbResource(0)->isVisible());
    EXPECT_EQ(w.Grid->TextMatrix(1, 0), QStringLiteral("Bob Jones"));
}

// A typed price that is no amount ("45,50" where "," groups digits) is refused as the payment
// boxes' texts are; the cell keeps its price, and the line is stored with the price it shows.
TEST_F(frmCloseAppTest, APriceThatIsNoAmountIsRefusedAndTheLineIsStoredWithItsPrice)
{
    line(10, 2, 2, 5); // new lines: no stored price
    line(11, 2, 2, 6);
    frmCloseApp &w = open();
    QApplication::setActiveWindow(&w);
    for (const QString &typed : {QStringLiteral("45,50"), QStringLiteral("4.5.0"), QStringLiteral("abc")}) {
        SCOPED_TRACE(qPrintable(typed));
        w.Grid->setRow(1);
        w.Grid->setCol(3);
        emit w.Grid->Click();
        ASSERT_TRUE(w.txtCellEditor->isVisible());
        w.txtCellEditor->setText(typed);
        w.txtCellEditor->setFocus();
        MsgBoxScript script;
        script.expect(QStringLiteral("Prices must be currencies.\r\n\r\nNot: ") + typed, vbOK);
        key(w.txtCellEditor, Qt::Key_Return);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown().first().prompt, QStringLiteral("Prices must be currencies.\r\n\r\nNot: ") + typed);
        EXPECT_EQ(script.shown().first().buttons, vbInformation);
        EXPECT_TRUE(script.shown().first().title.isEmpty()) << "the program's name";
        // The next cell clicked commits the last one again: no second refusal, the same price.
        w.Grid->setRow(2);
        emit w.Grid->Click();
        EXPECT_EQ(column(w.Grid, 3), QStringList({"25.00", "25.5"}));
        EXPECT_EQ(w.txtPrice(0)->text(), QStringLiteral("25.00"));
        EXPECT_EQ(w.Payments->txtTotal->text(), QStringLiteral("50.5"));
    }

    // A cell whose text cannot be read (the window filled under other regional settings) is
    // refused by the save, which writes nothing.
    w.Grid->setTextMatrix(2, 3, QStringLiteral("25.5.0"));
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("Prices must be currencies.\r\n\r\nNot: 25.5.0"), vbOK);
        w.cmdOK->click();
    }
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblAppSales WHERE PriceSpecified = 1"), QStringLiteral("0"));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblSales"), QStringLiteral("0"));

    w.Grid->setTextMatrix(2, 3, QStringLiteral("25.5"));
    MsgBoxScript script;
    script.expect(QStringLiteral("Save successful."), vbOK);
    w.cmdOK->click();
    EXPECT_EQ(rows("SELECT ID, Price, PriceSpecified FROM tblAppSales ORDER BY ID"),
              QStringLiteral("10 25 1; 11 25.5 1"));
}

TEST_F(frmCloseAppTest, ANewSaleIsLeftOnlyThroughOkOrBack)
{
    line(10, 2, 2, 5);
    frmCloseApp &w = open(true);
    gblnNewAppointment = true;
    EXPECT_FALSE(w.Unload(vbFormControlMenu));
    EXPECT_TRUE(w.IsLoaded());
    key(w.Grid, Qt::Key_Escape); // Esc is Back, also from the grid that has the focus
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(frmNote::instance().Tag, QStringLiteral("BackFromSales"));
    EXPECT_FALSE(gblnNewAppointment);
    EXPECT_FALSE(readProgramFile(QStringLiteral("GridCols.txt")).isEmpty());
    flushDeletedWindows();

    frmNote::instance().Tag.clear();
    frmCloseApp &old = open(false);
    EXPECT_TRUE(old.Unload(vbFormControlMenu));
}

TEST_F(frmCloseAppTest, AStoredPaymentThatCannotBeReadOrVanishedLinesCloseTheCheckout)
{
    line(10, 2, 2, 5);
    exec("INSERT INTO tblSales (SharedAppID, Cash, Cheque, Card, Total) VALUES (7, 5, NULL, 0, 5)");
    {
        MsgBoxScript script;
        script.expect(
            QStringLiteral("Another user is editing the data at this moment in time, please re-try. Error code:"),
            vbOK);
        bool failed = false;
        frmCloseApp &w = open(true, {2, 3}, {2, 3}, &failed);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(w.IsLoaded());
    }
    flushDeletedWindows();

    // The lines are gone (another user removed them) while the entry still has its customers.
    exec("DELETE FROM tblAppSales; DELETE FROM tblSales");
    MsgBoxScript script;
    script.expect(QStringLiteral("Another user is editing the data at this moment in time, please re-try. Error code:"),
                  vbOK);
    bool failed = false;
    frmCloseApp &w = open(true, {2, 3}, {2, 3}, &failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM tblSales"), QStringLiteral("0"));
}

TEST_F(frmCloseAppTest, TheEditorsHandOverShowsTheCheckoutAndBackSendsTheUserBack)
{
    line(10, 2, 2, 5);
    RegisterScheduleWindows();
    frmNote &note = editor();
    note.Checkout.SharedAppID = 7;
    note.Checkout.CustomerIDs = {2, 3};
    note.Checkout.ResourceIDs = {2, 3};
    note.Checkout.ItsNew = true;
    note.Checkout.OkCaption = QStringLiteral("OK Invoice");
    MsgBoxScript script;
    QString caption;
    script.onModal(QStringLiteral("frmCloseApp"), [&caption](Form &f) {
        auto &w = static_cast<frmCloseApp &>(f);
        caption = w.cmdOK->text();
        w.cmdBack->click();
    });
    ShowNoteWindow(QStringLiteral("frmCloseApp"), note, {});
    EXPECT_EQ(caption, QStringLiteral("OK Invoice"));
    EXPECT_EQ(note.Tag, QStringLiteral("BackFromSales"));
}

TEST_F(frmCloseAppTest, CalculatorStartsTheConfiguredProgram)
{
    line(10, 2, 2, 5);
    frmCloseApp &w = open();
    QList<ShellLaunch> launches;
    const ShellLauncher previous = SetShellLauncher([&launches](const ShellLaunch &l) {
        launches << l;
        return true;
    });
    SaveSetting(QStringLiteral("Tovani"), QStringLiteral("0"), QStringLiteral("CalculatorProgram"),
                QStringLiteral("sh"));
    w.cmdCalc->click();
    ASSERT_EQ(launches.size(), 1);
    EXPECT_TRUE(launches.first().target.endsWith(QStringLiteral("/sh")));

    SaveSetting(QStringLiteral("Tovani"), QStringLiteral("0"), QStringLiteral("CalculatorProgram"),
                QStringLiteral("no-such-calculator"));
    MsgBoxScript script;
    script.expect(QStringLiteral("The calculator could not be started."), vbOK);
    w.cmdCalc->click();
    EXPECT_TRUE(w.IsLoaded());
    SetShellLauncher(previous);
}

TEST_F(frmCloseAppTest, WithoutADatabaseTheCheckoutSendsTheUserBackUnsaved)
{
    writeProgramFile(QStringLiteral("broken.resources"), QByteArray("not a database at all, not at all", 33));
    gstrConnString = Connection::ConnectionStringFor(inProgramFolder(QStringLiteral("broken.resources")));
    MsgBoxScript script;
    script.expect(QString(), vbOK); // the connection's own report of the damaged file
    bool failed = false;
    frmCloseApp &w = open(true, {2, 3}, {2, 3}, &failed);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(script.shown().size(), 1);
}
