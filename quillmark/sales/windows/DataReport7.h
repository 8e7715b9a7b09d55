#pragma once

#include "quillmark/sales/ProgramReport.h"

// The goods and services sold most in a period (rows handed in by the report window).
class DataReport7 : public ProgramReport
{
public:
    DataReport7();

protected:
    void DataReport_Initialize() override;
};
