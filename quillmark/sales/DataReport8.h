#pragma once

#include "quillmark/sales/InvoiceReport.h"

// The combined invoice of several customers of a sale, on the rows the invoice wizard selects and
// hands it (SetRows): a line per sale line with the customer's names, the goods or service and
// its price, and the total the wizard hands it.
class DataReport8 : public InvoiceReport
{
public:
    DataReport8();

    // The day of the sale invoiced.
    QDate InvoiceDate;

    // Puts the total on the invoice.
    void Total(Currency Total);

protected:
    void DataReport_Initialize() override;
};
