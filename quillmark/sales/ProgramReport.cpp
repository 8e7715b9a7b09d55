#include "quillmark/sales/ProgramReport.h"

#include "platform/files/ProgramFolder.h"
#include "platform/report/ReportTempFiles.h"

ProgramReport::ProgramReport(QString name) : DataReport(std::move(name)) {}

ReportControl ProgramReport::Heading(QString name, int left, int top, int width, int height, QString caption)
{
    ReportControl c = ReportControl::label(std::move(name), left, top, width, height, std::move(caption));
    c.HasFont = true;
    c.Font.Size = 20.25;
    c.Font.Bold = true;
    c.ForeColor = 0x00FFFFFF;
    c.BackColor = 0x00C0C0C0;
    c.BackStyleOpaque = true;
    return c;
}

void ProgramReport::DataReport_Terminate()
{
    ReportTempFiles::DeleteAll(ProgramFolder());
}
