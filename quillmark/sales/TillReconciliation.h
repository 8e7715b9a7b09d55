#pragma once

#include "platform/vb/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// One resource's sales of one day as the till reconciliation lists them: the payment row of each
// sale (tblSales) on which the resource worked, with the resource's own sale lines beside it.
// Every call takes an open connection and binds its values.
namespace TillReconciliation {

// A sale line of the resource, with its customer's names and the goods title. Lines whose
// customer or item has no row are left out.
struct Line
{
    QString FirstName;
    QString LastName;
    QString GSTitle;
    QVariant Price; // null when the line has no price
    int ID1 = 0;    // tblAppSales.ResourceID
    qint64 ID2 = 0; // tblAppSales.SharedAppID
};

// A sale's payment row; the amounts are null where the row holds none.
struct Sale
{
    qint64 SharedAppID = 0;
    int ResourceID = 0;
    QVariant Cash;
    QVariant Cheque;
    QVariant Card;
    QVariant Total;
    bool CustPaid = false;
    QDate RealDate;
    QList<Line> Lines;
};

// The sales of that day linked to the resource (tblAppResources), in the order of their
// SharedAppID, each with the resource's lines in the order they were written. Two queries for
// the whole day; nullopt when either cannot be read.
std::optional<QList<Sale>> SalesOf(Connection &cn, int resourceID, const QDate &day);

// The sum of the resource's line prices per sale of that day, added exactly as currency; a sale
// without a priced line of the resource has no entry (SUM gives Null). Nullopt when the lines
// cannot be read.
std::optional<QHash<qint64, Currency>> ResourceLineSums(Connection &cn, int resourceID, const QDate &day);

} // namespace TillReconciliation
