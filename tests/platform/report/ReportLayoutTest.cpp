#include "support/DiskTrouble.h"
#include "support/ProgramFolderTest.h"

#include "platform/files/FileError.h"
#include "platform/report/DataReport.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>

namespace {

std::shared_ptr<Recordset> numberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{i, QStringLiteral("Item %1").arg(i), 1234.5};
    return std::make_shared<Recordset>(QStringList{"ID", "Title", "Price"}, rows);
}

// A page of 10000 twips with 1000-twip margins leaves 8000 twips: a 1000 report header, 500 page
// header and 500 page footer, so page 1 holds 12 rows of 500 and each later page 14.
std::unique_ptr<DataReport> bandedReport()
{
    auto report = std::make_unique<DataReport>(QStringLiteral("Banded"));
    report->PaperWidth = 8000;
    report->PaperHeight = 10000;
    report->TopMargin = report->BottomMargin = report->LeftMargin = report->RightMargin = 1000;
    report->AddSection("Head", SectionKind::ReportHeader, 1000)
        .Add(ReportControl::label("lblHeader", 0, 0, 3000, 600, " Title"));
    report->AddSection("PageHeader", SectionKind::PageHeader, 500)
        .Add(ReportControl::label("lblColumns", 0, 0, 2000, 240, "Title:"));
    ReportSection &detail = report->AddSection("Detail", SectionKind::Detail, 500);
    detail.Add(ReportControl::textBox("txtTitle", "Title", 100, 50, 2000, 240));
    detail.Add(ReportControl::textBox("txtPrice", "Price", 2200, 50, 1000, 240, "#,##0.00"));
    detail.Add(ReportControl::line("Line1", 0, 300, 6000));
    report->AddSection("PageFooter", SectionKind::PageFooter, 500)
        .Add(ReportControl::label("lblTotal", 0, 100, 1500, 240));
    report->AddSection("ReportFooter", SectionKind::ReportFooter, 300)
        .Add(ReportControl::label("lblEnd", 0, 0, 1500, 240, "End"));
    return report;
}

} // namespace

TEST(ReportLayout, HeadersFootersAndPageBreaks)
{
    auto report = bandedReport();
    report->SetRows(numberedRows(30)); // 12 + 14 + 4 rows and the report footer
    const ReportLayout layout = report->Layout();

    ASSERT_EQ(layout.pageCount(), 3);
    EXPECT_EQ(layout.pages[0].itemsOf("lblHeader").size(), 1);
    for (int p = 1; p < layout.pageCount(); ++p)
        EXPECT_TRUE(layout.pages[p].itemsOf("lblHeader").isEmpty()) << "page " << p + 1;

    int rows = 0;
    for (int p = 0; p < layout.pageCount(); ++p) {
        const ReportPage &page = layout.pages[p];
        ASSERT_EQ(page.itemsOf("lblColumns").size(), 1) << "page " << p + 1;
        ASSERT_EQ(page.itemsOf("lblTotal").size(), 1) << "page " << p + 1;
        // The footer's section ends at the bottom margin: 10000 - 1000 - 500 + the label's 100.
        EXPECT_EQ(page.itemsOf("lblTotal")[0].rect.top(), 8600);
        for (const PlacedItem &item : page.itemsOf("txtTitle"))
            EXPECT_LE(item.rect.top() - 50 + 500, 8500) << "a row runs into the footer on page " << p + 1;
        rows += int(page.itemsOf("txtTitle").size());
    }
    EXPECT_EQ(layout.pages[0].itemsOf("txtTitle").size(), 12);
    EXPECT_EQ(layout.pages[1].itemsOf("txtTitle").size(), 14);
    EXPECT_EQ(rows, 30);
    // The report header comes before the page header on page 1, both at the top margin onward.
    EXPECT_EQ(layout.pages[0].itemsOf("lblHeader")[0].rect.top(), 1000);
    EXPECT_EQ(layout.pages[0].itemsOf("lblColumns")[0].rect.top(), 2000);
    EXPECT_EQ(layout.pages[1].itemsOf("lblColumns")[0].rect.top(), 1000);
    // Left margin plus the control's left.
    EXPECT_EQ(layout.pages[0].itemsOf("txtTitle")[0].rect.left(), 1100);
    EXPECT_EQ(layout.pages[0].itemsOf("txtTitle")[0].text, "Item 1");
    EXPECT_EQ(layout.pages[2].itemsOf("lblEnd").size(), 1);
}

