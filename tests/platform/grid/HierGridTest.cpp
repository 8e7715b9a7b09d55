#include "platform/grid/HierGrid.h"

#include <gtest/gtest.h>

namespace {

// Two sales: the first with two lines, the second with none.
void BindSales(HierGrid &grid)
{
    grid.Bind({"SaleID", "Total"}, {"Item", "Price"},
              {{{"1", "30"}, {{"Cut", "10"}, {"Colour", "20"}}}, {{"2", "5"}, {}}});
}

TEST(HierGridTest, CollapsedEachParentTakesOneRowAndExpandedItsChildrenStandBesideIt)
{
    HierGrid grid;
    BindSales(grid);
    EXPECT_EQ(grid.Bands(), 2);
    EXPECT_EQ(grid.ColsBand(0), 3);
    EXPECT_EQ(grid.ColsBand(1), 2);
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.TextMatrix(0, 1), "SaleID");
    EXPECT_EQ(grid.TextMatrix(0, 4), "Price");

    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 1), "2");
    EXPECT_EQ(grid.TextMatrix(1, 3), ""); // the children are folded away

    grid.ExpandAll();
    ASSERT_EQ(grid.Rows(), 4);
    const char *expected[4][5] = {{"", "SaleID", "Total", "Item", "Price"},
                                  {"", "1", "30", "Cut", "10"},
                                  {"", "", "", "Colour", "20"}, // the parent's cells span its children
                                  {"", "2", "5", "", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(grid.TextMatrix(r, c), QString::fromLatin1(expected[r][c])) << r << "," << c;
    EXPECT_EQ(grid.RowOfRecord(1), 3);
    EXPECT_EQ(grid.RecordOfRow(2), 0);
    EXPECT_FALSE(grid.setTextMatrix(2, 1, "x")); // no cell of its own there
    EXPECT_EQ(grid.topLevelItem(1)->text(3), "Colour");
}

TEST(HierGridTest, TextsAndColoursStayWithTheirRecordThroughExpanding)
{
    HierGrid grid;
    BindSales(grid);
    ASSERT_TRUE(grid.setTextMatrix(2, 1, "Shared"));
    ASSERT_TRUE(grid.setCellBackColor(2, 1, 0x0000FFFF));
    EXPECT_FALSE(grid.setCellBackColor(1, 3, 0xFF)); // a folded child has no cell
    grid.ExpandAll();
    EXPECT_EQ(grid.TextMatrix(3, 1), "Shared");
    EXPECT_EQ(grid.CellBackColor(3, 1), 0x0000FFFFu);
    EXPECT_EQ(grid.topLevelItem(2)->background(1).color(), QColor(255, 255, 0));
    EXPECT_FALSE(grid.CellBackColor(1, 1).has_value());

    // The row header of a parent with children opens and closes it.
    emit grid.itemClicked(grid.topLevelItem(0), 0);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_FALSE(grid.IsExpanded(0));
}

} // namespace
