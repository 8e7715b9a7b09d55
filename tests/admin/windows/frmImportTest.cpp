#include "support/BiffWorkbook.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/grid/FlexGrid.h"
#include "platform/interaction/MsgBox.h"
#include "platform/office/Workbook.h"
#include "quillmark/admin/windows/frmImport.h"
#include "quillmark/components/CommDlgOpen.h"
#include "quillmark/core/AppointmentKeys.h"
#include "quillmark/core/AppointmentSave.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int kCustomers = 0, kGoods = 1, kResources = 2;

// A customer list with a title, names with an apostrophe and a quoted comma, a date of birth, and
// a record without a last name.
const QByteArray kCustomerCsv = "Salutation,First Name,Surname,DOB\r\n"
                                "Mr,Sean,O'Brien,3/7/2006\r\n"
                                "Dr (F),Ann,Lee,1/2/1980\r\n"
                                "Ms,NoLast,,\r\n"
                                "Prof,Bo,\"Smith, Jr\",\r\n";

class frmImportTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gstrConnString = TemplateDatabase::Create();
        ASSERT_FALSE(gstrConnString.isEmpty());
        ASSERT_TRUE(m_db.Open(gstrConnString));
    }
    void TearDown() override
    {
        CommDlgOpen::setOpenDialogForTests({});
        m_db.Close();
        ProgramFolderTest::TearDown();
    }

    frmImport &window()
    {
        frmImport &w = frmImport::loaded();
        return w;
    }
    // Chooses the kind and picks the file in the file dialog.
    void load(int kind, const QString &path)
    {
        frmImport &w = window();
        w.OptType[kind]->click();
        CommDlgOpen::setOpenDialogForTests([path](const QString &, const QStringList &) { return path; });
        w.cmdFind->click();
    }
    QString file(const QString &name, const QByteArray &text)
    {
        writeProgramFile(name, text);
        return inProgramFolder(name);
    }
    // Clicks a column; the proposal the wizard makes is accepted.
    void accept(int col)
    {
        frmImport &w = window();
        w.Grid->setCol(col);
        w.Grid_Click();
    }
    // Clicks a column and picks an entry of the header editor by its text.
    void pick(int col, const QString &entry)
    {
        frmImport &w = window();
        w.Grid->setCol(col);
        w.Grid_Click();
        ASSERT_FALSE(w.cmbHeader->isHidden());
        const int index = w.cmbHeader->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        w.cmbHeader->setCurrentIndex(index);
        emit w.cmbHeader->activated(index);
    }
    QStringList headers() const
    {
        QStringList h;
        for (int c = 0; c < frmImport::instance().Grid->Cols(); ++c)
            h << frmImport::instance().Grid->TextMatrix(0, c);
        return h;
    }
    // The customers added by the test, by first name: last name, title, date of birth, sex.
    QStringList customers()
    {
        QStringList rows;
        auto rs = m_db.OpenRecordset("SELECT * FROM tblCustomers WHERE ID > 1 ORDER BY ID");
        for (; rs && !rs->Eof(); rs->MoveNext())
            rows << QStringList{rs->text("FirstName"), rs->text("LastName"), rs->text("Title"),
                                rs->text("DOB"),       rs->text("Sex"),      rs->text("Attachments")}
                        .join('|');
        return rows;
    }
    // Maps the customer list's four columns, accepting each proposal.
    void mapCustomerColumns(MsgBoxScript &script)
    {
        script.expect("This column: Salutation matchs Title", vbYes)
            .expect("This column: First Name matchs FirstName", vbYes)
            .expect("This column: Surname matchs LastName", vbYes)
            .expect("This column: DOB matchs DOB", vbYes);
        for (int c = 0; c < 4; ++c)
            accept(c);
    }

    Connection m_db;
};

const QStringList kImportedCustomers{
    "Sean|O'Brien|2|2006-03-07|M| ",
    "Ann|Lee|5|1980-01-02|F| ",
    "Bo|Smith, Jr|8||M| ",
};

} // namespace

