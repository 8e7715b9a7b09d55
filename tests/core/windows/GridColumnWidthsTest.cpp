#include "support/ProgramFolderTest.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/HierGrid.h"
#include "quillmark/core/windows/GridColumnWidths.h"

namespace {

class GridColumnWidthsTest : public ProgramFolderTest
{
protected:
    // A grid of `cols` columns, each `designed` twips wide.
    static void Design(FlexGrid &grid, int cols, int designed = 500)
    {
        grid.setCols(cols);
        for (int i = 0; i < cols; ++i)
            grid.setColWidth(i, designed);
    }
    static QList<int> Widths(const FlexGrid &grid)
    {
        QList<int> widths;
        for (int i = 0; i < grid.Cols(); ++i)
            widths.append(grid.ColWidth(i));
        return widths;
    }
};

} // namespace

TEST_F(GridColumnWidthsTest, MissingFileIsCreatedAndFirst51ColumnsGetTheDefault)
{
    FlexGrid grid;
    Design(grid, 53);
    LoadGridColWidths(grid, "Customers");
    EXPECT_EQ(readProgramFile("GridCols.txt"), QByteArray("\r\n"));
    EXPECT_EQ(grid.ColWidth(0), 960);
    EXPECT_EQ(grid.ColWidth(50), 960);
    EXPECT_EQ(grid.ColWidth(51), 500);
    EXPECT_EQ(grid.ColWidth(52), 500);
}

TEST_F(GridColumnWidthsTest, LoadTakesTheLinesOfItsGridOnly)
{
    writeProgramFile("GridCols.txt", "SalesEdit,11\r\nsales,100\r\n\r\nSALES,0\r\nSales,x\r\nSales,400\r\n"
                                     "Single,777\r\nSalesEdit,22\r\n");
    struct Case
    {
        const char *name;
        int cols;
        QList<int> expected;
    } cases[] = {
        // names without regard to case; a width of 0 is restored; a word keeps that column
        {"Sales", 5, {100, 0, 500, 400, 500}},
        // more stored widths than columns: the rest are ignored
        {"Sales", 2, {100, 0}},
        // a name that contains another stays apart
        {"SalesEdit", 3, {11, 22, 500}},
        // exactly one stored width counts as none
        {"Single", 2, {960, 960}},
        {"Nothing", 1, {960}},
    };
    for (const Case &c : cases) {
        FlexGrid grid;
        Design(grid, c.cols);
        LoadGridColWidths(grid, c.name);
        EXPECT_EQ(Widths(grid), c.expected) << c.name << " " << c.cols;
    }
}

TEST_F(GridColumnWidthsTest, SaveMovesTheGridToTheEndAndDropsOldGaps)
{
    writeProgramFile("GridCols.txt", "Sales,1\r\nSales,2\r\n\r\nSalesEdit,3\r\nSalesEdit,4\r\nGS,5\r\nGS,6\r\n");
    FlexGrid grid;
    Design(grid, 3, 700);
    grid.setColWidth(0, 0);
    SaveGridColWidths(grid, "sales");
    EXPECT_EQ(readProgramFile("GridCols.txt"),
              QByteArray("\r\n\r\nSalesEdit,3\r\nSalesEdit,4\r\nGS,5\r\nGS,6\r\nsales,0\r\nsales,700\r\nsales,700\r\n"));

    FlexGrid gs;
    Design(gs, 2, 90);
    SaveGridColWidths(gs, "GS");
    EXPECT_EQ(readProgramFile("GridCols.txt"),
              QByteArray("SalesEdit,3\r\nSalesEdit,4\r\n\r\n\r\nsales,0\r\nsales,700\r\nsales,700\r\nGS,90\r\nGS,90\r\n"));

    FlexGrid back;
    Design(back, 3);
    LoadGridColWidths(back, "Sales");
    EXPECT_EQ(Widths(back), QList<int>({0, 700, 700}));
}

TEST_F(GridColumnWidthsTest, HierarchicalGridSavesAndLoads)
{
    HierGrid grid;
    grid.setCols(3);
    grid.setColWidth(0, 1200);
    grid.setColWidth(1, 300);
    grid.setColWidth(2, 45);
    SaveGridColWidths(grid, "SMSTracking");

    HierGrid again;
    again.setCols(3);
    LoadGridColWidths(again, "SMSTracking");
    EXPECT_EQ(again.ColWidth(0), 1200);
    EXPECT_EQ(again.ColWidth(1), 300);
    EXPECT_EQ(again.ColWidth(2), 45);
}
