#include "quillmark/sales/windows/InvoiceReports.h"

#include "platform/reportview/ReportPreview.h"
#include "quillmark/sales/DataEnvironment1.h"
#include "quillmark/sales/DataReport4.h"
#include "quillmark/sales/DataReport8.h"

namespace {

// Shows a created invoice modally over its owner, unless its initialisation failed.
void ShowInvoice(const std::shared_ptr<InvoiceReport> &report, QWidget *owner)
{
    if (!report->IsShowable()) {
        report->Terminate();
        return;
    }
    ReportPreview::Show(report, true, owner);
}

} // namespace

std::shared_ptr<Recordset> InvoiceSelectRows(qint64 appID, qint64 custID, const QDate &day)
{
    DataEnvironment1 &env = DataEnvironment1::instance();
    env.Unload();
    if (!env.Run(QStringLiteral("InvoiceSelect"), {appID, custID, day}))
        return nullptr;
    std::shared_ptr<Recordset> rows = env.SharedRecordset(QStringLiteral("InvoiceSelect"));
    env.Unload();
    return rows;
}

void ShowCustomerInvoice(QWidget *owner, qint64 appID, qint64 custID, const QDate &day, const QString &custName)
{
    DataEnvironment1 &env = DataEnvironment1::instance();
    env.Unload();
    env.Run(QStringLiteral("InvoiceSelect"), {appID, custID, day});
    auto report = std::make_shared<DataReport4>();
    report->SetDataSource(&env, QStringLiteral("InvoiceSelect"));
    report->InvoiceDate = day;
    report->CustName(custName);
    ShowInvoice(report, owner);
}

void ShowCombinedInvoice(QWidget *owner, std::shared_ptr<Recordset> rows, Currency total, const QDate &day)
{
    auto report = std::make_shared<DataReport8>();
    report->SetRows(std::move(rows));
    report->InvoiceDate = day;
    report->Total(total);
    ShowInvoice(report, owner);
}
