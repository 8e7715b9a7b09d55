#include "SalesFixture.h"

#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/reportview/ReportPreview.h"
#include "platform/vb/Clock.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/DataReport5.h"
#include "quillmark/sales/windows/InvoiceReports.h"
#include "quillmark/sales/windows/frmCustSelect.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The invoices of sale 40 of 5 March 2005: customer 5 bought a cut at 10 and a colour at 2.5 (its
// recorded price, not the catalogue's 20), customer 7 two cuts at 10.
class InvoicesTest : public SalesFixture
{
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        AddSale(40, "2005-03-05", {1}, 32.5, 0, 0, 32.5, true);
        AddLine(40, 1, 1, 10, 5);
        AddLine(40, 1, 2, 2.5, 5);
        AddLine(40, 1, 1, 10, 7);
        AddLine(40, 1, 1, 10, 7);
        m_script = std::make_unique<MsgBoxScript>();
        CaptureReports(*m_script, m_shown);
    }
    void TearDown() override
    {
        m_script.reset();
        if (frmCustSelect::isLoaded())
            frmCustSelect::instance().Unload();
        SalesFixture::TearDown();
    }
    static frmCustSelect &Wizard(const QList<int> &customers)
    {
        frmCustSelect &w = frmCustSelect::loaded();
        w.MyFormInitialise(customers, QStringLiteral("frmSalesEdit"), true, 40, QDate(2005, 3, 5));
        w.Show();
        return w;
    }
    static QStringList Entries(const QListWidget *list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }
    // The texts a control of the shown invoice placed on its first page.
    QStringList Placed(const QString &control, int invoice = 0) const
    {
        QStringList texts;
        for (const PlacedItem &item : m_shown.at(invoice)->Layout().pages.first().itemsOf(control))
            texts << item.text;
        return texts;
    }
    void ShowInvoiceOf(int customer, const QString &name)
    {
        ShowCustomerInvoice(nullptr, 40, customer, QDate(2005, 3, 5), name);
    }
    QString MakePicture(const QString &name, int width, int height) const
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = inProgramFolder(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    std::unique_ptr<MsgBoxScript> m_script;
    QList<std::shared_ptr<DataReport>> m_shown;
};

TEST_F(InvoicesTest, RepeatedIdsAreListedOnceAndEachCustomerPrintsOnlyHisLines)
{
    frmCustSelect &w = Wizard({5, 5, 7});
    EXPECT_EQ(Entries(w.lstCust), QStringList({"Ann Lee", "Bo Ray"}));
    EXPECT_EQ(Entries(w.lstMultiCust), Entries(w.lstCust));
    for (QRadioButton *option : w.optInvoice)
        EXPECT_TRUE(option->isEnabled());

    w.lstCust->setCurrentRow(1);
    w.cmdOK->click();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0]->Name(), "DataReport4");
    EXPECT_EQ(Placed("txtGSTitle"), QStringList({"Cut", "Cut"}));
    EXPECT_EQ(Placed("lblCust"), QStringList({"Bo Ray"}));
    EXPECT_EQ(Placed("lblTotal"), QStringList({CurrencySymbol() + " 20"}));
    EXPECT_EQ(Placed("LabelDate"), QStringList({"Saturday, 5th March 2005"}));
}

TEST_F(InvoicesTest, OneCustomerDisablesTheThreeWaysAndPrintsHisInvoice)
{
    frmCustSelect &w = Wizard({5});
    for (QRadioButton *option : w.optInvoice)
        EXPECT_FALSE(option->isEnabled());
    EXPECT_TRUE(w.optInvoice[0]->isChecked());
    w.cmdOK->click();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0]->Caption, "Invoice");
    // The recorded prices 10 and 2.5, not the catalogue's.
    EXPECT_EQ(Placed("txtPrice"), QStringList({"10", "2.5"}));
    EXPECT_EQ(Placed("lblTotal"), QStringList({CurrencySymbol() + " 12.5"}));
}

