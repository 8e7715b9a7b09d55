#pragma once

#include "quillmark/sales/InvoiceReport.h"

// The invoice of one customer of a sale, on the rows of InvoiceSelect: a line per sale line with
// its goods or service, description and recorded price, the total in the page footer and the
// customer's name under the date (none for the walk-in customer, customer 1).
class DataReport4 : public InvoiceReport
{
public:
    DataReport4();

    // The day of the sale invoiced (the Dat given to InvoiceSelect).
    QDate InvoiceDate;

    // Puts the customer's name on the invoice; empty for the walk-in customer or without rows.
    void CustName(const QString &CustName);

protected:
    void DataReport_Initialize() override;
};
