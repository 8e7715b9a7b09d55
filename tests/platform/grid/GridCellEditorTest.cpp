#include "platform/forms/Twips.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridCellEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

void key(QWidget *widget, int code, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

// A window with a grid of two lines: column 0 edited by each line's combo box, column 1 by
// nothing, column 2 by the shared text box; the write-backs are counted.
struct Fixture
{
    QWidget window;
    FlexGrid *grid = new FlexGrid(&window);
    QLineEdit *text = new QLineEdit(&window);
    QComboBox *combos[2] = {new QComboBox(&window), new QComboBox(&window)};
    QString prices[2] = {QStringLiteral("10.00"), QStringLiteral("20.00")};
    int commits = 0;
    std::unique_ptr<GridCellEditor> editor;

    Fixture()
    {
        setTwipsGeometry(&window, 0, 0, 6000, 4000);
        setTwipsGeometry(grid, 120, 240, 5400, 3000);
        grid->setCols(3);
        grid->setFixedCols(0);
        grid->setRows(3);
        for (int i = 0; i < 2; ++i) {
            combos[i]->addItems({QStringLiteral("Ann"), QStringLiteral("Bob")});
            combos[i]->hide();
            grid->setTextMatrix(i + 1, 0, QStringLiteral("Ann"));
            grid->setTextMatrix(i + 1, 2, prices[i]);
        }
        GridCellEditor::Hooks hooks;
        hooks.editorFor = [this](int row, int col) -> QWidget * {
            if (col == 0)
                return combos[row - 1];
            return col == 2 ? text : nullptr;
        };
        hooks.seed = [this](int row, int col, QWidget *) {
            if (col == 2)
                text->setText(prices[row - 1]);
        };
        hooks.writeBack = [this](int row, int col) {
            ++commits;
            if (col == 0) {
                grid->setTextMatrix(row, 0, combos[row - 1]->currentText());
            } else if (col == 2 && !text->text().isEmpty()) {
                prices[row - 1] = text->text();
                grid->setTextMatrix(row, 2, text->text());
            }
        };
        hooks.hideEditors = [this](int row) { combos[row - 1]->hide(); };
        editor = std::make_unique<GridCellEditor>(grid, text, hooks);
        for (QComboBox *combo : combos)
            editor->watchCombo(combo);
        window.show();
    }

    void select(int row, int col)
    {
        grid->setRow(row);
        grid->setCol(col);
    }
};

} // namespace

TEST(GridCellEditorTest, TypingOpensTheTextEditorOverTheCellWithThatCharacter)
{
    Fixture f;
    f.select(2, 2);
    key(f.grid, Qt::Key_7, QStringLiteral("7"));
    ASSERT_TRUE(f.text->isVisible());
    EXPECT_EQ(f.text->text(), QStringLiteral("7"));
    EXPECT_EQ(f.text->cursorPosition(), 1);
    EXPECT_EQ(f.grid->ScrollBars(), flexScrollBarNone);
    EXPECT_EQ(f.editor->EditRow(), 2);
    EXPECT_EQ(f.editor->EditCol(), 2);
    EXPECT_EQ(TwipsLeft(f.text), 120 + f.grid->CellLeft());
    EXPECT_EQ(TwipsTop(f.text), 240 + f.grid->CellTop() + TwipsPerPixel);
    EXPECT_EQ(TwipsWidth(f.text), f.grid->CellWidth());

    key(f.text, Qt::Key_Return);
    EXPECT_FALSE(f.text->isVisible());
    EXPECT_EQ(f.prices[1], QStringLiteral("7"));
    EXPECT_EQ(f.grid->TextMatrix(2, 2), QStringLiteral("7"));
    EXPECT_EQ(f.grid->ScrollBars(), flexScrollBarBoth);
}

TEST(GridCellEditorTest, EnterOnTheGridOpensWithThePresentValue)
{
    Fixture f;
    f.select(1, 2);
    key(f.grid, Qt::Key_Return);
    ASSERT_TRUE(f.text->isVisible());
    EXPECT_EQ(f.text->text(), QStringLiteral("10.00"));
}

