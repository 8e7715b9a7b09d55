#pragma once

#include "quillmark/sales/InvoiceReport.h"

// A walk-in invoice on the rows of InvoiceWalkIn: a line per sale line and customer of the sale
// with the recorded price, its total and the current date. Nothing in the program shows it.
class DataReport5 : public InvoiceReport
{
public:
    DataReport5();

protected:
    void DataReport_Initialize() override;
};