TEST(ReportLayout, PageCountForRowCounts)
{
    // Rows fill 12 on page 1 and 14 afterwards; the report footer (300) needs room of its own.
    const struct
    {
        int rows;
        int pages;
    } cases[] = {
        {0, 1}, {11, 1}, {12, 2}, {25, 2}, {26, 3}, {39, 3}, {40, 4},
    };
    for (const auto &c : cases) {
        auto report = bandedReport();
        report->SetRows(numberedRows(c.rows));
        EXPECT_EQ(report->Layout().pageCount(), c.pages) << c.rows << " rows";
    }
}

TEST(ReportLayout, BoundValuesAndFormats)
{
    EXPECT_EQ(ReportValueText(1234.5, "#,##0.00"), "1,234.50");
    EXPECT_EQ(ReportValueText(1234.5, QString()), "1234.5");
    EXPECT_EQ(ReportValueText(QVariant(), "#,##0.00"), "");
    EXPECT_EQ(ReportValueText(qlonglong(7), QString()), "7");
    EXPECT_EQ(ReportValueText(QStringLiteral("Smith"), QString()), "Smith");

    auto report = bandedReport();
    report->SetRows(numberedRows(1));
    const ReportLayout layout = report->Layout();
    EXPECT_EQ(layout.pages[0].itemsOf("txtPrice")[0].text, "1,234.50");
}

TEST(ReportLayout, ShapedRowsGiveOneGroupHeaderPerParent)
{
    auto parent = std::make_unique<Recordset>(QStringList{"SharedAppID", "ResourceID", "Total"},
                                              QList<QVariantList>{{1, 7, 10.0}, {2, 7, 20.0}, {3, 7, 30.0}});
    const Recordset child(QStringList{"SharedAppID", "ResourceID", "GSTitle"},
                          QList<QVariantList>{{1, 7, "Cut"}, {2, 8, "Other resource"}, {1, 7, "Wash"}, {3, 7, "Dye"}});
    std::shared_ptr<ShapedRecordset> shaped = ShapedRecordset::Relate(
        std::move(parent), child, {"Items", {}, {{"SharedAppID", "SharedAppID"}, {"ResourceID", "ResourceID"}}});
    ASSERT_EQ(shaped->Children(0).RecordCount(), 2);
    EXPECT_EQ(shaped->Children(1).RecordCount(), 0); // its only line belongs to another resource
    EXPECT_EQ(shaped->Children(2).RecordCount(), 1);

    DataReport report(QStringLiteral("Shaped"));
    report.AddSection("Group", SectionKind::GroupHeader, 300)
        .Add(ReportControl::textBox("txtTotal", "Total", 0, 0, 1000, 240));
    report.AddSection("Detail", SectionKind::Detail, 300)
        .Add(ReportControl::textBox("txtGS", "GSTitle", 0, 0, 1000, 240));
    report.AddSection("GroupFoot", SectionKind::GroupFooter, 90);
    report.SetRows(shaped);
    const ReportPage page = report.Layout().pages.value(0);

    QStringList totals, titles;
    for (const PlacedItem &item : page.itemsOf("txtTotal"))
        totals << item.text;
    for (const PlacedItem &item : page.itemsOf("txtGS"))
        titles << item.text;
    EXPECT_EQ(totals, QStringList({"10", "20", "30"}));
    EXPECT_EQ(titles, QStringList({"Cut", "Wash", "Dye"}));
    // Group header, its two lines, the footer, then the next group header.
    EXPECT_EQ(page.itemsOf("txtTotal")[1].rect.top() - page.itemsOf("txtTotal")[0].rect.top(), 300 + 2 * 300 + 90);
}