TEST(GridCellEditorTest, EscapeKeepsTheEditorOpenAndAClickStoresItLater)
{
    Fixture f;
    f.select(1, 2);
    key(f.grid, Qt::Key_5, QStringLiteral("5"));
    key(f.text, Qt::Key_Escape);
    EXPECT_TRUE(f.text->isVisible());
    EXPECT_EQ(f.text->text(), QStringLiteral("5"));
    EXPECT_EQ(f.commits, 0);
    EXPECT_EQ(f.grid->ScrollBars(), flexScrollBarBoth);

    // A click on a cell without an editor commits the open one and opens nothing.
    f.select(2, 1);
    emit f.grid->Click();
    EXPECT_FALSE(f.text->isVisible());
    EXPECT_EQ(f.prices[0], QStringLiteral("5"));
}

TEST(GridCellEditorTest, AnEmptyTextLeavesThePrice)
{
    Fixture f;
    f.select(1, 2);
    key(f.grid, Qt::Key_Return);
    f.text->clear();
    key(f.text, Qt::Key_Return);
    EXPECT_FALSE(f.text->isVisible());
    EXPECT_EQ(f.prices[0], QStringLiteral("10.00"));
}

TEST(GridCellEditorTest, AComboPickCommitsAtOnce)
{
    Fixture f;
    f.select(2, 0);
    key(f.grid, Qt::Key_A, QStringLiteral("a"));
    ASSERT_TRUE(f.combos[1]->isVisible());
    EXPECT_EQ(f.combos[1]->currentText(), QStringLiteral("Ann")); // nothing chosen by the key
    EXPECT_EQ(TwipsLeft(f.combos[1]), 120 + f.grid->CellLeft() - TwipsPerPixel);
    f.combos[1]->setCurrentIndex(1);
    EXPECT_FALSE(f.combos[1]->isVisible());
    EXPECT_EQ(f.grid->TextMatrix(2, 0), QStringLiteral("Bob"));
    EXPECT_EQ(f.grid->TextMatrix(1, 0), QStringLiteral("Ann"));
}

TEST(GridCellEditorTest, HeaderAndForgottenCellsOpenAndWriteNothing)
{
    Fixture f;
    f.select(0, 2);
    f.editor->ShowCellEditor();
    EXPECT_FALSE(f.text->isVisible());
    EXPECT_EQ(f.editor->EditRow(), 0);

    // Picks made while the window is hidden (by a load) only switch the scroll bars on.
    f.window.hide();
    f.grid->setScrollBars(flexScrollBarNone);
    f.combos[0]->setCurrentIndex(1);
    EXPECT_EQ(f.grid->ScrollBars(), flexScrollBarBoth);
    EXPECT_EQ(f.commits, 0);

    // A remembered cell that is no longer in the grid is not written.
    f.window.show();
    f.select(2, 2);
    f.editor->ShowCellEditor();
    f.grid->setRows(2);
    f.editor->HideCellEditor(false);
    EXPECT_EQ(f.commits, 0);
}

TEST(GridCellEditorFocus, LeavingIsAFocusLossToAnotherControlOfTheWindowOnly)
{
    const auto leaves = [](Qt::FocusReason reason) {
        QFocusEvent lost(QEvent::FocusOut, reason);
        return GridCellEditor::LeavesControl(lost);
    };
    EXPECT_TRUE(leaves(Qt::MouseFocusReason));
    EXPECT_TRUE(leaves(Qt::TabFocusReason));
    EXPECT_TRUE(leaves(Qt::OtherFocusReason));
    EXPECT_FALSE(leaves(Qt::PopupFocusReason));
    EXPECT_FALSE(leaves(Qt::ActiveWindowFocusReason));
    // While a list is the open pop-up, no loss of focus leaves the control.
    QWidget window;
    QComboBox combo(&window);
    combo.addItems({"a", "b"});
    window.show();
    combo.showPopup();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(leaves(Qt::OtherFocusReason));
    combo.hidePopup();
}
