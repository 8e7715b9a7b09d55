#pragma once

#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>

#include <memory>

class QWidget;
class Recordset;

// The invoices under the company letterhead, shown modally in the report preview over `owner`.

// The rows of InvoiceSelect (DataEnvironment1) for one customer's lines of a sale on its day,
// run afresh: Price, GSTitle, GSDescription, CustomerID, RealDate, TimeStamp. Null when they
// cannot be read.
std::shared_ptr<Recordset> InvoiceSelectRows(qint64 appID, qint64 custID, const QDate &day);

// DataReport4: one customer's invoice of a sale (the walk-in customer's carries no name).
void ShowCustomerInvoice(QWidget *owner, qint64 appID, qint64 custID, const QDate &day, const QString &custName);

// DataReport8: the combined invoice on rows of the invoice wizard, with their total.
void ShowCombinedInvoice(QWidget *owner, std::shared_ptr<Recordset> rows, Currency total, const QDate &day);