TEST_F(frmImportTest, ProposesColumnsByTitleAndUnmapsWithTheEmptyEntry)
{
    load(kCustomers, file("list.csv", kCustomerCsv));
    frmImport &w = window();
    EXPECT_EQ(headers(), (QStringList{"Salutation", "First Name", "Surname", "DOB"}));
    EXPECT_FALSE(w.cmdOK->isEnabled());
    ASSERT_EQ(w.lstReplicate->count(), 13);
    EXPECT_EQ(w.lstReplicate->item(1)->text(), "FirstName");
    EXPECT_EQ(w.lstReplicate->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lstReplicate->item(3)->checkState(), Qt::Unchecked);

    MsgBoxScript script;
    mapCustomerColumns(script);
    EXPECT_EQ(headers(), (QStringList{"Title", "FirstName", "LastName", "DOB"}));
    EXPECT_EQ(w.ColumnMap.mid(0, 4), (QVector<int>{1, 2, 3, 13}));
    EXPECT_TRUE(w.cmdOK->isEnabled());

    // A mapped column proposes nothing by name; the empty entry gives it back its own title.
    w.Grid->setCol(1);
    w.Grid_Click();
    ASSERT_FALSE(w.cmbHeader->isHidden());
    EXPECT_EQ(w.cmbHeader->currentIndex(), 0);
    emit w.cmbHeader->activated(0);
    EXPECT_TRUE(w.cmbHeader->isHidden());
    EXPECT_EQ(headers().at(1), "First Name");
    EXPECT_EQ(w.ColumnMap.at(1), 0);
    w.Grid->setRow(0);
    EXPECT_FALSE(w.Grid->CellFontBold());
}

TEST_F(frmImportTest, ImportsCustomersWithTitleCodesBirthDatesAndSex)
{
    // Sex is worked out for the imported customers only.
    ASSERT_TRUE(
        m_db.Execute("INSERT INTO tblCustomers (ID, FirstName, LastName, Title) VALUES (50, 'Old', 'Timer', 2)"));
    load(kCustomers, file("list.csv", kCustomerCsv));
    {
        MsgBoxScript script;
        mapCustomerColumns(script);
        script.expect("Customers Import was successful.", vbOK);
        window().cmdOK->click();
    }
    QStringList expected = kImportedCustomers;
    expected.prepend("Old|Timer|2|||");
    EXPECT_EQ(customers(), expected);
    // The grid keeps its mapped header row; importing again adds nothing and says so.
    EXPECT_EQ(window().Grid->Rows(), 1);
    EXPECT_EQ(headers(), (QStringList{"Title", "FirstName", "LastName", "DOB"}));
    MsgBoxScript again;
    again.expect("No rows were imported.\r\n\r\nThe grid holds no rows to import: choose a file in step 2.", vbOK);
    window().cmdOK->click();
    EXPECT_EQ(customers(), expected);
}

TEST_F(frmImportTest, AnImportThatWritesNoRowSaysWhy)
{
    // Only the title mapped: every customer lacks a name.
    load(kCustomers, file("list.csv", kCustomerCsv));
    {
        MsgBoxScript script;
        script.expect("This column: Salutation matchs Title", vbYes)
            .expect("No rows were imported.\r\n\r\nThe FirstName and LastName columns must be mapped in step 3.",
                    vbOK);
        accept(0);
        window().cmdOK->click();
    }
    EXPECT_TRUE(customers().isEmpty());
    EXPECT_EQ(window().Grid->Rows(), 5) << "the rows stay for another mapping";

    // Both names mapped, but no row holds both.
    window().Unload();
    load(kCustomers, file("names.csv", "First Name,Surname\r\nAnn,\r\n,Lee\r\n"));
    MsgBoxScript script;
    script.expect("This column: First Name matchs FirstName", vbYes)
        .expect("This column: Surname matchs LastName", vbYes)
        .expect("No rows were imported.\r\n\r\nNo row has both a FirstName and a LastName.", vbOK);
    accept(0);
    accept(1);
    window().cmdOK->click();
    EXPECT_TRUE(customers().isEmpty());
}

