#pragma once

#include "platform/vb/Currency.h"

#include <QDate>
#include <QHash>

#include <optional>

class Connection;

// What the till reconciliation computes of one resource's sales of one day. Every call takes an
// open connection and binds its values.
namespace TillReconciliation {

// The sum of the resource's line prices per sale of that day, added exactly as currency, in one
// query for the day; a sale without a priced line of the resource has no entry (SUM gives Null).
// Nullopt when the lines cannot be read.
std::optional<QHash<qint64, Currency>> ResourceLineSums(Connection &cn, int resourceID, const QDate &day);

} // namespace TillReconciliation
