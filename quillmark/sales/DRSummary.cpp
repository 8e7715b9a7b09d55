#include "quillmark/sales/DRSummary.h"

DRSummary::DRSummary() : ProgramReport(QStringLiteral("DRSummary"))
{
    Caption = QStringLiteral("Daily Till Reconciliation");
    ReportWidth = 8775;
    AddSection(QStringLiteral("Section4"), SectionKind::ReportHeader, 1380)
        .Add(Heading(QStringLiteral("lblHeader"), 210, 315, 6240, 675, QStringLiteral(" Daily Till Reconciliation")));

    ReportSection &top = AddSection(QStringLiteral("SectTop"), SectionKind::PageHeader, 750);
    top.Add(ReportControl::label(QStringLiteral("lblResource"), 540, 75, 2430, 240));
    const struct
    {
        const char *caption;
        int left;
    } titles[] = {{"Cash:", 570}, {"Cheque:", 2265}, {"Card:", 3975}, {"Total:", 5670}, {"DateStamp:", 7290}};
    for (int i = 0; i < 5; ++i)
        top.Add(ReportControl::label(QStringLiteral("Label%1").arg(i + 3), titles[i].left, 435, 1290, 240,
                                     QString::fromLatin1(titles[i].caption)));

    ReportSection &sale = AddSection(QStringLiteral("Section6"), SectionKind::GroupHeader, 360);
    const char *amounts[] = {"Cash", "Cheque", "Card", "Total"};
    const int lefts[] = {567, 2268, 3969, 5669};
    for (int i = 0; i < 4; ++i)
        sale.Add(ReportControl::textBox(QStringLiteral("txt") + QString::fromLatin1(amounts[i]),
                                        QString::fromLatin1(amounts[i]), lefts[i], 0, 1440, 240));
    sale.Add(ReportControl::textBox(QStringLiteral("txtRealDate"), QStringLiteral("RealDate"), 7290, 15, 1440, 240));
    sale.Add(ReportControl::line(QStringLiteral("Line1"), 60, 225, 8505));
    // The lines of a sale are not printed.
    AddSection(QStringLiteral("Section1"), SectionKind::Detail, 0);
    AddSection(QStringLiteral("SectFoot1"), SectionKind::GroupFooter, 90);

    ReportSection &foot = AddSection(QStringLiteral("SectFoot"), SectionKind::PageFooter, 495);
    // The note needs two lines at the report's font: its box is tall enough for both.
    foot.Add(ReportControl::label(
        QStringLiteral("Label2"), 180, 165, 5835, 390,
        QStringLiteral("Please note: shared appointment sales are combined in the Totals shown above. ")));
    foot.Add(ReportControl::label(QStringLiteral("Label1"), 6105, 165, 1125, 315, QStringLiteral("Individual Total")));
    foot.Add(ReportControl::label(QStringLiteral("lblTotal"), 7230, 165, 1470, 300));
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 360);
}

void DRSummary::DataReport_Initialize()
{
    Sections(QStringLiteral("SectTop")).Controls(QStringLiteral("lblResource")).Caption = ResourceName;
    Sections(QStringLiteral("SectFoot")).Controls(QStringLiteral("lblTotal")).Caption = TotalText;
}