TEST_F(frmImportTest, APriceWhoseGroupingSymbolsStandAmissStopsTheImportAtItsRow)
{
    const struct
    {
        const char *price;
        double stored; // -1: the import stops at the row
    } cases[] = {{"\"49,90\"", -1}, {"\"1,049.90\"", 1049.9}, {"\"1,04\"", -1}, {"49.90", 49.9}};
    for (const auto &c : cases) {
        ASSERT_TRUE(m_db.Execute("DELETE FROM tblGS"));
        // The row before the price is kept, the one after it is not reached.
        const QByteArray csv = QByteArray("GSTitle,GSPrice\r\nCut,10\r\nDye,") + c.price + "\r\nWax,5\r\n";
        load(kGoods, file("goods.csv", csv));
        MsgBoxScript script;
        script.expect("This column: GSTitle matchs GSTitle", vbYes).expect("This column: GSPrice matchs GSPrice", vbYes);
        accept(0);
        accept(1);
        if (c.stored < 0)
            script.expect("Please check your import matches the example import files", vbOK);
        else
            script.expect("GS Import was successful.", vbOK);
        window().cmdOK->click();
        const QString titles = m_db.ScalarValue("SELECT group_concat(GSTitle, ' ') FROM tblGS").toString();
        if (c.stored < 0) {
            EXPECT_EQ(titles, "Cut") << c.price;
        } else {
            EXPECT_EQ(titles, "Cut Dye Wax") << c.price;
            EXPECT_DOUBLE_EQ(m_db.ScalarValue("SELECT GSPrice FROM tblGS WHERE GSTitle = 'Dye'").toDouble(), c.stored);
        }
        window().Unload();
    }
}

// The import's rows and an appointment's attachments (whose table and column names hold words a
// connection-changing statement begins with) leave the database's connection kept: the schema is
// read once for all of it.
TEST_F(frmImportTest, AnImportAndAnAttachmentSaveOpenTheDatabaseOnce)
{
    load(kCustomers, file("list.csv", kCustomerCsv));
    Connection::ReleaseKeptConnections();
    const qint64 opens = Connection::FreshOpenCount();
    {
        MsgBoxScript script;
        mapCustomerColumns(script);
        script.expect("Customers Import was successful.", vbOK);
        window().cmdOK->click();
    }
    for (int save = 0; save < 3; ++save) {
        ProgramDb cn = OpenProgramDb();
        ASSERT_TRUE(cn);
        AppointmentEntry entry;
        entry.Time.SharedAppID = ReserveSharedAppID(*cn);
        entry.Time.Start = QTime(9, 0);
        entry.Time.Finish = QTime(9, 30);
        entry.Time.Day = QDate(2026, 3, 2);
        entry.ResourceIDs = {1};
        entry.CustomerIDs = {2};
        entry.Attachments = QStringLiteral("/home/a/plan.pdf**_**http://example.org/");
        ASSERT_TRUE(ReplaceAppointmentRows(*cn, entry.Time.SharedAppID, {entry}));
    }
    EXPECT_EQ(Connection::FreshOpenCount() - opens, 1);
    EXPECT_EQ(customers().size(), kImportedCustomers.size());
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblAttachments").toInt(), 3);
}

