#pragma once

#include "quillmark/sales/ProgramReport.h"

// The employee sales report: every row of DEEmployee's EmployeeSales, its fields one under
// another, each with its name as label.
class DREmployee : public ProgramReport
{
public:
    DREmployee();
};
