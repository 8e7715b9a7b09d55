#include "appointments/windows/NoteFixture.h"
#include "support/QtPrinters.h"

#include "quillmark/app.h"
#include "SalesFixture.h"
#include "quillmark/sales/windows/frmCustSelect.h"

#include <QDateEdit>

namespace {

// A stored appointment of 7 January 2026 with customers 3 and 2 (listed as Cara Lee, Dan Wu): Dan's
// cut at 15 and Cara's colour at 30.
class EditorInvoiceTest : public NoteTest
{
protected:
    void SetUp() override
    {
        NoteTest::SetUp();
        add()
            .appointment({.id = 7,
                          .day = QDate(2026, 1, 7),
                          .start = "09:00:00",
                          .finish = "10:30:00",
                          .resources = {2},
                          .customers = {3, 2},
                          .stamped = false})
            .saleLine({.appointment = 7, .resource = 2, .customer = 3, .service = 2, .price = 15})
            .saleLine({.appointment = 7, .resource = 2, .customer = 2, .service = 3, .price = 30});
        exec("INSERT INTO tblAppType (SharedAppID, Type) VALUES (7, 1)");
        RegisterScheduleWindows();
    }
    void TearDown() override
    {
        FakeNoteWindow(QStringLiteral("DataReport4"), {});
        FakeNoteWindow(QStringLiteral("frmCustSelect"), {});
        NoteTest::TearDown();
    }
    QStringList Placed(int invoice, const QString &control) const
    {
        QStringList texts;
        for (const PlacedItem &item : m_shown.at(invoice)->Layout().pages.first().itemsOf(control))
            texts << item.text;
        return texts;
    }
    // The stored entry, opened as the schedule opens it on its day.
    frmNote &openOnItsDay()
    {
        frmNote &w = openStored(7);
        w.cmbSingleDate->setDate(QDate(2026, 1, 7));
        return w;
    }
    QList<std::shared_ptr<DataReport>> m_shown;
};

TEST_F(EditorInvoiceTest, AnAppointmentWithTwoCustomersOpensTheWizardOnItsSale)
{
    frmNote &w = openOnItsDay();
    MsgBoxScript script;
    CaptureReports(script, m_shown);
    script.onModal("frmCustSelect", [](Form &form) {
        auto &wizard = static_cast<frmCustSelect &>(form);
        EXPECT_EQ(wizard.CustomerIDs(), QList<qint64>({2, 3}));
        wizard.lstCust->setCurrentRow(0);
        wizard.cmdOK->click();
        wizard.Hide();
    });
    w.cmdInvoice_Click();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(Placed(0, "lblCust"), QStringList({"Cara Lee"}));
    EXPECT_EQ(Placed(0, "txtGSTitle"), QStringList({"Colour"}));
    EXPECT_EQ(Placed(0, "LabelDate"), QStringList({"Wednesday, 7th January 2026"}));
}

TEST_F(EditorInvoiceTest, ACustomerSalePrintsTheSelectedCustomersInvoiceItself)
{
    frmNote &w = openOnItsDay();
    w.OptType(1)->setChecked(true);
    w.lstCust->setCurrentRow(0);
    w.lstCust->item(0)->setSelected(true);
    MsgBoxScript script;
    CaptureReports(script, m_shown);
    w.cmdInvoice_Click();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0]->Name(), "DataReport4");
    EXPECT_EQ(Placed(0, "lblCust"), QStringList({w.lstCust->item(0)->text()}));
    EXPECT_EQ(Placed(0, "lblTotal"), QStringList({CurrencySymbol() + " 30"}));
}

} // namespace
