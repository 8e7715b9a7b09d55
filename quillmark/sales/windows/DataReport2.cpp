#include "quillmark/sales/windows/DataReport2.h"

#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/windows/ReportWindowValues.h"

DataReport2::DataReport2() : ProgramReport(QStringLiteral("DataReport2"))
{
    Caption = QStringLiteral("Top Customers");
    ReportWidth = 8025;
    ReportSection &top = AddSection(QStringLiteral("SectTop"), SectionKind::ReportHeader, 1485);
    top.Add(Heading(QStringLiteral("lblHeader"), 75, 180, 6240, 675, QStringLiteral(" Top Customers")));
    top.Add(ReportControl::label(QStringLiteral("lblDate"), 120, 1035, 6150, 300));
    ReportSection &page = AddSection(QStringLiteral("Section2"), SectionKind::PageHeader, 390);
    page.Add(ReportControl::label(QStringLiteral("Label2"), 90, 45, 1080, 285, QStringLiteral("Total Sales")));
    page.Add(ReportControl::label(QStringLiteral("Label3"), 1560, 75, 1305, 240, QStringLiteral("Name:")));
    page.Add(ReportControl::label(QStringLiteral("Label4"), 3465, 30, 1305, 240, QStringLiteral("Surname:")));
    page.Add(ReportControl::label(QStringLiteral("Label5"), 5070, 45, 1290, 240, QStringLiteral("Phone")));
    page.Add(ReportControl::label(QStringLiteral("Label1"), 6450, 45, 1290, 240, QStringLiteral("Post Code")));
    ReportSection &detail = AddSection(QStringLiteral("Section1"), SectionKind::Detail, 375);
    detail.Add(
        ReportControl::textBox(QStringLiteral("txtSumOfPrice"), QStringLiteral("SumOfPrice"), 90, 45, 1215, 240));
    detail.Add(
        ReportControl::textBox(QStringLiteral("txtFirstName"), QStringLiteral("FirstName"), 1620, 60, 1440, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtLastName"), QStringLiteral("LastName"), 3480, 45, 1440, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtPhone"), QStringLiteral("Phone"), 5025, 45, 1440, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtPostCode"), QStringLiteral("PostCode"), 6435, 45, 1440, 240));
    detail.Add(ReportControl::line(QStringLiteral("Line1"), 75, 270, 7860));
    AddSection(QStringLiteral("Section3"), SectionKind::PageFooter, 360);
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 360);
    SetDataSource(&DataEnvironment1::instance(), QStringLiteral("TopCustomers"));
}

void DataReport2::DataReport_Initialize()
{
    Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("lblDate")).Caption = ReportWindowValues::PeriodLine();
}
