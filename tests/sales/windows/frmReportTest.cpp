#include "support/FakeSchedule.h"
#include "support/ProgramFolderTest.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/reportview/ReportPreview.h"
#include "platform/shell/Shell.h"
#include "platform/vb/Conversion.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/windows/frmReport.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Two resources, three customers (one whose title has no salutation), two goods items and the
// sales and appointments of a period from Saturday 5 March to Sunday 5 June 2005, with one line
// on either side of it.
class frmReportTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        gstrDBPath = Connection::DataSourceOf(gstrConnString);
        ASSERT_TRUE(cn.Open(gstrConnString));
        m_previous = SetShellLauncher([](const ShellLaunch &) { return true; });
        for (const char *sql :
             {"DELETE FROM tblEmployees", "DELETE FROM tblCustomers", "DELETE FROM tblGS", "DELETE FROM tblAppTimes",
              "DELETE FROM tblAppSales", "DELETE FROM tblAppResources", "DELETE FROM tblAppCustomers"})
            exec(sql);
        exec("INSERT INTO tblEmployees (ID, FirstName, DisplayName, Active, OrderID) VALUES (1, 'Ann', 'Ann', 1, 1),"
             " (2, 'Bob', 'Bob', 1, 2), (3, 'Cid', 'Cid', 0, 3)");
        exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName, Phone, PostCode, Suburb, Address1) VALUES"
             " (10, 2, 'John', 'Smith', '5550101', '2000', 'Sydney', '1 High St'),"
             " (11, 99, 'Jane', 'Doe', '5550102', '3000', 'Carlton', '2 Low St'),"
             " (12, 3, 'Mary', 'Major', '5550103', '4000', 'Milton', '3 Mid St')");
        exec("INSERT INTO tblGS (ID, GSTitle) VALUES (5, 'Cut'), (6, 'Dye')");
        // id, day, start, finish, type
        exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration, Type) VALUES"
             " (100, '2005-03-05', '09:00:00', '10:00:00', 1), (200, '2005-03-05', '', '11:00:00', 2),"
             " (300, '2005-06-05', '', '12:00:00', 3), (400, '2005-03-04', '', '12:00:00', 2),"
             " (500, '2005-04-01', '', '12:00:00', 2)");
        exec(
            "INSERT INTO tblAppResources (SharedAppID, ResourceID) VALUES (100, 1), (200, 1), (300, 2), (400, 1), (500, 2)");
        exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (100, 10), (100, 11), (200, 12), (500, 12)");
        // id, sale, resource, customer, item, price
        exec("INSERT INTO tblAppSales (ID, SharedAppID, ResourceID, CustomerID, ServiceID, Price) VALUES"
             " (1, 100, 1, 10, 5, 1234.5), (2, 100, 2, 11, 6, 0.1), (3, 200, 1, 12, 5, 0.2),"
             " (4, 300, 2, 10, 6, 50), (5, 400, 1, 10, 5, 999), (6, 500, 2, 12, 6, 10)");
    }
    void TearDown() override
    {
        for (ReportPreview *p : ReportPreview::OpenPreviews())
            p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataEnvironment1::instance().Unload();
        SetShellLauncher(m_previous);
        cn.Close();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    void exec(const char *sql) { ASSERT_TRUE(cn.Execute(QString::fromLatin1(sql))) << cn.LastError().toStdString(); }

    frmReport &open(const QDate &from = QDate(2005, 3, 5), const QDate &to = QDate(2005, 6, 5))
    {
        frmReport &w = frmReport::instance();
        w.Load();
        w.DT->setDate(from);
        w.DT1->setDate(to);
        return w;
    }
    // Prints the report of that entry and gives the text pdftotext reads from its preview's PDF.
    QString printedText(frmReport &w, int entry, const QString &resource = QString())
    {
        w.lst->setCurrentRow(entry);
        if (!resource.isEmpty())
            w.cmbResource->setCurrentIndex(w.cmbResource->findText(resource));
        const int before = int(ReportPreview::OpenPreviews().size());
        w.cmd->click();
        const QList<ReportPreview *> previews = ReportPreview::OpenPreviews();
        if (previews.size() != before + 1)
            return QStringLiteral("<no preview>");
        const QString pdf = inProgramFolder(QStringLiteral("report%1.pdf").arg(entry));
        if (!previews.last()->report().ExportPdf(pdf))
            return QStringLiteral("<no pdf>");
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(60000))
            return QStringLiteral("<pdftotext did not finish>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    const ReportPage &firstPage() { return ReportPreview::OpenPreviews().last()->layout().pages[0]; }

    Connection cn;
    ShellLauncher m_previous;
};

} // namespace

