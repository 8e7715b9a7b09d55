#pragma once

#include "quillmark/sales/ProgramReport.h"

// The top customers of a period (rows: TopCustomers of DataEnvironment1).
class DataReport2 : public ProgramReport
{
public:
    DataReport2();

protected:
    void DataReport_Initialize() override;
};
