#pragma once

#include "platform/report/DataReport.h"

// A data report of the program: Arial 8.25 point, one-inch margins, and, when its preview
// closes, the clean-up of the report engine's temporary files in the program folder.
class ProgramReport : public DataReport
{
public:
    explicit ProgramReport(QString name);

    // The report's title label: Arial 20.25 point bold, white on an opaque silver band.
    static ReportControl Heading(QString name, int left, int top, int width, int height, QString caption);

protected:
    void DataReport_Terminate() override;
};
