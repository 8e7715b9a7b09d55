#pragma once

#include "quillmark/sales/ProgramReport.h"

// All sales of a period with their total (rows: Sales of DataEnvironment1).
class DataReport3 : public ProgramReport
{
public:
    DataReport3();

protected:
    void DataReport_Initialize() override;
};
