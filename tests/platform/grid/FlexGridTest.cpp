#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/forms/WholeTextTips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/HierGrid.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// A press and release of the left button at pos of widget, as the user clicks.
void click(QWidget *widget, QPoint pos)
{
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void type(QWidget *widget, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// A grid as the search windows reset it: one fixed header row, no fixed column, the columns 0 to
// lastField.
void resetLikeASearch(FlexGrid &grid, int lastField)
{
    grid.setRows(2);
    grid.setCols(lastField + 2);
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setRows(1);
    grid.setRow(0);
    grid.setCol(0);
    grid.setCols(lastField + 1);
}

TEST(FlexGridTest, StartsAsAFlexGridDoes)
{
    FlexGrid grid;
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.rowCount(), 1); // the fixed row and column are the headers
    EXPECT_EQ(grid.columnCount(), 1);
}

TEST(FlexGridTest, FixedRowsAreRowsOfTextMatrixShownAsTheHeader)
{
    FlexGrid grid;
    resetLikeASearch(grid, 2);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.rowCount(), 0); // only the header row remains

    grid.setTextMatrix(0, 0, "ID");
    grid.setTextMatrix(0, 1, "FirstName");
    grid.setTextMatrix(0, 2, "LastName");
    ASSERT_TRUE(grid.AddItem("7\tAnna\tBell\t"));
    ASSERT_TRUE(grid.AddItem("9\tBen")); // missing fields stay empty
    ASSERT_TRUE(grid.AddItem("8\tCleo\tDay", 1));

    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("FirstName"));
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("LastName"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Cleo"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("Bell"));
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("9"));
    EXPECT_EQ(grid.TextMatrix(3, 2), QString());
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("Cleo"));

    // Outside the grid: nothing to read, nothing written.
    EXPECT_EQ(grid.TextMatrix(4, 0), QString());
    EXPECT_FALSE(grid.setTextMatrix(0, 3, "x"));
    EXPECT_FALSE(grid.AddItem("header?", 0));
}

TEST(FlexGridTest, RowsMoveBetweenFixedAndNormalKeepingTheirTexts)
{
    // The importer fills all lines first and then makes the first one the header.
    FlexGrid grid;
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    grid.setCols(2);
    grid.setRows(0);
    grid.AddItem("Name\tPhone");
    grid.AddItem("Anna\t123");
    grid.AddItem("Ben\t456");
    ASSERT_TRUE(grid.setFixedRows(1));

    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Phone"));
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("456"));

    ASSERT_TRUE(grid.setFixedCols(1));
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.verticalHeaderItem(0)->text(), QStringLiteral("Anna"));
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("Anna"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("123"));

    EXPECT_FALSE(grid.setFixedRows(4));
    EXPECT_FALSE(grid.setRows(0)); // below the fixed rows
}

TEST(FlexGridTest, ColumnWidthsInTwipsReadBackAsSet)
{
    FlexGrid grid;
    resetLikeASearch(grid, 4);
    grid.setFixedCols(1);

    EXPECT_EQ(grid.ColWidth(2), 960); // the default
    const struct { int col; int twips; int pixels; } cases[] = {
        {1, 1313, 88}, {2, 0, 0}, {3, 2000, 133}, {4, 980, 65},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(grid.setColWidth(c.col, c.twips)) << c.col;
        EXPECT_EQ(grid.ColWidth(c.col), c.twips) << c.col;
        EXPECT_EQ(grid.columnWidth(c.col - 1), c.pixels) << c.col;
    }
    ASSERT_TRUE(grid.setColWidth(0, 600)); // the fixed column is the row header
    EXPECT_EQ(grid.ColWidth(0), 600);
    EXPECT_EQ(grid.verticalHeader()->width(), 40);

    // A width the user drags reads as pixels.
    grid.horizontalHeader()->resizeSection(2, 70);
    EXPECT_EQ(grid.ColWidth(3), 1050);

    EXPECT_FALSE(grid.setColWidth(5, 100));
    EXPECT_FALSE(grid.setColWidth(1, -5));
    ASSERT_TRUE(grid.setColWidth(1, -1));
    EXPECT_EQ(grid.ColWidth(1), 960);

    // Widths outlive a change of the column count for the columns that stay.
    grid.setCols(3);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_EQ(grid.ColWidth(5), 0);

    ASSERT_TRUE(grid.setRowHeight(0, 300));
    EXPECT_EQ(grid.RowHeight(0), 300);
    EXPECT_EQ(grid.horizontalHeader()->height(), 20);
}

