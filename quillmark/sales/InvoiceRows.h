#pragma once

#include "platform/vb/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class Connection;
class Recordset;

// The rows of the combined invoice of several customers of one sale, and the text the invoice
// exports write. Every call takes an open connection and binds its values.
namespace InvoiceRows {

// Every sale line of the sale on that day (in the order the lines were written) with the price
// recorded on it as GSPrice, the item's GSTitle, GSDescription and GSItems, the day as RealDate
// and the line customer's FirstName and LastName; `customers`, when given, keeps the lines of
// those customers only. Lines whose item or customer has no row are left out. Null when the rows
// cannot be read.
std::unique_ptr<Recordset> Combined(Connection &cn, qint64 sharedAppID, const QDate &day,
                                    const std::optional<QList<qint64>> &customers = std::nullopt);

// The sum of a price column over every row, exactly as currency (an empty price adds nothing).
Currency TotalOf(const Recordset &rows, const QString &field);

} // namespace InvoiceRows
