#include "quillmark/sales/windows/DataReport7.h"

#include "quillmark/sales/windows/ReportWindowValues.h"

DataReport7::DataReport7() : ProgramReport(QStringLiteral("DataReport7"))
{
    Caption = QStringLiteral("Top Goods/Services");
    ReportWidth = 6675;
    ReportSection &top = AddSection(QStringLiteral("SectTop"), SectionKind::ReportHeader, 1410);
    top.Add(Heading(QStringLiteral("lblHeader"), 300, 135, 6240, 675, QStringLiteral(" Top Goods/Services")));
    top.Add(ReportControl::label(QStringLiteral("lblDate"), 285, 990, 6255, 300));
    ReportSection &page = AddSection(QStringLiteral("Section2"), SectionKind::PageHeader, 360);
    page.Add(ReportControl::label(QStringLiteral("Label2"), 345, 0, 1290, 240, QStringLiteral("Good/Service")));
    page.Add(ReportControl::label(QStringLiteral("Label1"), 2085, 0, 1290, 240, QStringLiteral("Units Sold:")));
    ReportSection &detail = AddSection(QStringLiteral("Section1"), SectionKind::Detail, 435);
    detail.Add(ReportControl::textBox(QStringLiteral("txtGSTitle"), QStringLiteral("GSTitle"), 315, 75, 1440, 240));
    detail.Add(
        ReportControl::textBox(QStringLiteral("txtPrice"), QStringLiteral("CountOfServiceID"), 2070, 75, 1440, 240));
    detail.Add(ReportControl::line(QStringLiteral("Line1"), 165, 285, 6165));
    AddSection(QStringLiteral("Section3"), SectionKind::PageFooter, 360);
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 360);
}

void DataReport7::DataReport_Initialize()
{
    Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("lblDate")).Caption = ReportWindowValues::PeriodLine();
}