TEST_F(InvoicesTest, ThePreviewShowsTheWholeInvoiceWithItsTotalAsItPrints)
{
    m_script.reset(); // a script of its own that looks at the preview before it closes
    m_script = std::make_unique<MsgBoxScript>();
    QImage shown;
    QRect total;
    m_script->onModal(QStringLiteral("ReportPreview"), [&](Form &form) {
        auto &preview = static_cast<ReportPreview &>(form);
        auto *area = preview.findChild<QScrollArea *>(QStringLiteral("scrPage"));
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << "the whole page is in view";
        EXPECT_LE(preview.zoomPercent(), 100);
        // What the window shows, and where the total stands on it.
        shown = area->viewport()->grab().toImage();
        const QWidget *page = area->widget();
        const double scale = 96.0 / 1440.0 * preview.zoomPercent() / 100.0;
        const PlacedItem item = preview.layout().pages.first().itemsOf(QStringLiteral("lblTotal")).first();
        const QPoint at = page->mapTo(area->viewport(), QPoint(0, 0));
        total = QRect(at.x() + int(item.rect.x() * scale), at.y() + int(item.rect.y() * scale),
                      int(item.rect.width() * scale) + 1, int(item.rect.height() * scale) + 1);
        preview.Unload();
    });
    ShowInvoiceOf(5, QStringLiteral("Ann Lee"));
    ASSERT_FALSE(shown.isNull());
    ASSERT_TRUE(shown.rect().contains(total)) << "the total lies inside the window";
    int dark = 0;
    for (int y = total.top(); y <= total.bottom(); ++y)
        for (int x = total.left(); x <= total.right(); ++x)
            dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, 3) << "the total's figures are drawn";
}

TEST_F(InvoicesTest, TheCombinedInvoiceListsEveryLineAtItsRecordedPrice)
{
    frmCustSelect &w = Wizard({5, 7});
    w.optInvoice[1]->click();
    EXPECT_TRUE(w.lstCust->isVisible());
    EXPECT_FALSE(w.lstCust->isEnabled());
    w.cmdOK->click();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0]->Name(), "DataReport8");
    EXPECT_EQ(m_shown[0]->Caption, "Invoice");
    EXPECT_EQ(Placed("txtFirstName"), QStringList({"Ann", "Ann", "Bo", "Bo"}));
    EXPECT_EQ(Placed("txtPrice"), QStringList({"10", "2.5", "10", "10"}));
    EXPECT_EQ(Placed("lblTotal"), QStringList({CurrencySymbol() + " 32.5"}));
    EXPECT_EQ(Placed("LabelDate"), QStringList({"Saturday, 5th March 2005"}));

    // Choose: only the picked customers; nothing picked prints nothing and refuses the export.
    w.optInvoice[2]->click();
    EXPECT_FALSE(w.lstCust->isVisible());
    EXPECT_TRUE(w.lstMultiCust->isVisible());
    EXPECT_TRUE(w.lbl->isVisible());
    // The whole tip shows, clear of the ways above and the list below.
    const QRect tip = QFontMetrics(w.lbl->font()).boundingRect(w.lbl->rect(), Qt::TextWordWrap, w.lbl->text());
    EXPECT_LE(tip.width(), w.lbl->width());
    EXPECT_LE(tip.height(), w.lbl->height());
    EXPECT_GE(w.lbl->geometry().top(), w.optInvoice[2]->geometry().bottom());
    EXPECT_LE(w.lbl->geometry().bottom(), w.lstMultiCust->geometry().top());
    w.cmdOK->click();
    EXPECT_EQ(m_shown.size(), 1);
    {
        MsgBoxScript script;
        script.expect("Please select an item to export.", vbOK);
        w.cmdTxt->click();
    }
    w.lstMultiCust->item(1)->setSelected(true);
    w.lstMultiCust->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    w.cmdOK->click();
    ASSERT_EQ(m_shown.size(), 2);
    EXPECT_EQ(Placed("txtFirstName", 1), QStringList({"Bo", "Bo"}));
    EXPECT_EQ(Placed("lblTotal", 1), QStringList({CurrencySymbol() + " 20"}));
}

TEST_F(InvoicesTest, TheExportWritesTheColumnNamesThenARowEachWithTheEndOfLineTabCrLf)
{
    AddLine(40, 1, 2, 7.25, 5);
    frmCustSelect &w = Wizard({5, 7});
    const QStringList lines = w.GetData().split("\r\n");
    ASSERT_EQ(lines.size(), 5); // four lines and the empty text after the last CR LF
    EXPECT_EQ(lines[0], "Price\tGSTitle\tGSDescription\tCustomerID\tRealDate\tTimeStamp\t");
    EXPECT_EQ(lines[1], "10\tCut\tWash and cut\t5\t3/5/2005\t\t");
    EXPECT_EQ(lines[3], "7.25\tColour\tFull colour\t5\t3/5/2005\t\t");
    EXPECT_TRUE(lines[4].isEmpty());

    w.optInvoice[1]->click();
    const QString combined = w.GetData();
    EXPECT_TRUE(combined.startsWith("GSPrice\tGSTitle\tGSDescription\tGSItems\tRealDate\tFirstName\tLastName\t\r\n"));
    EXPECT_EQ(combined.count("\t\r\n"), 6);
}

