#pragma once

#include "quillmark/sales/ProgramDataEnvironment.h"

// The data environment of the till reconciliation: two shaped commands, each the sales of one
// resource on one day (the tblSales payment rows of the sales linked to the resource) with the
// resource's own sale lines as their children, related on the sale and the resource. Both child
// commands take the parent's resource and day, and read only that resource's lines of that day's
// sales.
//   TillRecon (resource id long, day date)  SharedAppID, ResourceID, Cash, Cheque, Card, Total,
//       CustPaid, RealDate; child Command1: FirstName, LastName, GSTitle, Price, ID1 (resource),
//       ID2 (sale). The window's grid.
//   Sales1 (resource id long, day date)     SharedAppID, Cash, Cheque, Card, Total, CustPaid,
//       RealDate, ResourceID; child Items1: SharedAppID, ResourceID, FirstName, LastName, GSTitle,
//       Price. The report DRSummary.
class DESummary : public ProgramDataEnvironment
{
public:
    DESummary();

    // The program-wide environment, made on first use.
    static DESummary &instance();
};
