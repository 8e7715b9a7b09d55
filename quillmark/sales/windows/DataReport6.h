#pragma once

#include "quillmark/sales/ProgramReport.h"

// The sales of one resource in a period with their total (rows: SalesInd of DataEnvironment1).
class DataReport6 : public ProgramReport
{
public:
    DataReport6();

protected:
    void DataReport_Initialize() override;
};