TEST(ReportLayout, SectionsAndControlsByName)
{
    auto report = bandedReport();
    report->Sections("pageheader").Controls("LBLCOLUMNS").Caption = "Changed";
    EXPECT_EQ(report->Sections("PageHeader").Controls("lblColumns").Caption, "Changed");
    EXPECT_THROW(report->Sections("Nowhere"), VbError);
    EXPECT_THROW(report->Sections("Detail").Controls("lblNothing"), VbError);

    // Hidden controls are not placed.
    report->Sections("Head").Controls("lblHeader").Visible = false;
    EXPECT_TRUE(report->Layout().pages[0].itemsOf("lblHeader").isEmpty());
}

class ReportPdf : public ProgramFolderTest
{
};

TEST_F(ReportPdf, WritesOnePdfPagePerLayoutPage)
{
    auto report = bandedReport();
    report->SetRows(numberedRows(30));
    const QString path = inProgramFolder("out.pdf");
    ASSERT_TRUE(report->ExportPdf(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3);

    EXPECT_FALSE(report->ExportPdf(inProgramFolder("no/such/folder/out.pdf")));
}

// A disk that refuses the new file (a file-size limit, a small disk filled to the last byte): the
// export fails with the disk's reason and the old report stays byte for byte, with nothing left
// beside it.
TEST_F(ReportPdf, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    auto report = bandedReport();
    report->SetRows(numberedRows(30));
    for (const bool smallDisk : {false, true}) {
        SCOPED_TRACE(smallDisk ? "full disk" : "file-size limit");
        std::optional<SmallDisk> disk;
        QString folder = programFolder();
        if (smallDisk) {
            disk.emplace(programFolder(), 256 * 1024);
            if (!disk->isValid()) {
                std::cout << "[  SKIPPED ] the full disk: " << disk->why().toStdString() << std::endl;
                continue;
            }
            folder = disk->path();
        }
        const QString path = folder + "/report.pdf";
        const QByteArray old = "%PDF-1.4 the report of last week\n";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        }
        FileError error;
        {
            std::optional<FileSizeLimit> limit;
            if (smallDisk)
                ASSERT_TRUE(disk->fill());
            else
                limit.emplace(4096);
            EXPECT_FALSE(report->ExportPdf(path, &error));
        }
        EXPECT_EQ(error.number, smallDisk ? 61 : 75);
        EXPECT_EQ(error.reason,
                  smallDisk ? QStringLiteral("the disk is full") : QString::fromLocal8Bit(std::strerror(EFBIG)));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        EXPECT_EQ(QDir(folder).entryList({"report.pdf*"}, QDir::Files), QStringList{"report.pdf"});
    }
}

TEST(ReportPaint, CaptionsBreakAtLineEndsAndPicturesStayInTheirBox)
{
    DataReport report(QStringLiteral("Painted"));
    report.PaperWidth = 3000;
    report.PaperHeight = 3000;
    report.TopMargin = report.LeftMargin = 0;
    ReportSection &head = report.AddSection("Head", SectionKind::ReportHeader, 1500);
    ReportControl &caption = head.Add(ReportControl::label("lblHead", 0, 0, 1500, 1000, "X\r\nX"));
    caption.HasFont = true;
    caption.Font.Size = 20;
    ReportControl &picture = head.Add(ReportControl::image("Image1", 1500, 0, 150, 150));
    picture.Picture = QImage(20, 20, QImage::Format_RGB32); // 300 twips a side, cut to 150
    picture.Picture.fill(Qt::red);

    const ReportLayout layout = report.Layout();
    QImage page(200, 200, QImage::Format_RGB32); // 15 twips a pixel
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(1.0 / 15, 1.0 / 15);
    PaintReportPage(painter, layout, 0);
    painter.end();

    const auto inkIn = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 100; ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // 20 points are 400 twips, about 27 pixels a line: the second X stands below the first.
    EXPECT_TRUE(inkIn(0, 27));
    EXPECT_TRUE(inkIn(27, 60));
    EXPECT_EQ(page.pixel(105, 5), QColor(Qt::red).rgb());
    EXPECT_EQ(page.pixel(112, 5), QColor(Qt::white).rgb()) << "the picture runs past its box";
    EXPECT_EQ(page.pixel(105, 12), QColor(Qt::white).rgb());
}
