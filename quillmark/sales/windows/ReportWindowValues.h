#pragma once

#include <QDate>
#include <QString>

// What the reports read of the report window when they are created: its pickers, the text of its
// resource box and RptDate.
namespace ReportWindowValues {

QDate From();
QDate To();
QString ResourceText();
// The period line of the pickers: "5th March 2005 - 5th June 2005".
QString PeriodLine();

} // namespace ReportWindowValues
