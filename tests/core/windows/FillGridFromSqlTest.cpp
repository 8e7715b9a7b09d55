#include "quillmark/core/ModVariables.h"

#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"

#include <gtest/gtest.h>

class FillGridTest : public ProgramFolderTest
{
};

TEST_F(FillGridTest, HeaderOfFieldNamesAndOneRowPerRecord)
{
    QStringList cols;
    for (int i = 0; i < 15; ++i)
        cols << QStringLiteral("F%1 TEXT").arg(i);
    const TempDatabase db = TempDatabase::Create("CREATE TABLE t (" + cols.join(",") + ");");
    ASSERT_TRUE(db.isValid()) << db.error().toStdString();
    gstrConnString = db.connectionString();

    FlexGrid grid;
    FillGridFromSql("SELECT * FROM t WHERE F0 = ?", {"nobody"}, &grid, 14);
    EXPECT_EQ(grid.Cols(), 15);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "F0");
    EXPECT_EQ(grid.TextMatrix(0, 14), "F14");

    Connection cn;
    ASSERT_TRUE(cn.Open(gstrConnString));
    ASSERT_TRUE(cn.Execute("INSERT INTO t (F0, F1, F2) VALUES (?, ?, NULL)", {"1", "O'Brien"}));
    ASSERT_TRUE(cn.Execute("INSERT INTO t (F0, F1) VALUES (?, ?)", {"2", "Smith"}));
    cn.Close();
    FlexGrid two;
    FillGridFromSql("SELECT F0, F1, F2 FROM t WHERE F1 LIKE ? ORDER BY F0", {"%"}, &two, 2);
    ASSERT_EQ(two.Rows(), 3);
    EXPECT_EQ(two.Cols(), 3);
    EXPECT_EQ(two.TextMatrix(1, 1), "O'Brien");
    EXPECT_EQ(two.TextMatrix(1, 2), "");
    EXPECT_EQ(two.TextMatrix(2, 0), "2");
}

TEST_F(FillGridTest, AFailingQueryLeavesTheGridAlone)
{
    const TempDatabase db = TempDatabase::Create("CREATE TABLE t (A TEXT);");
    gstrConnString = db.connectionString();
    FlexGrid grid;
    grid.setRows(4);
    grid.setCols(2);
    grid.setTextMatrix(1, 1, "kept");
    FillGridFromSql("SELECT * FROM missing_table", {}, &grid, 1);
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 1), "kept");
}