TEST_F(InvoicesTest, ATextLetterheadShowsItsLinesWithThePictureHidden)
{
    writeProgramFile("Co.txt", "Demo Company\r\nStreet Address\r\nPh: 1234 5678\r\n");
    ShowInvoiceOf(5, "Ann Lee");
    ASSERT_EQ(m_shown.size(), 1);
    const ReportSection &head = m_shown[0]->Sections("SectTop");
    EXPECT_EQ(head.Controls("lblHead").Caption, "Demo Company\r\nStreet Address\r\nPh: 1234 5678\r\n");
    EXPECT_FALSE(head.Controls("Image1").Visible);
    EXPECT_TRUE(Placed("Image1").isEmpty());

    // Rendered to PDF: the heading, the letterhead, the date, the customer, the lines and total.
    const QString pdf = inProgramFolder("invoice.pdf");
    ASSERT_TRUE(m_shown[0]->ExportPdf(pdf));
    const QString text = PdfText(pdf);
    for (const QString &expected : {QString("Invoice"), QString("Demo Company"), QString("Street Address"),
                                    QString("Ph: 1234 5678"), QString("Saturday, 5th March 2005"), QString("Ann Lee"),
                                    QString("Wash and cut"), QString("2.5"), CurrencySymbol() + " 12.5"})
        EXPECT_TRUE(text.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(text);
}

TEST_F(InvoicesTest, APictureLetterheadShowsThePictureCutToThePictureBox)
{
    // A picture wider than the box; its path split over two lines.
    const QString picture = MakePicture("logo.png", 300, 40);
    const QByteArray path = picture.toUtf8();
    writeProgramFile("Co.txt", "**_**" + path.left(10) + "\r\n" + path.mid(10) + "\r\n");
    ShowInvoiceOf(5, "Ann Lee");
    ASSERT_EQ(m_shown.size(), 1);
    const ReportControl &image = m_shown[0]->Sections("SectTop").Controls("Image1");
    EXPECT_TRUE(image.Visible);
    EXPECT_EQ(image.Width, 3495);
    EXPECT_EQ(image.Height, 2415);
    ASSERT_EQ(image.Picture.size(), QSize(233, 161));
    EXPECT_EQ(image.Picture.pixelColor(232, 0), QColor(Qt::blue));
    EXPECT_EQ(image.Picture.pixelColor(0, 50), QColor(Qt::white));
    EXPECT_TRUE(m_shown[0]->Sections("SectTop").Controls("lblHead").Caption.isEmpty());
}

TEST_F(InvoicesTest, AMissingPictureIsNamedAndNoInvoiceIsShown)
{
    const QString missing = inProgramFolder("gone.png");
    writeProgramFile("Co.txt", "**_**" + missing.toUtf8() + "\r\n");
    {
        MsgBoxScript script;
        script.expect("Ensure you have the Invoice Picture in this location: " + missing, vbOK);
        ShowInvoiceOf(5, "Ann Lee");
    }
    EXPECT_TRUE(m_shown.isEmpty());
    // The combined invoice stays away too, without a message.
    frmCustSelect &w = Wizard({5, 7});
    w.optInvoice[1]->click();
    w.cmdOK->click();
    EXPECT_TRUE(m_shown.isEmpty());
}

TEST_F(InvoicesTest, TheWalkInCustomersInvoiceAndOneWithoutLinesCarryNoName)
{
    AddLine(40, 1, 2, 4, 1);
    ShowInvoiceOf(1, "Walk In");
    ShowInvoiceOf(9, "Nobody");
    ASSERT_EQ(m_shown.size(), 2);
    EXPECT_EQ(Placed("lblCust", 0), QStringList({""}));
    EXPECT_EQ(Placed("txtPrice", 0), QStringList({"4"}));
    EXPECT_EQ(Placed("lblCust", 1), QStringList({""}));
    EXPECT_EQ(Placed("lblTotal", 1), QStringList({CurrencySymbol() + " 0"}));
}

TEST_F(InvoicesTest, TheWalkInInvoiceTotalsItsRowsUnderTodaysDate)
{
    exec("INSERT INTO tblAppCustomers (SharedAppID, CustomerID) VALUES (40, 1)");
    DataEnvironment1 &env = DataEnvironment1::instance();
    env.Unload();
    ASSERT_NE(env.Run("InvoiceWalkIn", {40, QDate(2005, 3, 5)}), nullptr);
    DataReport5 report;
    report.SetDataSource(&env, "InvoiceWalkIn");
    report.Create();
    env.Unload();
    ASSERT_TRUE(report.IsShowable());
    const ReportPage page = report.Layout().pages.first();
    EXPECT_EQ(page.itemsOf("txtFirstName").size(), 4);
    EXPECT_EQ(page.itemsOf("lblTotal").first().text, CurrencySymbol() + " 32.5");
    EXPECT_EQ(page.itemsOf("LabelDate").first().text, ClsBusLogic().FullDateName(Date(), false));
}

} // namespace