TEST(FlexGridTest, CurrentCellSelectionAndCellColours)
{
    FlexGrid grid;
    grid.setFixedCols(0);
    grid.setCols(3);
    grid.setRows(4);

    int changes = 0;
    QObject::connect(&grid, &FlexGrid::RowColChange, [&changes] { ++changes; });
    ASSERT_TRUE(grid.setRow(2));
    ASSERT_TRUE(grid.setCol(1)); // it was 1 already
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid.currentRow(), 1);
    grid.setText("Cash");
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("Cash"));

    grid.setRowSel(3);
    grid.setColSel(2);
    ASSERT_EQ(grid.selectedRanges().size(), 1);
    EXPECT_EQ(grid.selectedRanges().first().rowCount(), 2);
    EXPECT_EQ(grid.selectedRanges().first().columnCount(), 2);
    grid.setRow(1); // collapses the selection
    EXPECT_EQ(grid.RowSel(), 1);
    EXPECT_EQ(grid.ColSel(), 1);

    grid.setRow(2);
    EXPECT_EQ(grid.CellBackColor(), vbWindowBackground);
    grid.setCellBackColor(0x000000FF);
    grid.setCellForeColor(1); // 1 is black
    EXPECT_EQ(grid.CellBackColor(), 0x000000FFu);
    EXPECT_EQ(grid.item(1, 1)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(grid.item(1, 1)->foreground().color(), QColor(1, 0, 0));
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("Cash")); // colours keep the text
    grid.setCellBackColor(0);                                   // 0: the grid's colour again
    EXPECT_EQ(grid.CellBackColor(), vbWindowBackground);

    // The header cells take colours and bold as the cells do.
    grid.setRow(0);
    grid.setCol(2);
    grid.setCellForeColor(0x00B6DFF8);
    grid.setCellFontBold(true);
    EXPECT_EQ(grid.horizontalHeaderItem(2)->foreground().color(), QColor(0xF8, 0xDF, 0xB6));
    EXPECT_TRUE(grid.CellFontBold());
    EXPECT_EQ(grid.CellBackColor(), vbButtonFace);

    grid.Clear();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());
    EXPECT_FALSE(grid.CellFontBold());
}

TEST(FlexGridTest, RemoveItemKeepsFixedRowsAndTheLastRow)
{
    FlexGrid grid;
    resetLikeASearch(grid, 0);
    grid.AddItem("a\t");
    grid.AddItem("b");
    grid.AddItem("c");
    EXPECT_FALSE(grid.RemoveItem(0));
    ASSERT_TRUE(grid.RemoveItem(2));
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("c"));
    ASSERT_TRUE(grid.RemoveItem(1));
    EXPECT_FALSE(grid.RemoveItem(1)); // the last non-fixed row stays
    EXPECT_TRUE(grid.setRows(1));     // setting Rows empties it
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST(FlexGridTest, AClickOnACellOrOnTheHeaderMakesItTheCurrentCell)
{
    FlexGrid grid;
    resetLikeASearch(grid, 2);
    grid.AddItem("1\ta\tb");
    grid.AddItem("2\tc\td");
    grid.resize(400, 200);
    grid.show();
    int clicks = 0;
    QObject::connect(&grid, &FlexGrid::Click, [&clicks] { ++clicks; });

    const QRect cell = grid.visualItemRect(grid.item(1, 2));
    click(grid.viewport(), cell.center());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.MouseRow(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.CellLeft(), PixelsToTwips(grid.viewport()->x() + cell.x()));
    EXPECT_EQ(grid.CellWidth(), 960);

    QHeaderView *header = grid.horizontalHeader();
    click(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(grid.CellTop(), PixelsToTwips(header->y()));
}

TEST(FlexGridTest, KeyPressHandsOverTheCharacterCode)
{
    FlexGrid grid;
    int seen = 0;
    QObject::connect(&grid, &FlexGrid::KeyPress, [&seen](int &keyAscii) { seen = keyAscii; });
    type(&grid, Qt::Key_7, "7");
    EXPECT_EQ(seen, '7');
    type(&grid, Qt::Key_Return, "\r");
    EXPECT_EQ(seen, 13);
}

TEST(FlexGridTest, TabAndEscapeAreTheWindowsKeys)
{
    QWidget window;
    auto *grid = new FlexGrid(&window);
    auto *next = new QLineEdit(&window);
    int seen = 0;
    QObject::connect(grid, &FlexGrid::KeyPress, [&seen](int &keyAscii) { seen = keyAscii; });
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    type(grid, Qt::Key_Tab, "\t");
    EXPECT_TRUE(next->hasFocus()) << "Tab leaves the grid for the next control";
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(grid, &escape);
    EXPECT_FALSE(escape.isAccepted()) << "Esc goes on to the window";
    EXPECT_EQ(seen, 0);
}

TEST(FlexGridTest, ReturnIsADoubleClickOrTheWindowsAndSpaceAClickWhereTheWindowTakesNoKeys)
{
    FlexGrid grid;
    int clicks = 0, doubleClicks = 0;
    QObject::connect(&grid, &FlexGrid::Click, [&clicks] { ++clicks; });
    // Without a double click Return goes on to the window (its default button).
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&grid, &enter);
    EXPECT_FALSE(enter.isAccepted());
    type(&grid, Qt::Key_Space, " ");
    EXPECT_EQ(clicks, 1);

    QObject::connect(&grid, &FlexGrid::DblClick, [&doubleClicks] { ++doubleClicks; });
    type(&grid, Qt::Key_Return, "\r");
    EXPECT_EQ(doubleClicks, 1);

    // A window that handles the grid's keys keeps them.
    int seen = 0;
    QObject::connect(&grid, &FlexGrid::KeyPress, [&seen](int &keyAscii) { seen = keyAscii; });
    type(&grid, Qt::Key_Return, "\r");
    type(&grid, Qt::Key_Space, " ");
    EXPECT_EQ(seen, 32);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST(HierGridTest, AddressesRowsAndColumnsLikeAFlexGrid)
{
    HierGrid grid;
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(0, 1, "Total");
    grid.setTextMatrix(2, 2, "$ 5.00");
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Total"));
    EXPECT_EQ(grid.headerItem()->text(1), QStringLiteral("Total"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("$ 5.00"));
    ASSERT_TRUE(grid.setColWidth(1, 1313));
    EXPECT_EQ(grid.ColWidth(1), 1313);
    EXPECT_EQ(grid.ColsBand(0), 3);
    grid.Clear();
    EXPECT_EQ(grid.TextMatrix(2, 2), QString());
}

} // namespace

namespace {

TEST(FlexGridTest, AddingRowsKeepsTheCurrentCellNumbers)
{
    FlexGrid grid;
    resetLikeASearch(grid, 1);
    for (int i = 0; i < 2000; ++i)
        grid.AddItem(QString::number(i) + "\tname");
    grid.setRow(5);
    grid.AddItem("new\trow", 1);
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.currentRow(), 4);
    EXPECT_EQ(grid.Text(), QStringLiteral("3"));
    EXPECT_EQ(grid.Rows(), 2002);
}

} // namespace