TEST_F(frmReportTest, OpensWithTheCalendarsDayAndThreeMonthsBefore)
{
    const struct
    {
        QDate day;
        QDate from;
    } cases[] = {
        {QDate(2005, 5, 31), QDate(2005, 2, 28)},
        {QDate(2004, 5, 31), QDate(2004, 2, 29)},
        {QDate(2005, 6, 5), QDate(2005, 3, 5)},
    };
    FakeSchedule schedule;
    for (const auto &c : cases) {
        schedule.day = c.day;
        frmReport &w = frmReport::instance();
        w.Load();
        EXPECT_EQ(w.DT1->date(), c.day);
        EXPECT_EQ(w.DT->date(), c.from) << c.day.toString(Qt::ISODate).toStdString();
        w.Unload();
    }
    frmReport &w = frmReport::instance();
    w.Load();
    EXPECT_EQ(w.cmbResource->count(), 2); // the active resources, in their order
    EXPECT_EQ(w.cmbResource->itemText(0), "Ann");
    EXPECT_EQ(w.cmbResource->currentIndex(), 0);
}

TEST_F(frmReportTest, ChoosingAReportShowsItsPickers)
{
    frmReport &w = open();
    w.show();
    // report, From label and picker shown, second label, resource box shown
    const struct
    {
        int entry;
        bool from;
        const char *second;
        bool resource;
    } cases[] = {
        {frmReport::AppointmentSheet, false, "Day", true}, {frmReport::IndividualSales, true, "To", true},
        {frmReport::AllSales, true, "To", false},          {frmReport::TopCustomers, true, "To", false},
        {frmReport::AppointmentSheet, false, "Day", true}, {frmReport::TopGoodsServices, true, "To", false},
    };
    for (const auto &c : cases) {
        w.lst->setCurrentRow(c.entry);
        SCOPED_TRACE(w.lst->currentItem()->text().toStdString());
        EXPECT_EQ(w.Label1[0]->isVisible(), c.from);
        EXPECT_EQ(w.DT->isVisible(), c.from);
        EXPECT_EQ(w.Label1[1]->text(), c.second);
        EXPECT_TRUE(w.DT1->isVisible());
        EXPECT_EQ(w.cmbResource->isVisible(), c.resource);
    }
}

TEST_F(frmReportTest, NoReportChosenRunsNothing)
{
    frmReport &w = open();
    MsgBoxScript script;
    for (int i = 0; i < 5; ++i)
        script.expect("Please select a report to export.", vbOK);
    for (QPushButton *b : {w.cmd, w.cmdTxt, w.cmdExportToWord, w.cmdExcel, w.cmdHTML})
        b->click();
    EXPECT_TRUE(ReportPreview::OpenPreviews().isEmpty());
    for (const char *file : {"export.txt", "Word.doc", "export.xlsx", "export.html"})
        EXPECT_FALSE(QFile::exists(inProgramFolder(file))) << file;
}

TEST_F(frmReportTest, AppointmentSheetListsEachCustomerOfTheDaysAppointments)
{
    frmReport &w = open();
    w.DT1->setDate(QDate(2005, 3, 5));
    const QString text = printedText(w, frmReport::AppointmentSheet, "Ann");
    EXPECT_TRUE(text.contains("Daily Appointment Sheet")) << text.toStdString();
    EXPECT_TRUE(text.contains("Saturday, 5th March 2005")) << text.toStdString();
    EXPECT_TRUE(text.contains("Ann"));
    EXPECT_TRUE(text.contains("Smith"));
    EXPECT_TRUE(text.contains("Doe")) << "a customer without a salutation is listed";
    EXPECT_FALSE(text.contains("Major")) << "a sale is no appointment";
    EXPECT_EQ(w.RptDate, CStr(VbDate::fromDate(QDate(2005, 3, 5))));
    EXPECT_EQ(firstPage().itemsOf("txtFirstName").size(), 2);
    // The sheet's left margin is 840 twips.
    EXPECT_EQ(firstPage().itemsOf("txtStart")[0].rect.left(), 840 + 105);
}

