#include "quillmark/sales/windows/DataReport1.h"

#include "platform/vb/DateTime.h"
#include "platform/vb/VbError.h"
#include "quillmark/rules/ClsBusLogic.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/windows/ReportWindowValues.h"
#include "quillmark/sales/windows/frmReport.h"

DataReport1::DataReport1() : ProgramReport(QStringLiteral("DataReport1"))
{
    Caption = QStringLiteral("Daily Appointment Sheet");
    ReportWidth = 9390;
    LeftMargin = 840;
    AddSection(QStringLiteral("Section4"), SectionKind::ReportHeader, 945)
        .Add(Heading(QStringLiteral("lblHeader"), 165, 120, 6240, 675, QStringLiteral(" Daily Appointment Sheet")));
    ReportSection &page = AddSection(QStringLiteral("PageHeader"), SectionKind::PageHeader, 1035);
    page.Add(ReportControl::label(QStringLiteral("lblResource"), 75, 45, 1305, 225));
    page.Add(ReportControl::line(QStringLiteral("Line2"), 20, 240, 4000));
    page.Add(ReportControl::label(QStringLiteral("lblDate"), 90, 375, 2880, 285));
    page.Add(ReportControl::label(QStringLiteral("Label2"), 90, 750, 1290, 240, QStringLiteral("Time:")));
    page.Add(ReportControl::label(QStringLiteral("Label3"), 2595, 765, 1305, 240, QStringLiteral("Name:")));
    page.Add(ReportControl::label(QStringLiteral("Label4"), 3975, 765, 1170, 240, QStringLiteral("Surname:")));
    page.Add(ReportControl::label(QStringLiteral("Label5"), 5250, 765, 1290, 240, QStringLiteral("Address:")));
    page.Add(ReportControl::label(QStringLiteral("Label1"), 6930, 765, 600, 240, QStringLiteral("Suburb:")));
    page.Add(ReportControl::label(QStringLiteral("Label6"), 7905, 780, 1290, 240, QStringLiteral("Phone:")));
    ReportSection &detail = AddSection(QStringLiteral("Section1"), SectionKind::Detail, 345);
    detail.Add(ReportControl::textBox(QStringLiteral("txtStart"), QStringLiteral("Start"), 105, 45, 975, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtFinish"), QStringLiteral("Finish"), 1140, 45, 975, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtTitle"), QStringLiteral("Title"), 2265, 45, 390, 240));
    detail.Add(
        ReportControl::textBox(QStringLiteral("txtFirstName"), QStringLiteral("FirstName"), 2670, 45, 1230, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtLastName"), QStringLiteral("LastName"), 3945, 45, 1260, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtAddress1"), QStringLiteral("Address1"), 5250, 45, 1635, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtSuburb"), QStringLiteral("Suburb"), 6930, 45, 975, 240));
    detail.Add(ReportControl::textBox(QStringLiteral("txtPhone"), QStringLiteral("Phone"), 7950, 45, 1275, 240));
    detail.Add(ReportControl::line(QStringLiteral("Line1"), 60, 255, 9210));
    AddSection(QStringLiteral("Section3"), SectionKind::PageFooter, 360);
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 345);
    SetDataSource(&DataEnvironment1::instance(), QStringLiteral("AppointmentSheet"));
}

void DataReport1::DataReport_Initialize()
{
    Sections(QStringLiteral("PageHeader")).Controls(QStringLiteral("lblResource")).Caption =
        ReportWindowValues::ResourceText();
    QString day;
    tryStep([&] { day = ClsBusLogic().FullDateName(CDate(frmReport::instance().RptDate), false); });
    Sections(QStringLiteral("PageHeader")).Controls(QStringLiteral("lblDate")).Caption = day;
}
