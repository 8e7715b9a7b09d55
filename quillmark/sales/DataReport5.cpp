#include "quillmark/sales/DataReport5.h"

#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "quillmark/sales/SalesReports.h"

DataReport5::DataReport5() : InvoiceReport(QStringLiteral("DataReport5"))
{
    ReportWidth = 7872;
    AddCustomersDesign({2355, 570, 420, 435, 360}, QStringLiteral("Price"));
}

void DataReport5::DataReport_Initialize()
{
    // A failure, an unloadable picture among them, closes the report without a message.
    if (!tryStep([&] {
            Recordset *rows = DataSource() ? DataSource()->OpenRecordset(DataMember()) : nullptr;
            SetTotal(rows ? SalesReports::PriceTotal(*rows) : Currency());
            SetInvoiceDate(Date().date());
            LoadLetterhead();
        }))
        Fail();
}
