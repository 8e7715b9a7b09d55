#pragma once

#include <QTableWidget>
#include <QVector>
#include <cstdint>

// Scroll bars.
constexpr int flexScrollBarNone = 0;
constexpr int flexScrollBarHorizontal = 1;
constexpr int flexScrollBarVertical = 2;
constexpr int flexScrollBarBoth = 3;
// What the user may resize by dragging.
constexpr int flexResizeNone = 0;
constexpr int flexResizeColumns = 1;
constexpr int flexResizeRows = 2;
constexpr int flexResizeBoth = 3;
// Cell and column alignment.
constexpr int flexAlignLeftTop = 0;
constexpr int flexAlignLeftCenter = 1;
constexpr int flexAlignLeftBottom = 2;
constexpr int flexAlignCenterTop = 3;
constexpr int flexAlignCenterCenter = 4;
constexpr int flexAlignCenterBottom = 5;
constexpr int flexAlignRightTop = 6;
constexpr int flexAlignRightCenter = 7;
constexpr int flexAlignRightBottom = 8;
constexpr int flexAlignGeneral = 9;

// The flex grid (MSFlexGrid) over QTableWidget.
//
// Rows and columns are counted as the flex grid counts them: the fixed rows are rows 0 to
// FixedRows - 1 and the fixed columns columns 0 to FixedCols - 1 of TextMatrix, Row, Col and the
// rest. They are shown as the table's headers (the fixed rows as the column header, the fixed
// columns as the row header), so they stay in view while the cells scroll and the user resizes
// columns by dragging the header. A new grid has 2 rows, 2 columns, 1 fixed row and 1 fixed
// column, as a flex grid has.
//
// Widths and heights are twips. A width or height set by code reads back exactly as set; the
// screen shows it rounded to whole pixels. A width the user drags reads as pixels × 15.
//
// Setters that the flex grid would refuse with a run-time error (an index outside the grid, a
// count below the fixed rows) change nothing and return false.
//
// Keys: the arrow keys move the current cell; characters go to KeyPress. A grid whose window
// handles no KeyPress makes Return a double click (DblClick) where the window handles one and
// leaves it to the window otherwise (its default button), and Space a click (Click). Tab and Esc
// belong to the window. While the grid has the focus its current row carries the focus mark.
class FlexGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const { return m_rows; }
    bool setRows(int rows);
    int Cols() const { return m_cols; }
    bool setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    bool setFixedRows(int fixedRows);
    int FixedCols() const { return m_fixedCols; }
    bool setFixedCols(int fixedCols);

    // The text of a cell; an empty text outside the grid.
    QString TextMatrix(int row, int col) const;
    bool setTextMatrix(int row, int col, const QString &text);

    // Column width in twips; -1 puts back the default width (960 twips).
    int ColWidth(int col) const;
    bool setColWidth(int col, int twips);
    // Row height in twips; -1 puts back the default height. (Hides QTableView::setRowHeight,
    // which takes pixels.)
    int RowHeight(int row) const;
    bool setRowHeight(int row, int twips);

    // The current cell; setting Row or Col also collapses the selection to it.
    int Row() const { return m_row; }
    bool setRow(int row);
    int Col() const { return m_col; }
    bool setCol(int col);
    // The other corner of the selection.
    int RowSel() const { return m_rowSel; }
    bool setRowSel(int row);
    int ColSel() const { return m_colSel; }
    bool setColSel(int col);

    // The text of the current cell.
    QString Text() const { return TextMatrix(m_row, m_col); }
    void setText(const QString &text) { setTextMatrix(m_row, m_col, text); }

    // Colours of the current cell, as colour values (&H00BBGGRR&). Setting 0 puts back the grid's
    // own colour (as the flex grid does; black is 1). A cell without a colour of its own reads as
    // the grid's colour (BackColor or BackColorFixed).
    std::uint32_t CellBackColor() const;
    void setCellBackColor(std::uint32_t color);
    std::uint32_t CellForeColor() const;
    void setCellForeColor(std::uint32_t color);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    int CellAlignment() const;
    void setCellAlignment(int alignment);

    // The current cell's place inside the grid, in twips.
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // The alignment of a column's cells (flexAlign...).
    int ColAlignment(int col) const;
    bool setColAlignment(int col, int alignment);

    // The colours of the fixed cells and of the grid.
    std::uint32_t BackColorFixed() const { return m_backColorFixed; }
    void setBackColorFixed(std::uint32_t color);
    std::uint32_t ForeColorFixed() const { return m_foreColorFixed; }
    void setForeColorFixed(std::uint32_t color);
    std::uint32_t BackColor() const { return m_backColor; }
    void setBackColor(std::uint32_t color);

    // Empties the text and the formatting of every cell; rows and columns stay.
    void Clear();
    // Adds a row whose cells are the TAB-separated parts of item (extra parts are dropped,
    // missing ones stay empty), at index or at the end (index -1).
    bool AddItem(const QString &item, int index = -1);
    // Removes row index; a fixed row and the last non-fixed row cannot be removed.
    bool RemoveItem(int index);

    // The cell under the mouse at the last mouse event; -1 outside the cells.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }
    // The first non-fixed row in view.
    int TopRow() const;
    void setTopRow(int row);

    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int scrollBars);
    int AllowUserResizing() const { return m_allowUserResizing; }
    void setAllowUserResizing(int allow);
    // The drawing switch: off, the grid is not repainted until it is switched on again.
    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

signals:
    void Click();
    void DblClick();
    void KeyPress(int &keyAscii);
    void KeyDown(int &keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void RowColChange();
    void SelChange();
    void EnterCell();
    void LeaveCell();
    void Scroll();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Cell
    {
        QString text;
        std::uint32_t back = 0xFFFFFFFF; // none set
        std::uint32_t fore = 0xFFFFFFFF;
        bool bold = false;
        int alignment = -1; // none set
    };

    bool inGrid(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }
    Cell cellAt(int row, int col) const;
    void putCell(int row, int col, const Cell &cell);
    QVector<QVector<Cell>> snapshot() const;
    void rebuild(const QVector<QVector<Cell>> &cells, int rows, int cols, int fixedRows, int fixedCols);
    QTableWidgetItem *dataItem(int row, int col);
    void refreshHeaders();
    void refreshRowHeader(int row);
    void refreshHeaderSizes();
    void applyCellLook(int row, int col);
    void applyColAlignment(int col);
    void syncCurrentFromView();
    void selectRange();
    void setMouseCell(const QPoint &viewportPos);
    int defaultRowTwips() const;
    Qt::Alignment alignmentFor(int row, int col) const;

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_colSel = 0;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    int m_scrollBars = flexScrollBarBoth;
    int m_allowUserResizing = flexResizeNone;
    bool m_redraw = true;
    bool m_settingSizes = false;
    bool m_syncing = false;
    std::uint32_t m_backColorFixed;
    std::uint32_t m_foreColorFixed;
    std::uint32_t m_backColor;

    // Cells of the fixed rows (all columns) and of the fixed columns (the other rows).
    QVector<QVector<Cell>> m_fixedTop;  // [fixed row][col]
    QVector<QVector<Cell>> m_fixedLeft; // [row - fixedRows][fixed col]
    QVector<int> m_colTwips;            // -1: default
    QVector<int> m_rowTwips;            // -1: default
    QVector<int> m_colAlignment;        // flexAlign..., per column
};