TEST(FlexGridTips, ACutCellOrHeadingShowsItsWholeTextAsItsToolTip)
{
    QWidget window;
    FlexGrid grid(&window);
    grid.resize(400, 200);
    grid.setCols(3);
    grid.setRows(3);
    grid.setFixedCols(0);
    grid.setColWidth(0, 600); // 40 pixels
    grid.setColWidth(1, 3000);
    grid.setTextMatrix(0, 0, "Appointment");
    grid.setTextMatrix(1, 0, "12/27/2025 9:00:00 AM");
    grid.setTextMatrix(1, 1, "Short");
    window.show();
    QApplication::processEvents();

    const auto tipAt = [](QWidget *where, QPoint at) {
        // The tip of the last question gone first (a tip fades out).
        QToolTip::hideText();
        QDeadlineTimer gone(2000);
        while (QToolTip::isVisible() && !gone.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QHelpEvent help(QEvent::ToolTip, at, where->mapToGlobal(at));
        QApplication::sendEvent(where, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QRect cut = grid.visualRect(grid.model()->index(0, 0));
    EXPECT_EQ(tipAt(grid.viewport(), cut.center()), "12/27/2025 9:00:00 AM");
    const QRect whole = grid.visualRect(grid.model()->index(0, 1));
    EXPECT_EQ(tipAt(grid.viewport(), whole.center()), QString()) << "a text shown whole needs no tip";
    QHeaderView *header = grid.horizontalHeader();
    EXPECT_EQ(tipAt(header, QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2)), "Appointment");
    EXPECT_TRUE(ShowsWholeTextTips(&grid));
    EXPECT_EQ(grid.textElideMode(), Qt::ElideRight);
}

TEST(FlexGridTest, TheFocusedGridMarksItsCurrentRowEvenInAHiddenColumn)
{
    // A search list: the id column 0 is hidden, so the current cell itself shows nothing.
    QWidget window;
    auto *grid = new FlexGrid(&window);
    grid->resize(400, 200);
    resetLikeASearch(*grid, 2);
    grid->AddItem(QStringLiteral("7\tAnn\tCut"));
    grid->AddItem(QStringLiteral("8\tBo\tDye"));
    grid->AddItem(QStringLiteral("9\tCy\tTrim"));
    grid->setColWidth(0, 0);
    grid->setRow(1);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    type(grid, Qt::Key_Down, QString());
    ASSERT_EQ(grid->Row(), 2);
    ASSERT_EQ(grid->Col(), 0);

    // The row's band, beyond its texts, holds the black of the mark along its upper edge.
    auto markedRows = [grid] {
        const QImage shot = grid->viewport()->grab().toImage();
        QList<int> rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const int y = grid->rowViewportPosition(r);
            int black = 0;
            for (int x = 0; x < grid->horizontalHeader()->length() - 1; ++x)
                black += shot.pixelColor(x, y) == QColor(Qt::black) ? 1 : 0;
            if (black > 20)
                rows << r + 1;
        }
        return rows;
    };
    EXPECT_EQ(markedRows(), QList<int>{2});
    type(grid, Qt::Key_Down, QString());
    EXPECT_EQ(markedRows(), QList<int>{3}) << "the mark follows the current row";
    grid->clearFocus();
    EXPECT_TRUE(markedRows().isEmpty()) << "without the focus no row is marked";
}
