#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The lists the export window hands to the list exporters, and the last exported invoice number
// it keeps per accounting package.
namespace ListExport {

// The entries of the list box, in order: "Customers", "Goods & Services", "Resources", "Sales",
// "SMSs".
QStringList Entries();
// The table or saved query of entries 0 to 3; an empty text for any other index.
QString SourceOf(int index);
// Every row of the source, each row without its first column: the column names each followed by
// TAB, then one line per row with the values as text (an empty text for Null) each followed by
// TAB; every line, the last included, ends with CR LF. An empty text when the source cannot be
// read.
QString ExchangeText(Connection &cn, const QString &source);

// The accounting packages: "MYOB", "QuickBooks".
QStringList Packages();
// The tblSettings row of a package's last exported invoice number: 17 for MYOB, 21 for
// QuickBooks (row 18 holds "No Helpful Message Prompts"); 0 for any other index.
int InvoiceSettingID(int package);
// The largest appointment number plus 1; 1 when there is no appointment.
int HighestInvoice(Connection &cn);
// The stored last exported invoice number of a package as a whole number; 0 when none is stored
// or it is not a whole number.
int LastExportedInvoice(Connection &cn, int package);
// Stores the number as the package's last exported invoice, adding its row when it is missing.
bool StoreLastExportedInvoice(Connection &cn, int package, const QString &number);

} // namespace ListExport
