#pragma once

#include "platform/db/Recordset.h"
#include "platform/vb/Currency.h"

#include <QDate>
#include <QString>

#include <memory>

class Connection;

// What the report window and its reports compute from their rows.
namespace SalesReports {

// The goods and services sold most between two days (both included): the number of sale lines
// (CountOfServiceID) and the title (GSTitle), most lines first. The printout takes one row per
// item (PerItem); the exports one row per item and day on which it sold (PerItemAndDay), the day
// itself not being a column. nullptr when the query fails.
enum class TopGoodsRows { PerItem, PerItemAndDay };
std::unique_ptr<Recordset> TopGoodsServices(Connection &cn, const QDate &from, const QDate &to, TopGoodsRows rows);

// The rows as a list text: the column names, then one line per row with each value's plain text
// (dates and numbers in the regional form, an empty value as nothing), every value followed by a
// TAB and every line ended by CR LF.
QString ExportText(const Recordset &rows);

// "5th March 2005 - 5th June 2005".
QString PeriodLine(const QDate &from, const QDate &to);

// The sum of the Price of the rows from the current one to the last, exact (an empty Price adds
// nothing); the recordset is left at its end.
Currency PriceTotal(Recordset &rows);
// The currency symbol, a blank and the amount with two decimals ("$ 1234.50").
QString TotalCaption(Currency total);
// TotalCaption of the PriceTotal of a command's open rows in DataEnvironment1 (0 when they are
// not open).
QString OpenRowsTotalCaption(const QString &recordset);

} // namespace SalesReports
