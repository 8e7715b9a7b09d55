#include "SalesWindowsFixture.h"

#include "quillmark/sales/windows/frmSales.h"
#include "quillmark/components/ScheduleLinks.h"

#include "platform/grid/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>

namespace {

class frmSalesTest : public SalesWindowsTest
{
protected:
    void SetUp() override
    {
        SalesWindowsTest::SetUp();
        addResource(2, "Old Bo", 2, false);
        exec("INSERT INTO tblCustomers (ID, Title, FirstName, LastName) VALUES (42, 3, 'Ann', 'Lee'), "
             "(43, NULL, 'Cy', 'Untitled')");
        addItem(5, "Wax");
        // The range opened on a Wednesday, 7 January 2026: 8 December 2025 up to 9 January.
        addSale(100, "2026-01-08", 1, "11:00:00", 0);
        addLine(100, 1, 42, 5, 20);
        addSale(101, "2025-12-08", 2, "10:00:00", 1);
        addLine(101, 2, 43, 5, 30);
        addLine(101, 2, 42, 1, 5);
        addSale(102, "2026-01-09", 1, "10:00:00", 0);
        addLine(102, 1, 42, 5, 1);
        addSale(103, "2025-12-07", 1, "10:00:00", 0);
        addLine(103, 1, 42, 5, 2);
        addSale(104, "2026-01-07", 3, "09:00:00", -1);
        addLine(104, 1, 1, 5, 40);
        addLine(104, 2, 1, 1, 50);
    }
    frmSales &open()
    {
        frmSales &w = frmSales::instance();
        w.Load();
        return w;
    }
    // Per listed line: its SharedAppID, a "*" when its Price cell is red.
    static QStringList listed(FlexGrid &grid)
    {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r) {
            grid.setRow(r);
            grid.setCol(6);
            out << grid.TextMatrix(r, 0) + (grid.CellBackColor() == 0x000000FFu ? "*" : "");
        }
        return out;
    }
    static void choose(frmSales &w, int entry)
    {
        w.cmbRes->setCurrentIndex(entry);
        emit w.cmbRes->activated(entry);
    }
};

} // namespace

TEST_F(frmSalesTest, ListsTheRangeFromIncludedToExcludedNewestFirstWithUnpaidSalesRed)
{
    frmSales &w = open();
    EXPECT_EQ(w.DT(0)->date(), QDate(2025, 12, 8));
    EXPECT_EQ(w.DT(1)->date(), QDate(2026, 1, 9));
    EXPECT_EQ(w.cmbRes->count(), 3);
    EXPECT_EQ(w.cmbRes->itemText(2), "Old Bo") << "inactive resources are offered";
    EXPECT_EQ(listed(*w.Grid), QStringList({"100*", "104", "104", "101", "101"}))
        << "red only for a sale not paid; a sale without a payment row is not marked";
    EXPECT_EQ(w.Grid->Cols(), 19);
    const QStringList headers = {"SharedAppID", "ResourceID", "CustomerID", "Name",     "Type",  "Good/Service",
                                 "Price",       "Date",       "In Time",    "Out Time", "Title", "FirstName"};
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(w.Grid->TextMatrix(0, c), headers.at(c)) << c;
    for (int c : {0, 1, 2})
        EXPECT_EQ(w.Grid->ColWidth(c), 0) << c;
    // The untitled customer is listed with an empty title.
    EXPECT_EQ(w.Grid->TextMatrix(4, 11) + w.Grid->TextMatrix(4, 10), "Cy");
    EXPECT_EQ(w.Grid->TextMatrix(1, 4), "Appointment");

    // Later dates bring in the line dated on the old To.
    w.DT(1)->setDate(QDate(2026, 1, 10));
    EXPECT_EQ(listed(*w.Grid).first(), "102*");
    EXPECT_EQ(w.Grid->ColWidth(4), 1250) << "every refresh sets the fixed widths";
    EXPECT_EQ(w.Grid->ColWidth(10), 500);
    w.DT(0)->setDate(QDate(2025, 12, 7));
    EXPECT_EQ(listed(*w.Grid).last(), "103*");
}

TEST_F(frmSalesTest, AResourceListsOnlyItsOwnLinesAndTheBlankEntryAll)
{
    frmSales &w = open();
    choose(w, 2); // Old Bo, inactive
    EXPECT_EQ(listed(*w.Grid), QStringList({"104", "101", "101"}));
    choose(w, 1);
    EXPECT_EQ(listed(*w.Grid), QStringList({"100*", "104"}));
    choose(w, 0);
    EXPECT_EQ(listed(*w.Grid).size(), 5);
}

TEST_F(frmSalesTest, ADoubleClickHandsTheSaleToTheEditorAndListsAgain)
{
    ScheduleLink link;
    Form *opened = OpenScheduleWindow("frmSales", link);
    ASSERT_NE(opened, nullptr);
    auto &w = static_cast<frmSales &>(*opened);
    choose(w, 0);
    QList<ScheduleLink> handed;
    SetScheduleWindow(QStringLiteral("frmSalesEdit"), [&](const ScheduleLink &sale) -> Form * {
        handed << sale;
        exec("UPDATE tblSales SET CustPaid = 1 WHERE SharedAppID = 100");
        return nullptr;
    });
    w.Grid->setRow(0);
    w.Grid_DblClick();
    EXPECT_TRUE(handed.isEmpty()) << "the header row opens nothing";

    w.Grid->setRow(1);
    w.Grid_DblClick();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].sharedAppID, 100);
    EXPECT_EQ(handed[0].customerIDs, QList<int>({42}));
    EXPECT_EQ(handed[0].resourceIDs, QList<int>({1, 2}));
    EXPECT_FALSE(handed[0].walkInSale);
    EXPECT_EQ(handed[0].date, w.Grid->TextMatrix(1, 7));
    EXPECT_EQ(listed(*w.Grid).first(), "100") << "listed again, now paid";
    EXPECT_EQ(w.cmbRes->currentIndex(), 0);

    for (int row : {4, 5}) {
        w.Grid->setRow(row);
        w.Grid_DblClick();
        EXPECT_EQ(handed.last().sharedAppID, 101) << "either line of a sale opens it";
        EXPECT_EQ(handed.last().customerIDs, QList<int>({43, 42}));
        EXPECT_TRUE(handed.last().walkInSale);
    }
}
