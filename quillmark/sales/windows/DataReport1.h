#pragma once

#include "quillmark/sales/ProgramReport.h"

// The daily appointment sheet of one resource (rows: AppointmentSheet of DataEnvironment1).
class DataReport1 : public ProgramReport
{
public:
    DataReport1();

protected:
    void DataReport_Initialize() override;
};