TEST_F(frmImportTest, WorkbooksImportTheSameRowsAsTheText)
{
    const QList<QList<SheetCell>> sheet = {
        {SheetCell::ofText("Salutation"), SheetCell::ofText("First Name"), SheetCell::ofText("Surname"),
         SheetCell::ofText("DOB")},
        {SheetCell::ofText("Mr"), SheetCell::ofText("Sean"), SheetCell::ofText("O'Brien"),
         SheetCell::ofDate(SheetCell::Date, 38783)},
        {SheetCell::ofText("Dr (F)"), SheetCell::ofText("Ann"), SheetCell::ofText("Lee"),
         SheetCell::ofDate(SheetCell::Date, 29222)},
        {SheetCell::ofText("Ms"), SheetCell::ofText("NoLast")},
        {SheetCell::ofText("Prof"), SheetCell::ofText("Bo"), SheetCell::ofText("Smith, Jr")},
    };
    const QString xlsx = inProgramFolder("list.xlsx"), xls = inProgramFolder("list.xls");
    ASSERT_TRUE(Workbook::Write(xlsx, sheet));
    ASSERT_TRUE(writeBiffWorkbook(xls, sheet));
    for (const QString &book : {xlsx, xls}) {
        ASSERT_TRUE(m_db.Execute("DELETE FROM tblCustomers WHERE ID > 1"));
        load(kCustomers, book);
        EXPECT_EQ(window().txtPath->text(), inProgramFolder("tempImport.txt"));
        MsgBoxScript script;
        mapCustomerColumns(script);
        script.expect("Customers Import was successful.", vbOK);
        window().cmdOK->click();
        EXPECT_EQ(customers(), kImportedCustomers) << book.toStdString();
    }
}

TEST_F(frmImportTest, DuplicatesAlreadyStoredAreSetAside)
{
    ASSERT_TRUE(m_db.Execute("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (50, 'ann', 'LEE')"));
    load(kCustomers, file("list.csv", kCustomerCsv));
    frmImport &w = window();
    MsgBoxScript script;
    script.expect("This column: Salutation matchs Title", vbYes)
        .expect("This column: First Name matchs FirstName", vbYes);
    accept(0);
    accept(1);
    // LastName is a key but not mapped yet: each record row says so and the first name alone
    // decides.
    for (int i = 0; i < 4; ++i)
        script.expect("You haven't mapped the LastName column in step 3.", vbOK);
    w.chkReplicate->click();
    EXPECT_EQ(w.Grid->Rows(), 4);

    script.expect("This column: Surname matchs LastName", vbYes);
    accept(2);
    w.chkReplicate->click(); // off: every record comes back
    w.chkReplicate->click(); // on again with both keys mapped
    EXPECT_EQ(w.Grid->Rows(), 4);
    ASSERT_EQ(w.Grid1->Rows(), 2);
    EXPECT_EQ(w.Grid1->TextMatrix(0, 1), "FirstName");
    EXPECT_EQ(w.Grid1->TextMatrix(1, 1), "Ann");

    script.expect("Customers Import was successful.", vbOK);
    w.cmdOK->click();
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblCustomers WHERE LastName = 'Lee'").toInt(), 1);
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblCustomers WHERE ID > 50").toInt(), 2);
}

