#include "quillmark/sales/windows/ReportWindowValues.h"

#include "quillmark/sales/SalesReports.h"
#include "quillmark/sales/windows/frmReport.h"

#include <QComboBox>
#include <QDateEdit>

namespace ReportWindowValues {

QDate From()
{
    return frmReport::instance().DT->date();
}
QDate To()
{
    return frmReport::instance().DT1->date();
}
QString ResourceText()
{
    return frmReport::instance().cmbResource->currentText();
}
QString PeriodLine()
{
    return SalesReports::PeriodLine(From(), To());
}

} // namespace ReportWindowValues