TEST_F(frmReportTest, PeriodReportsShowTheirDateLineAndTotals)
{
    frmReport &w = open();
    const QString period = "5th March 2005 - 5th June 2005";

    QString text = printedText(w, frmReport::TopCustomers);
    EXPECT_TRUE(text.contains("Top Customers")) << text.toStdString();
    EXPECT_TRUE(text.contains(period)) << text.toStdString();
    // Both the From and the To day count: 1234.5 on the 5th of March and 50 on the 5th of June.
    EXPECT_TRUE(text.contains("1284.5")) << text.toStdString();
    EXPECT_FALSE(text.contains("999"));

    text = printedText(w, frmReport::AllSales);
    EXPECT_TRUE(text.contains(" Sales")) << text.toStdString();
    EXPECT_TRUE(text.contains(period));
    EXPECT_TRUE(text.contains("1,234.50")) << text.toStdString();
    EXPECT_TRUE(text.contains("$ 1294.80")) << text.toStdString(); // 1234.5 + 0.1 + 0.2 + 50 + 10, exact

    text = printedText(w, frmReport::IndividualSales, "Ann");
    EXPECT_TRUE(text.contains("Individual Sales")) << text.toStdString();
    EXPECT_TRUE(text.contains(period));
    EXPECT_TRUE(text.contains("1234.5")) << text.toStdString();
    EXPECT_FALSE(text.contains("1,234.50"));
    EXPECT_TRUE(text.contains("$ 1234.70")) << text.toStdString();
    EXPECT_EQ(firstPage().itemsOf("lblResource")[0].text, "Ann");

    text = printedText(w, frmReport::TopGoodsServices);
    EXPECT_TRUE(text.contains("Top Goods/Services")) << text.toStdString();
    EXPECT_TRUE(text.contains(period));
    ASSERT_EQ(firstPage().itemsOf("txtGSTitle").size(), 2);
    EXPECT_EQ(firstPage().itemsOf("txtGSTitle")[0].text, "Dye");
    EXPECT_EQ(firstPage().itemsOf("txtPrice")[0].text, "3");

    // Each preview is a window of its own; the report window stays usable.
    EXPECT_EQ(ReportPreview::OpenPreviews().size(), 4);
}

TEST_F(frmReportTest, DateLinesWriteTheEleventhToThirteenthWithTh)
{
    frmReport &w = open(QDate(2005, 3, 11), QDate(2005, 3, 13));
    EXPECT_TRUE(printedText(w, frmReport::AllSales).contains("11th March 2005 - 13th March 2005"));
    w.DT1->setDate(QDate(2005, 3, 12));
    EXPECT_TRUE(printedText(w, frmReport::AppointmentSheet).contains("Saturday, 12th March 2005"));
}

TEST_F(frmReportTest, AnEmptyPeriodShowsHeadersAndAZeroTotal)
{
    frmReport &w = open(QDate(2006, 1, 1), QDate(2006, 1, 31));
    const QString text = printedText(w, frmReport::IndividualSales);
    EXPECT_TRUE(text.contains("Individual Sales"));
    EXPECT_TRUE(text.contains("$ 0.00")) << text.toStdString();
    EXPECT_TRUE(firstPage().itemsOf("txtGSTitle").isEmpty());
}

TEST_F(frmReportTest, AKeyInTheResourceBoxSelectsTheFirstResource)
{
    frmReport &w = open();
    w.cmbResource->setCurrentIndex(1);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(w.cmbResource, &key);
    EXPECT_EQ(w.cmbResource->currentIndex(), 0);
    printedText(w, frmReport::IndividualSales);
    EXPECT_EQ(w.RptResourceID, 1);

    // Keys that type nothing are left to the box and the window: Down picks the next resource
    // from the list, Tab moves on to the next control.
    w.Show();
    QApplication::setActiveWindow(&w);
    w.cmbResource->setFocus();
    ASSERT_TRUE(w.cmbResource->hasFocus());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(w.cmbResource, &down);
    EXPECT_EQ(w.cmbResource->currentIndex(), 1);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(w.cmbResource, &tab);
    EXPECT_FALSE(w.cmbResource->hasFocus());
}

