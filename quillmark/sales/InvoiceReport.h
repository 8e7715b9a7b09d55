#pragma once

#include "platform/vb/Currency.h"
#include "quillmark/sales/ProgramReport.h"

#include <QDate>
#include <QString>

// What the three invoice designs share: the heading " Invoice" on its silver band, the letterhead
// of Co.txt (its text in lblHead, or its picture in Image1) and the invoice date in LabelDate, all
// in the report header SectTop; the total in the page footer's lblTotal. A design whose
// initialisation failed is not shown.
class InvoiceReport : public ProgramReport
{
public:
    using ProgramReport::ProgramReport;

    // False when the initialisation failed: the invoice is then not shown.
    bool IsShowable() const { return !m_failed; }
    // The letterhead picture's path when it is a picture letterhead ("" otherwise).
    QString PicturePath() const { return m_picturePath; }

protected:
    // Adds SectTop with the heading, the letterhead label and picture and the date label.
    void AddReportHeader(int height, int left, int top, int letterLeft, int imageLeft);
    // The design of the invoices of several customers: a line per row with the customer's names,
    // the goods or service and its price (bound to `priceField`), with these section heights.
    void AddCustomersDesign(const int (&heights)[5], const QString &priceField);
    // LabelDate: the date spelled out with its weekday.
    void SetInvoiceDate(const QDate &day);
    // The letterhead from Co.txt in the program folder; nothing without the file. Raises VbError
    // when the file cannot be read or the picture it names cannot be loaded.
    void LoadLetterhead();
    // lblTotal: the currency symbol, a blank and the amount in its shortest form.
    void SetTotal(Currency total);
    void Fail() { m_failed = true; }

private:
    bool m_failed = false;
    QString m_picturePath;
};
