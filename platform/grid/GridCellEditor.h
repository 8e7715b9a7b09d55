#pragma once

#include <QObject>
#include <functional>

class FlexGrid;
class QAbstractButton;
class QComboBox;
class QFocusEvent;
class QLineEdit;
class QWidget;

// Edits the cells of a flex grid with real controls floated over them: a click or a character
// key on the grid opens the editor of the current cell (ShowCellEditor), and HideCellEditor
// writes its value back and hides it. The window says, through its hooks, which control edits a
// cell, how it is seeded and what its write-back does; the editor does the rest:
//  - placement over the cell (text and check boxes: the cell, 1 pixel lower and ½ pixel less
//    high; combo boxes: 1 pixel further left and wider, ½ pixel lower, their own height), in the
//    coordinates of the grid's parent, which is also the controls' parent;
//  - the grid's scroll bars off while an editor is open, on again when it closes;
//  - the events: a click on the grid commits the last cell and opens the current one; a
//    character key opens it and, for a character (code 32 or more), puts that one character into
//    the text editor with the caret after it; Enter in the text editor commits, Escape leaves it
//    open (only the scroll bars come back); leaving the text editor commits; a combo box commits
//    on every pick and every typed character (a pick made while the window is hidden, by its
//    load, only switches the scroll bars on) and when it is left; a check box commits when
//    clicked.
// EditRow and EditCol keep the cell on which an editor was last opened (0 until the first), also
// after it closed; committing once more writes the same value again.
class GridCellEditor : public QObject
{
    Q_OBJECT

public:
    struct Hooks
    {
        // The control that edits the cell, or null when the cell's column has no editor.
        std::function<QWidget *(int row, int col)> editorFor;
        // Gives the control its value before it is shown.
        std::function<void(int row, int col, QWidget *editor)> seed;
        // Writes the control's value back into the grid and the line (step 3 of the closing).
        std::function<void(int row, int col)> writeBack;
        // Hides the row's controls (besides the text editor, which the editor hides itself).
        std::function<void(int row)> hideEditors;
    };

    // The text editor is the borderless text box shared by all rows (it may also be null).
    GridCellEditor(FlexGrid *grid, QLineEdit *textEditor, Hooks hooks, QObject *parent = nullptr);

    void ShowCellEditor();
    // With Cancel true only switches the scroll bars back on; an open editor stays as it is.
    // Otherwise, when the remembered cell is inside the grid, writes back, hides the controls and
    // switches the scroll bars on.
    void HideCellEditor(bool &Cancel);
    void HideCellEditor(bool &&Cancel) { HideCellEditor(Cancel); }

    int EditRow() const { return m_editRow; }
    int EditCol() const { return m_editCol; }

    // Wires a row's combo box or check box as described above; afterClick runs after a check
    // box's commit.
    void watchCombo(QComboBox *combo);
    void watchCheck(QAbstractButton *check, std::function<void()> afterClick = {});

    // Whether a loss of focus leaves the control: not when the focus goes to a drop-down list (its
    // own or one it opened) or to another window.
    static bool LeavesControl(const QFocusEvent &event);

    // Places a control over the grid's current cell with the offsets above; a combo box narrower
    // than its widest entry is widened to it, inside the part of the window it floats in.
    static void PlaceOverCell(const FlexGrid &grid, QWidget *control);
    // The width (pixels) at which a combo box, and its open list, show each of its entries whole.
    static int WidthShowingEntries(const QComboBox &combo);
    static int ListWidthShowingEntries(const QComboBox &combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gridClick();
    void gridKeyPress(int keyAscii);
    bool windowShown() const;

    FlexGrid *m_grid;
    QLineEdit *m_text;
    Hooks m_hooks;
    int m_editRow = 0;
    int m_editCol = 0;
    bool m_committing = false;
};
