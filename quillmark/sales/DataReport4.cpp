#include "quillmark/sales/DataReport4.h"

#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"
#include "quillmark/sales/SalesReports.h"

DataReport4::DataReport4() : InvoiceReport(QStringLiteral("DataReport4"))
{
    ReportWidth = 7872;
    AddReportHeader(2415, 165, 180, 4095, 4080);
    Sections(QStringLiteral("SectTop")).Add(ReportControl::label(QStringLiteral("lblCust"), 180, 1410, 3675, 315));
    ReportSection &titles = AddSection(QStringLiteral("Section2"), SectionKind::PageHeader, 465);
    titles.Add(ReportControl::label(QStringLiteral("Label1"), 585, 90, 1290, 240, QStringLiteral("Title:")));
    titles.Add(ReportControl::label(QStringLiteral("Label2"), 3240, 105, 1290, 240, QStringLiteral("Description:")));
    titles.Add(ReportControl::label(QStringLiteral("Label4"), 5850, 105, 1290, 240, QStringLiteral("Price:")));
    ReportSection &line = AddSection(QStringLiteral("Section1"), SectionKind::Detail, 435);
    line.Add(ReportControl::textBox(QStringLiteral("txtGSTitle"), QStringLiteral("GSTitle"), 540, 135, 1995, 240));
    line.Add(ReportControl::textBox(QStringLiteral("txtGSDescription"), QStringLiteral("GSDescription"), 3240, 120,
                                    2310, 240));
    line.Add(ReportControl::textBox(QStringLiteral("txtPrice"), QStringLiteral("Price"), 5880, 120, 1440, 240));
    line.Add(ReportControl::line(QStringLiteral("Line1"), 450, 330, 6690));
    ReportSection &foot = AddSection(QStringLiteral("SectFoot"), SectionKind::PageFooter, 360);
    foot.Add(ReportControl::label(QStringLiteral("Label5"), 5100, 90, 615, 270, QStringLiteral("Total:")));
    foot.Add(ReportControl::label(QStringLiteral("lblTotal"), 5895, 90, 1065, 255));
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 360);
}

void DataReport4::DataReport_Initialize()
{
    try {
        Recordset *rows = DataSource() ? DataSource()->OpenRecordset(DataMember()) : nullptr;
        SetTotal(rows ? SalesReports::PriceTotal(*rows) : Currency());
        SetInvoiceDate(InvoiceDate);
        LoadLetterhead();
    } catch (const VbError &) {
        if (!PicturePath().isEmpty())
            MsgBox(QStringLiteral("Ensure you have the Invoice Picture in this location: ") + PicturePath(), vbOKOnly);
        Fail();
    }
}

void DataReport4::CustName(const QString &CustName)
{
    Create();
    ReportControl &cust = Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("lblCust"));
    cust.Caption = CustName;
    Recordset *rows = DataSource() ? DataSource()->OpenRecordset(DataMember()) : nullptr;
    if (rows)
        rows->MoveFirst();
    if (!rows || rows->Eof() || rows->value(QStringLiteral("CustomerID")).toLongLong() == 1)
        cust.Caption.clear();
}
