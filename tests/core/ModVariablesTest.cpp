#include "quillmark/core/ModVariables.h"

#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/grid/FlexGrid.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/vb/Vb.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ModVariables, SqlDateTextUsesSlashesWhateverTheSeparator)
{
    EXPECT_EQ(ToSqlDateText(QStringLiteral("18.03.2004"), QString()), "18/03/2004");
    EXPECT_EQ(ToSqlDateText(QStringLiteral("2004-03-18"), QString()), "2004/03/18");
    const VbDate d = DateSerial(2004, 3, 18);
    EXPECT_EQ(ToSqlDateText(QVariant::fromValue(d), QStringLiteral("yyyy-mm-dd")), "2004/03/18");
    EXPECT_EQ(ToSqlDateText(QDate(2004, 3, 7), QStringLiteral("dd.mm.yyyy")), "07/03/2004");
}

TEST(ModVariables, CurrencyTextsAndFlags)
{
    EXPECT_TRUE(IsCurrencyNumeric("$1,234.50"));
    EXPECT_TRUE(IsCurrencyNumeric("12"));
    EXPECT_FALSE(IsCurrencyNumeric("abc"));
    EXPECT_FALSE(IsCurrencyNumeric(""));
    EXPECT_EQ(YesNoText(true), "Yes");
    EXPECT_EQ(YesNoText(false), "No");
    EXPECT_EQ(YesNoText(qlonglong(1)), "Yes"); // a flag as the database stores it
    EXPECT_EQ(YesNoText(QVariant()), "No");
}

TEST(ModVariables, CellsToSlotsFollowsTheSlotsPerHour)
{
    const struct { int perHour; float expected; } cases[] = {{4, 4}, {12, 12}, {1, 1}, {2, 2}};
    for (const auto &c : cases) {
        SlotsPerHour = c.perHour;
        EXPECT_FLOAT_EQ(CellsToSlots(12), c.expected) << c.perHour;
    }
}

TEST(ModVariables, FieldTextsAndSalutations)
{
    EXPECT_EQ(FieldToText(QVariant()), "");
    EXPECT_EQ(FieldToText(QDate(2004, 3, 7)), "7/3/2004");
    EXPECT_EQ(FieldToText(12), "12");
    const QStringList names{"Miss", "Mr", "Mrs", "Ms", "Dr (f)", "Dr (M)", "Prof (f)", "Prof (M)"};
    for (int code = 1; code <= 8; ++code)
        EXPECT_EQ(SalutationName(code), names[code - 1]);
    EXPECT_EQ(SalutationName(0), "");
    EXPECT_EQ(SalutationName(9), "");
}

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
