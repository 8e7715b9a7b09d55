#pragma once

#include <QTreeWidget>

// The hierarchical flex grid over QTreeWidget, as far as the program uses it so far: one band of
// rows and columns addressed like a flex grid (row 0 is the header row), column widths in twips,
// the current cell and the drawing switch.
class HierGrid : public QTreeWidget
{
    Q_OBJECT

public:
    explicit HierGrid(QWidget *parent = nullptr);

    // Rows, counting the header row 0.
    int Rows() const { return topLevelItemCount() + 1; }
    bool setRows(int rows);
    int Cols() const { return columnCount(); }
    bool setCols(int cols);

    QString TextMatrix(int row, int col) const;
    bool setTextMatrix(int row, int col, const QString &text);

    int ColWidth(int col) const;
    bool setColWidth(int col, int twips);

    int Row() const { return m_row; }
    bool setRow(int row);
    int Col() const { return m_col; }
    bool setCol(int col);

    // Bands: one, with all the columns.
    int Bands() const { return 1; }
    int ColsBand(int band) const { return band == 0 ? Cols() : 0; }

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    void Clear();

private:
    QVector<int> m_colTwips;
    int m_row = 0;
    int m_col = 0;
    bool m_redraw = true;
};
