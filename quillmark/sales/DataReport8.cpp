#include "quillmark/sales/DataReport8.h"

#include "platform/vb/VbError.h"

DataReport8::DataReport8() : InvoiceReport(QStringLiteral("DataReport8"))
{
    AddCustomersDesign({2400, 600, 420, 450, 360}, QStringLiteral("GSPrice"));
}

void DataReport8::DataReport_Initialize()
{
    if (!tryStep([&] {
            SetInvoiceDate(InvoiceDate);
            LoadLetterhead();
        }))
        Fail();
}

void DataReport8::Total(Currency Total)
{
    Create();
    SetTotal(Total);
}