TEST_F(frmImportTest, ImportedResourceGetsDisplayNameOrderAndWeek)
{
    // A resource that has no display position yet is left alone.
    ASSERT_TRUE(
        m_db.Execute("INSERT INTO tblEmployees (ID, FirstName, LastName, OrderID) VALUES (40, 'Kay', 'Ray', 7), "
                     "(41, 'No', 'Order', NULL)"));
    load(kResources, file("staff.txt", "Salutation\tFirst Name\tSurname\r\nMr\tJohn\tSmith\r\nMs\tJo\tBloggs\r\n"));
    frmImport &w = window();
    MsgBoxScript script;
    // The table offers no title; the surname goes to LastName where the table has it.
    w.Grid->setCol(0);
    w.Grid_Click();
    EXPECT_EQ(w.cmbHeader->currentIndex(), 0);
    emit w.cmbHeader->activated(0);
    script.expect("This column: First Name matchs FirstName", vbYes)
        .expect("This column: Surname matchs LastName", vbYes);
    accept(1);
    accept(2);
    script.expect("Resources Import was successful.", vbOK);
    w.cmdOK->click();

    auto rs = m_db.OpenRecordset("SELECT ID, DisplayName, OrderID FROM tblEmployees WHERE ID > 40 ORDER BY ID");
    QStringList rows;
    for (; rs && !rs->Eof(); rs->MoveNext())
        rows << rs->text("DisplayName") + "|" + rs->text("OrderID");
    EXPECT_EQ(rows, (QStringList{"|", "John S|8", "Jo B|9"}));
    auto week = m_db.OpenRecordset("SELECT * FROM tblTimeTable WHERE ResourceID = "
                                   "(SELECT ID FROM tblEmployees WHERE FirstName = 'John')");
    ASSERT_TRUE(week && !week->Eof());
    for (const char *day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}) {
        const QString d = day;
        EXPECT_EQ(week->value(d).toInt(), d.startsWith('S') ? 0 : 1) << day;
        EXPECT_EQ(week->text(d + "Start"), "08:00:00") << day;
        EXPECT_EQ(week->text(d + "End"), "17:00:00") << day;
    }
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblTimeTable WHERE ResourceID = 41").toInt(), 0);
}

TEST_F(frmImportTest, MappingMistakesStopTheImport)
{
    load(kGoods, file("gs.txt", "Title;Price;Code\r\nCut;10;C1\r\nDye;cheap;D1\r\nWax;5;W1\r\n"));
    frmImport &w = window();
    MsgBoxScript script;
    pick(0, ""); // the editor was used, but nothing is mapped
    script.expect("You have not mapped any column headers.", vbOK);
    w.cmdOK->click();

    pick(0, "GSTitle");
    pick(1, "GSTitle");
    script.expect("You have two columns with the same name:GSTitle. Please assign each column a unique title.", vbOK);
    w.cmdOK->click();
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblGS WHERE GSTitle = 'Cut'").toInt(), 0);

    // A price that is no number stops at its row; the rows before it stay imported.
    pick(1, "GSPrice");
    script.expect(
        "Please check your import matches the example import files found on the Quillmark website, under FAQs.", vbOK);
    w.cmdOK->click();
    EXPECT_EQ(
        m_db.ScalarValue("SELECT group_concat(GSTitle) FROM tblGS WHERE GSTitle IN ('Cut', 'Dye', 'Wax')").toString(),
        "Cut");
}

TEST_F(frmImportTest, FilesThatCannotBeShownAreReported)
{
    MsgBoxScript script;
    script.expect("Sorry an error occured during Import.", vbOK);
    load(kCustomers, file("short.txt", "FirstName,LastName,Phone\r\nAnn,Lee,1\r\n"));
    script.expect("You need to choose a file to import into the grid. There must be at least three rows to import.",
                  vbOK);
    window().Grid_Click();
}

TEST_F(frmImportTest, ChangingTheKindAfterLoadingKeepsEveryStepToTheLoadedFile)
{
    load(kCustomers, file("list.csv", kCustomerCsv));
    const QString resources =
        m_db.ScalarValue("SELECT group_concat(ID || DisplayName || OrderID) FROM tblEmployees").toString();
    const int weeks = m_db.ScalarValue("SELECT count(*) FROM tblTimeTable").toInt();
    MsgBoxScript script;
    mapCustomerColumns(script);
    window().OptType[kResources]->click();
    EXPECT_EQ(window().cmdFind->text(), "Find Resources (Employees, Rooms, Spas, etc) Import File");
    script.expect("Customers Import was successful.", vbOK);
    window().cmdOK->click();
    EXPECT_EQ(customers(), kImportedCustomers);
    // No resource is touched: the rows went to the customers.
    EXPECT_EQ(m_db.ScalarValue("SELECT group_concat(ID || DisplayName || OrderID) FROM tblEmployees").toString(),
              resources);
    EXPECT_EQ(m_db.ScalarValue("SELECT count(*) FROM tblTimeTable").toInt(), weeks);
}
