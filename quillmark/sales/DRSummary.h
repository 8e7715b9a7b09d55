#pragma once

#include "quillmark/sales/ProgramReport.h"

// "Daily Till Reconciliation": the printout of one resource's sales of one day (DESummary's
// Sales1), a line of the sale's full cash, cheque, card and total amounts and its day per sale,
// shared or not, with the resource's name at the top of every page and the reconciliation's
// total at the foot.
class DRSummary : public ProgramReport
{
public:
    DRSummary();

    // Taken from the till reconciliation window when the report is created.
    QString ResourceName;
    QString TotalText;

protected:
    void DataReport_Initialize() override;
};
