#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTreeWidget>

#include <cstdint>
#include <optional>

// The hierarchical flex grid over QTreeWidget, addressed like a flex grid (row 0 is the header
// row, column 0 the fixed row-header column), with column widths in twips, the current cell and
// the drawing switch.
//
// Unbound, it is one band of rows and columns (setRows, setCols). Bound to shaped rows (Bind), it
// has two bands: band 0 holds the parent records' fields in columns 1 onwards, band 1 the child
// records' fields to the right of them. Collapsed, each parent record takes one grid row; expanded,
// a parent takes one row per child (at least one): its first child stands in the parent's row,
// every further child in a row of its own below it, where the parent's cells are blank (they span
// the rows of its children). Texts and cell colours belong to the records, so they stay with them
// through collapsing and expanding.
class HierGrid : public QTreeWidget
{
    Q_OBJECT

public:
    explicit HierGrid(QWidget *parent = nullptr);

    // One parent record: its field texts and its child records' field texts.
    struct Record
    {
        QStringList fields;
        QList<QStringList> children;
    };
    // Binds the grid to shaped rows: the header row shows the parent's field names, then the
    // child's; every record starts collapsed. Cell colours and widths are reset.
    void Bind(const QStringList &parentFields, const QStringList &childFields, const QList<Record> &records);

    // Rows, counting the header row 0.
    int Rows() const { return m_rowMap.size() + 1; }
    bool setRows(int rows);
    int Cols() const { return columnCount(); }
    bool setCols(int cols);
    int FixedCols() const { return m_bound ? 1 : 0; }

    QString TextMatrix(int row, int col) const;
    bool setTextMatrix(int row, int col, const QString &text);

    // The background of a cell below the header (&H00BBGGRR&); nullopt: the grid's own.
    std::optional<std::uint32_t> CellBackColor(int row, int col) const;
    bool setCellBackColor(int row, int col, std::uint32_t color);

    int ColWidth(int col) const;
    bool setColWidth(int col, int twips);

    int Row() const { return m_row; }
    bool setRow(int row);
    int Col() const { return m_col; }
    bool setCol(int col);

    int Bands() const { return m_bound ? 2 : 1; }
    int ColsBand(int band) const;

    // Collapses or expands every parent record.
    void CollapseAll();
    void ExpandAll();
    bool IsExpanded(int record) const;

    // The parent records and the grid row a record starts at.
    int RecordCount() const { return m_records.size(); }
    int RowOfRecord(int record) const;
    // The parent record a grid row below the header belongs to, -1 for none.
    int RecordOfRow(int row) const;

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    void Clear();

private:
    struct Cell
    {
        QString text;
        std::optional<std::uint32_t> back;
    };
    struct Band0Record
    {
        QList<Cell> cells;           // every column; band 1 columns unused
        QList<QList<Cell>> children; // every column; band 0 columns unused
        bool expanded = false;
    };
    struct RowRef
    {
        int record = -1;
        int child = -1; // -1: the parent's own row without a child beside it
    };
    Cell *cellAt(int row, int col);
    const Cell *cellAt(int row, int col) const;
    bool isParentColumn(int col) const;
    void rebuild();
    void paintRow(int row);
    void toggleRecord(QTreeWidgetItem *item, int column);

    QList<Cell> m_header;
    QList<Band0Record> m_records;
    QList<RowRef> m_rowMap;
    bool m_bound = false;
    int m_parentCols = 0;
    QVector<int> m_colTwips;
    int m_row = 0;
    int m_col = 0;
    bool m_redraw = true;
};
