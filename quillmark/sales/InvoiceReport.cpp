#include "quillmark/sales/InvoiceReport.h"

#include "platform/files/FileNames.h"
#include "platform/vb/VbError.h"
#include "quillmark/admin/Letterhead.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/clsFile.h"
#include "quillmark/rules/ClsBusLogic.h"

#include <QImage>
#include <QPainter>

namespace {

// The main window's scratch picture box that the letterhead picture is loaded into: 3495 × 2415
// twips, not sized to its picture.
constexpr int PicTempWidth = 3495;
constexpr int PicTempHeight = 2415;
constexpr int TwipsPerPixel = 15;

} // namespace

void InvoiceReport::AddReportHeader(int height, int left, int top, int letterLeft, int imageLeft)
{
    // The preview's title bar reads as the heading does, not as the design's name.
    Caption = QStringLiteral("Invoice");
    ReportSection &head = AddSection(QStringLiteral("SectTop"), SectionKind::ReportHeader, height);
    head.Add(Heading(QStringLiteral("lblHeader"), left, top, 3645, 675, QStringLiteral(" Invoice")));
    head.Add(ReportControl::label(QStringLiteral("lblHead"), letterLeft, top, 3285, 1110));
    head.Add(ReportControl::label(QStringLiteral("LabelDate"), left + 15, top + 810, 3630, 300));
    head.Add(ReportControl::image(QStringLiteral("Image1"), imageLeft, 150, 3315, 2190));
}

void InvoiceReport::AddCustomersDesign(const int (&heights)[5], const QString &priceField)
{
    AddReportHeader(heights[0], 135, 150, 4065, 3990);
    ReportSection &titles = AddSection(QStringLiteral("Section2"), SectionKind::PageHeader, heights[1]);
    titles.Add(ReportControl::label(QStringLiteral("Label3"), 105, 195, 1290, 240, QStringLiteral("Name:")));
    titles.Add(ReportControl::label(QStringLiteral("Label6"), 1470, 195, 1290, 240, QStringLiteral("LastName:")));
    titles.Add(ReportControl::label(QStringLiteral("Label1"), 2895, 195, 1290, 240, QStringLiteral("Good/Service:")));
    titles.Add(ReportControl::label(QStringLiteral("Label2"), 4620, 180, 1290, 240, QStringLiteral("Description:")));
    titles.Add(ReportControl::label(QStringLiteral("Label4"), 6615, 180, 480, 240, QStringLiteral("Price:")));
    ReportSection &line = AddSection(QStringLiteral("Section1"), SectionKind::Detail, heights[2]);
    line.Add(ReportControl::textBox(QStringLiteral("txtFirstName"), QStringLiteral("FirstName"), 105, 90, 1320, 240));
    line.Add(ReportControl::textBox(QStringLiteral("txtLastName"), QStringLiteral("LastName"), 1500, 90, 1440, 240));
    line.Add(ReportControl::textBox(QStringLiteral("txtGSTitle"), QStringLiteral("GSTitle"), 2985, 90, 1470, 240));
    line.Add(ReportControl::textBox(QStringLiteral("txtGSDescription"), QStringLiteral("GSDescription"), 4605, 75, 1980,
                                    240));
    line.Add(ReportControl::textBox(QStringLiteral("txtPrice"), priceField, 6675, 75, 615, 240));
    line.Add(ReportControl::line(QStringLiteral("Line1"), 105, 270, 7350));
    ReportSection &foot = AddSection(QStringLiteral("SectFoot"), SectionKind::PageFooter, heights[3]);
    foot.Add(ReportControl::label(QStringLiteral("Label5"), 5550, 60, 615, 270, QStringLiteral("Total:")));
    foot.Add(ReportControl::label(QStringLiteral("lblTotal"), 6330, 60, 1065, 255));
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, heights[4]);
}

void InvoiceReport::SetInvoiceDate(const QDate &day)
{
    Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("LabelDate")).Caption =
        ClsBusLogic().FullDateName(VbDate::fromDate(day), false);
}

void InvoiceReport::LoadLetterhead()
{
    const QString file = Letterhead::FilePath();
    if (!FileExists(file))
        return;
    const QString content = clsFile().ReadTextFileContents(file);
    ReportSection &head = Sections(QStringLiteral("SectTop"));
    if (!Letterhead::IsPictureForm(content)) {
        head.Controls(QStringLiteral("lblHead")).Caption = content;
        head.Controls(QStringLiteral("Image1")).Visible = false;
        return;
    }
    m_picturePath = Letterhead::PicturePathOf(content);
    const QImage picture(m_picturePath);
    if (picture.isNull())
        throw VbError(481); // Invalid picture
    // The picture box shows the picture at its natural size from its top-left corner.
    QImage rendered(PicTempWidth / TwipsPerPixel, PicTempHeight / TwipsPerPixel, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    painter.drawImage(0, 0, picture);
    painter.end();
    ReportControl &image = head.Controls(QStringLiteral("Image1"));
    image.Width = PicTempWidth;
    image.Height = PicTempHeight;
    image.Picture = rendered;
}

void InvoiceReport::SetTotal(Currency total)
{
    Sections(QStringLiteral("SectFoot")).Controls(QStringLiteral("lblTotal")).Caption =
        CurrencySymbol() + QLatin1Char(' ') + total.toString();
}
