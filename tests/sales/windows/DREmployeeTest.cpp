#include "SalesFixture.h"

#include "platform/reportview/ReportPreview.h"
#include "quillmark/app.h"
#include "quillmark/sales/DEEmployee.h"
#include "quillmark/components/ScheduleLinks.h"
#include "quillmark/schedule/windows/frmMain.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QWindow>

namespace {

// Resources 1 Ann and 2 Bob; line 1 of a sale credited to Ann, line 2 (of no appointment) to
// Bob, and line 3 credited to a resource that no longer exists.
class DREmployeeTest : public SalesFixture
{
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        exec("DELETE FROM tblEmployees");
        exec("INSERT INTO tblEmployees (ID, FirstName, LastName, DisplayName, Active, OrderID) VALUES "
             "(1, 'Ann', 'Archer', 'Annie', 1, 1), (2, 'Bob', 'Baker', 'Bobby', 0, 2)");
        exec("INSERT INTO tblAppSales (ID, SharedAppID, ResourceID, CustomerID, ServiceID, Price, PriceSpecified) "
             "VALUES (1, 10, 1, 5, 2, 12.5, 1), (2, 0, 2, 7, 1, 20, 0), (3, 10, 9, 5, 1, 30, 0)");
    }
    void TearDown() override
    {
        for (ReportPreview *p : ReportPreview::OpenPreviews())
            p->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetScheduleWindow(QStringLiteral("DREmployee"), {});
        DEEmployee::instance().Unload();
        SalesFixture::TearDown();
    }
    // The text of the report shown in that preview, as pdftotext reads its PDF.
    QString PrintedText(ReportPreview &preview)
    {
        const QString pdf = inProgramFolder(QStringLiteral("employees.pdf"));
        if (!preview.report().ExportPdf(pdf))
            return QStringLiteral("<no pdf>");
        return PdfText(pdf);
    }
};

} // namespace

TEST_F(DREmployeeTest, EmployeeSalesGivesEveryCreditedLineWithItsResourceAndGoodsTitle)
{
    DEEmployee &de = DEEmployee::instance();
    Recordset *rs = de.Run(QStringLiteral("EmployeeSales"));
    ASSERT_TRUE(rs) << de.LastError().toStdString();
    EXPECT_EQ(rs->FieldNames().join(' '),
              "tblEmployees.ID Title FirstName LastName DisplayName Address1 Suburb State PostCode Phone Mobile Email "
              "Sex DOB Misc Leave Return Away Active OrderID Attachments "
              "tblAppSales.ID SharedAppID ResourceID CustomerID ServiceID Price PriceSpecified Expr1");
    // The line of a resource that is gone is left out; a line of no appointment is listed.
    ASSERT_EQ(rs->RecordCount(), 2);
    const struct
    {
        int employee, line, sale;
        const char *displayName, *title;
        double price;
    } rows[] = {{1, 1, 10, "Annie", "Colour", 12.5}, {2, 2, 0, "Bobby", "Cut", 20}};
    for (const auto &r : rows) {
        EXPECT_EQ(rs->value("tblEmployees.ID").toInt(), r.employee);
        EXPECT_EQ(rs->value("tblAppSales.ID").toInt(), r.line);
        EXPECT_EQ(rs->value("SharedAppID").toInt(), r.sale);
        EXPECT_EQ(rs->text("DisplayName"), r.displayName);
        EXPECT_EQ(rs->text("Expr1"), r.title);
        EXPECT_DOUBLE_EQ(rs->value("Price").toDouble(), r.price);
        rs->MoveNext();
    }
}

TEST_F(DREmployeeTest, TheHiddenNameItemShowsTheReportOfTheCurrentLinesWithoutOwner)
{
    RegisterScheduleWindows();
    frmMain &main = frmMain::instance();
    main.mnuName_Click();
    ASSERT_EQ(ReportPreview::OpenPreviews().size(), 1);
    ReportPreview *preview = ReportPreview::OpenPreviews().first();
    EXPECT_EQ(preview->report().Name(), "DREmployee");
    EXPECT_TRUE(preview->Visible());
    EXPECT_FALSE(preview->IsModal());
    EXPECT_EQ(preview->parentWidget(), nullptr);
    EXPECT_TRUE(!preview->windowHandle() || !preview->windowHandle()->transientParent());

    // Each row's fields one under another, each after its label.
    const QString text = PrintedText(*preview);
    const auto at = [&](const QString &label, const QString &value, qsizetype from = 0) {
        return text.indexOf(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(":\\s+")
                                               + QRegularExpression::escape(value) + QStringLiteral("\\b")),
                            from);
    };
    const qsizetype annie = at("DisplayName", "Annie");
    ASSERT_GE(annie, 0) << text.toStdString();
    EXPECT_LT(at("tblEmployees.ID", "1"), annie);
    EXPECT_GT(at("tblAppSales.ID", "1", annie), annie);
    const qsizetype colour = at("Expr1", "Colour", annie);
    const qsizetype bobby = at("DisplayName", "Bobby", annie);
    EXPECT_GT(colour, annie);
    EXPECT_GT(bobby, colour);
    EXPECT_GT(at("Expr1", "Cut", bobby), bobby);
    EXPECT_GT(at("Price", "20", bobby), bobby);

    // Shown again after a sale was recorded, it lists the new line too.
    exec("INSERT INTO tblAppSales (ID, SharedAppID, ResourceID, CustomerID, ServiceID, Price) "
         "VALUES (4, 11, 1, 5, 1, 7)");
    main.mnuName_Click();
    ASSERT_EQ(ReportPreview::OpenPreviews().size(), 2);
    const QString again = PrintedText(*ReportPreview::OpenPreviews().last());
    EXPECT_TRUE(again.contains(QRegularExpression(QStringLiteral("tblAppSales.ID:\\s+4\\b")))) << again.toStdString();
}
