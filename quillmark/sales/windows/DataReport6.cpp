#include "quillmark/sales/windows/DataReport6.h"

#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/SalesReports.h"
#include "quillmark/sales/windows/ReportWindowValues.h"

DataReport6::DataReport6() : ProgramReport(QStringLiteral("DataReport6"))
{
    Caption = QStringLiteral("Individual Sales");
    ReportWidth = 6450;
    ReportSection &top = AddSection(QStringLiteral("SectTop"), SectionKind::ReportHeader, 1305);
    top.Add(Heading(QStringLiteral("lblHeader"), 120, 150, 6240, 675, QStringLiteral(" Individual Sales")));
    top.Add(ReportControl::label(QStringLiteral("lblResource"), 180, 960, 2085, 300));
    top.Add(ReportControl::label(QStringLiteral("lblDate"), 2370, 960, 3945, 300));
    ReportSection &page = AddSection(QStringLiteral("Section2"), SectionKind::PageHeader, 540);
    page.Add(ReportControl::label(QStringLiteral("Label2"), 285, 120, 1635, 240, QStringLiteral("Good & Services:")));
    page.Add(ReportControl::label(QStringLiteral("Label3"), 2415, 120, 1290, 240, QStringLiteral("Price:")));
    page.Add(ReportControl::label(QStringLiteral("Label4"), 3855, 150, 1290, 240, QStringLiteral("Name:")));
    page.Add(ReportControl::label(QStringLiteral("Label5"), 5055, 150, 1290, 240, QStringLiteral("Surame:")));
    ReportSection &detail = AddSection(QStringLiteral("Section1"), SectionKind::Detail, 465);
    detail.Add(ReportControl::textBox(QStringLiteral("txtGSTitle"), QStringLiteral("GSTitle"), 270, 90, 1980, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtPrice"), QStringLiteral("Price"), 2400, 90, 915, 240));
    detail.Add(
        ReportControl::textBox(QStringLiteral("txtFirstName"), QStringLiteral("FirstName"), 3825, 90, 1155, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtLastName"), QStringLiteral("LastName"), 5010, 90, 1290, 240));
    detail.Add(ReportControl::line(QStringLiteral("Line1"), 195, 285, 6120));
    AddSection(QStringLiteral("SectFoot"), SectionKind::PageFooter, 360)
        .Add(ReportControl::label(QStringLiteral("lblTotal"), 2430, 45, 1485, 270));
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 360);
    SetDataSource(&DataEnvironment1::instance(), QStringLiteral("SalesInd"));
}

void DataReport6::DataReport_Initialize()
{
    Sections(QStringLiteral("SectFoot")).Controls(QStringLiteral("lblTotal")).Caption =
        SalesReports::OpenRowsTotalCaption(QStringLiteral("rsSalesInd"));
    Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("lblDate")).Caption = ReportWindowValues::PeriodLine();
    Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("lblResource")).Caption =
        ReportWindowValues::ResourceText();
}