TEST_F(frmReportTest, ExportsEndEveryLineWithTabCrLf)
{
    frmReport &w = open();
    w.lst->setCurrentRow(frmReport::TopGoodsServices);
    // One row per item and day: Cut twice on one day, Dye once on each of three days.
    const QString topGoods = w.GetData();
    EXPECT_EQ(topGoods.toStdString(),
              "CountOfServiceID\tGSTitle\t\r\n2\tCut\t\r\n1\tDye\t\r\n1\tDye\t\r\n1\tDye\t\r\n");
    w.cmdTxt->click();
    EXPECT_TRUE(readProgramFile("export.txt").startsWith(topGoods.toUtf8()));

    w.lst->setCurrentRow(frmReport::IndividualSales);
    const QStringList lines = w.GetData().split("\n");
    ASSERT_EQ(lines.size(), 4); // header, the two lines of Ann, and nothing after the last CR LF
    EXPECT_EQ(lines[0].toStdString(),
              "SharedAppID\tResourceID\tCustomerID\tDisplayName\tGSTitle\tPrice\tRealDate\tTitle\tFirstName\tLastName\t"
              "Phone\tMobile\tEmail\tAddress1\tSuburb\tState\tPostCode\tSex\tDOB\t\r");
    // Dates and numbers in the regional form, an empty value as nothing.
    EXPECT_EQ(
        lines[1].toStdString(),
        "100\t1\t10\tAnn\tCut\t1234.5\t3/5/2005\tMr\tJohn\tSmith\t5550101\t\t\t1 High St\tSydney\t\t2000\t\t\t\r");
    EXPECT_TRUE(lines[3].isEmpty());

    // An empty period gives the header line alone.
    w.DT->setDate(QDate(2006, 1, 1));
    w.DT1->setDate(QDate(2006, 1, 31));
    w.lst->setCurrentRow(frmReport::TopGoodsServices);
    EXPECT_EQ(w.GetData().toStdString(), "CountOfServiceID\tGSTitle\t\r\n");
    w.lst->setCurrentRow(frmReport::AppointmentSheet);
    EXPECT_TRUE(w.GetData().startsWith("SharedAppID\tDisplayName\tTitle\t"));
    EXPECT_TRUE(w.GetData().endsWith("ResourceID\t\r\n"));
    EXPECT_EQ(w.GetData().count("\r\n"), 1);
}

TEST_F(frmReportTest, TopGoodsExportCountsEachDayWhileThePrintoutSumsThem)
{
    exec("INSERT INTO tblGS (ID, GSTitle) VALUES (7, 'Wax')");
    exec("INSERT INTO tblAppTimes (SharedAppID, RealDate, TimeStamp, Duration, Type) VALUES"
         " (700, '2005-07-01', '', '12:00:00', 2), (701, '2005-07-02', '', '12:00:00', 2),"
         " (702, '2005-07-03', '', '12:00:00', 2), (703, '2005-07-03', '', '13:00:00', 2)");
    exec("INSERT INTO tblAppSales (ID, SharedAppID, ResourceID, CustomerID, ServiceID, Price) VALUES"
         " (70, 700, 1, 10, 7, 1), (71, 701, 1, 10, 7, 1), (72, 701, 1, 10, 7, 1),"
         " (73, 702, 1, 10, 7, 1), (74, 702, 1, 10, 7, 1), (75, 703, 1, 10, 7, 1)");
    frmReport &w = open(QDate(2005, 7, 1), QDate(2005, 7, 3));
    w.lst->setCurrentRow(frmReport::TopGoodsServices);
    EXPECT_EQ(w.GetData().toStdString(), "CountOfServiceID\tGSTitle\t\r\n3\tWax\t\r\n2\tWax\t\r\n1\tWax\t\r\n");

    printedText(w, frmReport::TopGoodsServices);
    ASSERT_EQ(firstPage().itemsOf("txtGSTitle").size(), 1);
    EXPECT_EQ(firstPage().itemsOf("txtPrice")[0].text, "6");
}

TEST_F(frmReportTest, ExportingTopCustomersClosesItsPreview)
{
    frmReport &w = open();
    printedText(w, frmReport::TopCustomers);
    printedText(w, frmReport::AllSales);
    ASSERT_EQ(ReportPreview::OpenPreviews().size(), 2);
    w.lst->setCurrentRow(frmReport::TopCustomers);
    w.cmdTxt->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ReportPreview::OpenPreviews().size(), 1);
    EXPECT_EQ(ReportPreview::OpenPreviews()[0]->report().Name(), "DataReport3");
    EXPECT_TRUE(readProgramFile("export.txt").startsWith("CustomerID\tSumOfPrice\tTitle\tFirstName\t"));
}
