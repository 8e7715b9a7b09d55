#pragma once

#include "support/FixtureRows.h"
#include "support/ProgramFolderTest.h"
#include "support/QtPrinters.h"
#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/reportview/ReportPreview.h"
#include "quillmark/core/ModVariables.h"

#include <QProcess>

#include <memory>

// Every report previewed modally while the script lives goes to `shown` (a copy of the report as
// it was shown), and its preview closes.
inline void CaptureReports(MsgBoxScript &script, QList<std::shared_ptr<DataReport>> &shown)
{
    script.onModal(QStringLiteral("ReportPreview"), [&shown](Form &form) {
        auto &preview = static_cast<ReportPreview &>(form);
        shown << std::make_shared<DataReport>(preview.report());
        preview.Unload();
    });
}

// A database of customers 1 (the walk-in customer), 5 and 7, goods items 1 "Cut" and 2 "Colour"
// and no sales, with helpers that add sales and their lines.
class SalesFixture : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetProgramVariables();
        gstrConnString = TemplateDatabase::Create();
        gstrDBPath = TemplateDatabase::PathOf();
        ASSERT_TRUE(m_db.Open(gstrConnString));
        exec("DELETE FROM tblCustomers");
        exec("INSERT INTO tblCustomers (ID, FirstName, LastName) VALUES (1, 'Walk', 'In'), (5, 'Ann', 'Lee'), "
             "(7, 'Bo', 'Ray')");
        exec("DELETE FROM tblGS");
        exec("INSERT INTO tblGS (ID, GSTitle, GSDescription, GSPrice) VALUES (1, 'Cut', 'Wash and cut', 10), "
             "(2, 'Colour', 'Full colour', 20)");
        exec("DELETE FROM tblSales");
        exec("DELETE FROM tblAppSales");
    }
    void TearDown() override
    {
        m_db.Close();
        ResetProgramVariables();
        ProgramFolderTest::TearDown();
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    // A sale of that day on which the resources worked, with its payment row.
    void AddSale(int id, const QString &day, QList<int> resources, double cash, double cheque, double card,
                 double total, bool paid)
    {
        FixtureRows(m_db)
            .appointment({.id = id, .day = QDate::fromString(day, Qt::ISODate), .type = 2, .resources = resources})
            .payment(
                {.appointment = id, .cash = cash, .cheque = cheque, .card = card, .total = total, .custPaid = paid});
    }
    void AddLine(int sale, int resource, int item, double price, int customer = 5)
    {
        FixtureRows(m_db).saleLine(
            {.appointment = sale, .resource = resource, .customer = customer, .service = item, .price = price});
    }
    // The text of a PDF file as pdftotext reads it.
    static QString PdfText(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!p.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    Connection m_db;
};
