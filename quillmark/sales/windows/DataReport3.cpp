#include "quillmark/sales/windows/DataReport3.h"

#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/SalesReports.h"
#include "quillmark/sales/windows/ReportWindowValues.h"

DataReport3::DataReport3() : ProgramReport(QStringLiteral("DataReport3"))
{
    Caption = QStringLiteral("Sales");
    ReportSection &top = AddSection(QStringLiteral("SectTop"), SectionKind::ReportHeader, 1290);
    top.Add(Heading(QStringLiteral("lblHeader"), 60, 120, 6240, 675, QStringLiteral(" Sales")));
    top.Add(ReportControl::label(QStringLiteral("lblDate"), 60, 885, 7080, 300));
    ReportSection &page = AddSection(QStringLiteral("PageHeader"), SectionKind::PageHeader, 540);
    page.Add(ReportControl::label(QStringLiteral("Label1"), 75, 120, 1125, 240, QStringLiteral("DisplayName:")));
    page.Add(ReportControl::label(QStringLiteral("Label2"), 1305, 120, 1635, 240, QStringLiteral("Good & Services:")));
    page.Add(ReportControl::label(QStringLiteral("Label3"), 3435, 120, 1290, 240, QStringLiteral("Price:")));
    page.Add(ReportControl::label(QStringLiteral("Label4"), 4875, 150, 1290, 240, QStringLiteral("Name:")));
    page.Add(ReportControl::label(QStringLiteral("Label5"), 6015, 165, 1290, 240, QStringLiteral("Surame:")));
    ReportSection &detail = AddSection(QStringLiteral("Section1"), SectionKind::Detail, 363);
    detail.Add(
        ReportControl::textBox(QStringLiteral("txtDisplayName"), QStringLiteral("DisplayName"), 90, 45, 1050, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtGSTitle"), QStringLiteral("GSTitle"), 1260, 45, 1980, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtPrice"), QStringLiteral("Price"), 3315, 45, 1440, 240,
                                      QStringLiteral("#,##0.00")));
    detail.Add(ReportControl::textBox(QStringLiteral("txtTitle"), QStringLiteral("Title"), 4830, 45, 315, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtFirstName"), QStringLiteral("FirstName"), 5175, 45, 780, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtLastName"), QStringLiteral("LastName"), 6000, 45, 1440, 240));
    detail.Add(ReportControl::line(QStringLiteral("Line1"), 45, 288, 7425));
    AddSection(QStringLiteral("SectFoot"), SectionKind::PageFooter, 792)
        .Add(ReportControl::label(QStringLiteral("lblTotal"), 3285, 510, 1485, 270));
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 360);
    SetDataSource(&DataEnvironment1::instance(), QStringLiteral("Sales"));
}

void DataReport3::DataReport_Initialize()
{
    Sections(QStringLiteral("SectFoot")).Controls(QStringLiteral("lblTotal")).Caption =
        SalesReports::OpenRowsTotalCaption(QStringLiteral("rsSales"));
    Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("lblDate")).Caption = ReportWindowValues::PeriodLine();
}
