#include "SalesFixture.h"

#include "platform/grid/HierGrid.h"
#include "platform/reportview/ReportPreview.h"
#include "quillmark/app.h"
#include "quillmark/sales/windows/frmResourceSummary.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>

namespace {

class frmResourceSummaryTest : public SalesFixture
{
protected:
    void TearDown() override
    {
        if (frmResourceSummary::isLoaded())
            frmResourceSummary::instance().Unload();
        for (ReportPreview *preview : ReportPreview::OpenPreviews())
            preview->Unload();
        SalesFixture::TearDown();
    }
    // Opens the window the way the main window does, for resource 1 on 5 March 2005.
    static frmResourceSummary &Open()
    {
        RegisterScheduleWindows();
        ScheduleLink link;
        link.resourceID = 1;
        link.resourceName = QStringLiteral("Ann");
        link.date = QStringLiteral("3/5/2005");
        Form *w = OpenScheduleWindow(QStringLiteral("frmResourceSummary"), link);
        EXPECT_NE(w, nullptr);
        w->Show();
        return static_cast<frmResourceSummary &>(*w);
    }
    static QStringList Sums(frmResourceSummary &w)
    {
        return {w.txtCash->text(), w.txtCheque->text(), w.txtCard->text(), w.txtTotal->text()};
    }
};

TEST_F(frmResourceSummaryTest, MarksSharedUnpaidAndLinelessSalesAndCountsEachSaleOnce)
{
    AddSale(10, "2005-03-05", {1}, 0.3, 0, 0, 0.3, true); // its lines add up to 0.1 + 0.2 exactly
    AddLine(10, 1, 1, 0.1);
    AddLine(10, 1, 2, 0.2);
    AddSale(11, "2005-03-05", {1, 2}, 30, 0, 0, 30, false); // shared with resource 2, not paid
    AddLine(11, 1, 1, 10);
    AddLine(11, 2, 2, 20);
    AddSale(12, "2005-03-05", {1, 2}, 2, 5, 1, 8, true); // no line of resource 1
    AddLine(12, 2, 1, 8);
    AddSale(13, "2005-03-06", {1}, 99, 0, 0, 99, true); // another day
    AddLine(13, 1, 1, 99);

    frmResourceSummary &w = Open();
    EXPECT_EQ(w.Caption(), "Till Reconciliation for Ann - Saturday, 5th March 2005");
    HierGrid &g = *w.HGrid;
    EXPECT_EQ(g.TextMatrix(0, frmResourceSummary::colCustPaid), "Collected");
    EXPECT_EQ(g.TextMatrix(0, frmResourceSummary::colRealDate), "Date");
    EXPECT_EQ(g.TextMatrix(0, 9), "FirstName");
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_EQ(g.ColWidth(3), 750);

    // Sale 10 spans its two lines, sale 11 shows only resource 1's line, sale 12 none.
    ASSERT_EQ(g.Rows(), 5);
    const QStringList rows[] = {
        {"10", "1", "0.3", "0", "0", "0.3", "True", "3/5/2005", "Ann", "Lee", "Cut", "0.1"},
        {"", "", "", "", "", "", "", "", "Ann", "Lee", "Colour", "0.2"},
        {"11", "1", "Shared", "Shared", "Shared", "30", "False", "3/5/2005", "Ann", "Lee", "Cut", "10"},
        {"12", "1", "0", "5", "1", "8", "True", "3/5/2005", "", "", "", ""},
    };
    for (int r = 0; r < 4; ++r) {
        QStringList shown;
        for (int c = 1; c <= 12; ++c)
            shown << g.TextMatrix(r + 1, c);
        EXPECT_EQ(shown, rows[r]) << r;
    }

    using C = frmResourceSummary;
    for (int c : {C::colCash, C::colCheque, C::colCard})
        EXPECT_EQ(g.CellBackColor(3, c), 0x0000FFFFu) << c;
    EXPECT_EQ(g.CellBackColor(3, C::colTotal), 0x0000FF00u);
    EXPECT_EQ(g.CellBackColor(3, C::colCustPaid), 0x000000FFu);
    for (int row : {1, 4})
        for (int c = C::colCash; c <= C::colRealDate; ++c)
            EXPECT_FALSE(g.CellBackColor(row, c).has_value()) << row << "," << c;

    // Cash: .3 (sale 10) + 0 (sale 12); cheque 5, card 1; the total takes every sale whole once.
    EXPECT_EQ(Sums(w), QStringList({".3", "5.00", "1.00", CurrencySymbol() + " 38.3"}));
}

TEST_F(frmResourceSummaryTest, SumBoxesWriteTheMoneyPattern)
{
    const struct
    {
        double amount;
        const char *box;
        const char *total;
    } cases[] = {{1234, "1,234.00", "1234"}, {12.5, "12.5", "12.5"}, {0.5, ".5", "0.5"}, {0.25, ".25", "0.25"}};
    for (const auto &c : cases) {
        exec("DELETE FROM tblSales");
        exec("DELETE FROM tblAppSales");
        exec("DELETE FROM tblAppTimes");
        exec("DELETE FROM tblAppResources");
        AddSale(20, "2005-03-05", {1}, c.amount, c.amount, c.amount, c.amount, true);
        AddLine(20, 1, 1, c.amount);
        frmResourceSummary &w = Open();
        const QString total = CurrencySymbol() + " " + QString::fromLatin1(c.total);
        EXPECT_EQ(Sums(w), QStringList({c.box, c.box, c.box, total})) << c.amount;
        w.Unload();
    }
    // A day without sales.
    exec("DELETE FROM tblSales");
    frmResourceSummary &w = Open();
    EXPECT_EQ(w.HGrid->Rows(), 1);
    EXPECT_EQ(Sums(w), QStringList({".00", ".00", ".00", CurrencySymbol() + " 0"}));
}

TEST_F(frmResourceSummaryTest, PrintShowsTheReportOfTheDayOneLinePerSaleAndCloses)
{
    AddSale(10, "2005-03-05", {1}, 12.5, 0, 0, 12.5, true);
    AddLine(10, 1, 1, 10);
    AddLine(10, 1, 2, 2.5);
    AddSale(11, "2005-03-05", {1, 2}, 30, 0, 0, 30, false);
    AddLine(11, 2, 2, 30);
    frmResourceSummary &w = Open();
    const QString total = w.txtTotal->text();
    w.cmdPrint->click();
    EXPECT_FALSE(frmResourceSummary::isLoaded());

    ASSERT_EQ(ReportPreview::OpenPreviews().size(), 1);
    const DataReport &report = ReportPreview::OpenPreviews().first()->report();
    EXPECT_EQ(report.Name(), "DRSummary");
    const ReportLayout layout = report.Layout();
    ASSERT_EQ(layout.pageCount(), 1);
    const ReportPage &page = layout.pages.first();
    EXPECT_EQ(page.itemsOf("lblResource").first().text, "Ann");
    EXPECT_EQ(page.itemsOf("lblTotal").first().text, total);
    // The full amounts of each sale once, the shared one too.
    QStringList cash;
    for (const PlacedItem &item : page.itemsOf("txtCash"))
        cash << item.text;
    EXPECT_EQ(cash, QStringList({"12.5", "30"}));

    // The footer's note and total show whole inside their boxes (a point is 20 twips).
    QFont font(report.Font.Name);
    font.setPixelSize(qRound(report.Font.Size * 20));
    for (const char *control : {"Label2", "Label1", "lblTotal"}) {
        const PlacedItem item = page.itemsOf(control).first();
        const QRect needed = QFontMetrics(font).boundingRect(item.rect, Qt::TextWordWrap, item.text);
        EXPECT_LE(needed.width(), item.rect.width()) << control;
        EXPECT_LE(needed.height(), item.rect.height()) << control;
    }

    const QString pdf = inProgramFolder("summary.pdf");
    ASSERT_TRUE(report.ExportPdf(pdf));
    const QString text = PdfText(pdf);
    for (const QString &expected : {QString("Daily Till Reconciliation"), QString("Ann"), QString("DateStamp:"),
                                    QString("3/5/2005"), total, QString("Individual Total")})
        EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);
}

} // namespace
