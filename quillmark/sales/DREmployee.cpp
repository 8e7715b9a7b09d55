#include "quillmark/sales/DREmployee.h"

#include "quillmark/sales/DEEmployee.h"

DREmployee::DREmployee() : ProgramReport(QStringLiteral("DREmployee"))
{
    const QStringList fields = DEEmployee::EmployeeSalesFields();
    const int rowHeight = 285;
    AddSection(QStringLiteral("Section4"), SectionKind::ReportHeader, 0);
    AddSection(QStringLiteral("Section2"), SectionKind::PageHeader, 0);
    ReportSection &detail =
        AddSection(QStringLiteral("Section1"), SectionKind::Detail, int(fields.size()) * rowHeight + 240);
    for (int i = 0; i < fields.size(); ++i) {
        const int top = 60 + i * rowHeight;
        detail.Add(ReportControl::label(QStringLiteral("Label%1").arg(i + 1), 120, top, 1800, 240,
                                        fields[i] + QLatin1Char(':')));
        detail.Add(ReportControl::textBox(QStringLiteral("txt%1").arg(i + 1), fields[i], 2040, top, 4800, 240));
    }
    detail.Add(ReportControl::line(QStringLiteral("Line1"), 60, int(fields.size()) * rowHeight + 120, 6840));
    AddSection(QStringLiteral("Section3"), SectionKind::PageFooter, 0);
    AddSection(QStringLiteral("Section5"), SectionKind::ReportFooter, 0);
    SetDataSource(&DEEmployee::instance(), QStringLiteral("EmployeeSales"));
}
