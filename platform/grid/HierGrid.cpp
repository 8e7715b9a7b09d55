#include "platform/grid/HierGrid.h"

#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/forms/WholeTextTips.h"

#include <QHeaderView>

namespace {
constexpr int DefaultColTwips = 960;
}

HierGrid::HierGrid(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(2);
    m_header.resize(2);
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->setDefaultSectionSize(TwipsToPixels(DefaultColTwips));
    // A column too narrow for a text shows it cut short, and whole as the tool tip.
    ShowWholeTextTips(this);
    m_colTwips.resize(2, -1);
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < m_colTwips.size() && TwipsToPixels(ColWidth(section)) != size)
            m_colTwips[section] = PixelsToTwips(size);
    });
    // The row-header cell of a parent with children opens and closes its band of children.
    connect(this, &QTreeWidget::itemClicked, this, &HierGrid::toggleRecord);
}

void HierGrid::Bind(const QStringList &parentFields, const QStringList &childFields, const QList<Record> &records)
{
    m_bound = true;
    m_parentCols = parentFields.size();
    const int cols = 1 + parentFields.size() + childFields.size();
    setColumnCount(cols);
    m_colTwips = QVector<int>(cols, -1);
    for (int c = 0; c < cols; ++c)
        setColumnWidth(c, TwipsToPixels(DefaultColTwips));
    m_header = QList<Cell>(cols);
    for (int i = 0; i < parentFields.size(); ++i)
        m_header[1 + i].text = parentFields.at(i);
    for (int i = 0; i < childFields.size(); ++i)
        m_header[1 + m_parentCols + i].text = childFields.at(i);
    m_records.clear();
    for (const Record &record : records) {
        Band0Record r;
        r.cells = QList<Cell>(cols);
        for (int i = 0; i < qMin(record.fields.size(), m_parentCols); ++i)
            r.cells[1 + i].text = record.fields.at(i);
        for (const QStringList &child : record.children) {
            QList<Cell> cells(cols);
            for (int i = 0; i < qMin(child.size(), int(childFields.size())); ++i)
                cells[1 + m_parentCols + i].text = child.at(i);
            r.children << cells;
        }
        m_records << r;
    }
    m_row = qMin(m_row, int(m_records.size()));
    m_col = qMin(m_col, cols - 1);
    rebuild();
}

bool HierGrid::setRows(int rows)
{
    if (rows < 1)
        return false;
    while (m_records.size() > rows - 1)
        m_records.removeLast();
    while (m_records.size() < rows - 1)
        m_records << Band0Record{QList<Cell>(Cols()), {}, false};
    m_row = qMin(m_row, rows - 1);
    rebuild();
    return true;
}

bool HierGrid::setCols(int cols)
{
    if (cols < 1)
        return false;
    setColumnCount(cols);
    m_colTwips.resize(cols, -1);
    m_header.resize(cols);
    for (Band0Record &record : m_records) {
        record.cells.resize(cols);
        for (QList<Cell> &child : record.children)
            child.resize(cols);
    }
    m_col = qMin(m_col, cols - 1);
    rebuild();
    return true;
}

int HierGrid::ColsBand(int band) const
{
    if (!m_bound)
        return band == 0 ? Cols() : 0;
    if (band == 0)
        return 1 + m_parentCols;
    return band == 1 ? Cols() - 1 - m_parentCols : 0;
}

bool HierGrid::isParentColumn(int col) const
{
    return !m_bound || col <= m_parentCols;
}

HierGrid::Cell *HierGrid::cellAt(int row, int col)
{
    return const_cast<Cell *>(std::as_const(*this).cellAt(row, col));
}

const HierGrid::Cell *HierGrid::cellAt(int row, int col) const
{
    if (col < 0 || col >= Cols() || row < 0 || row >= Rows())
        return nullptr;
    if (row == 0)
        return &m_header.at(col);
    const RowRef ref = m_rowMap.at(row - 1);
    const Band0Record &record = m_records.at(ref.record);
    if (isParentColumn(col))
        return ref.child <= 0 ? &record.cells.at(col) : nullptr;
    return ref.child >= 0 ? &record.children.at(ref.child).at(col) : nullptr;
}

QString HierGrid::TextMatrix(int row, int col) const
{
    const Cell *cell = cellAt(row, col);
    return cell ? cell->text : QString();
}

bool HierGrid::setTextMatrix(int row, int col, const QString &text)
{
    Cell *cell = cellAt(row, col);
    if (!cell)
        return false;
    cell->text = text;
    if (row == 0)
        headerItem()->setText(col, text);
    else
        topLevelItem(row - 1)->setText(col, text);
    return true;
}

std::optional<std::uint32_t> HierGrid::CellBackColor(int row, int col) const
{
    const Cell *cell = row > 0 ? cellAt(row, col) : nullptr;
    return cell ? cell->back : std::nullopt;
}

bool HierGrid::setCellBackColor(int row, int col, std::uint32_t color)
{
    Cell *cell = row > 0 ? cellAt(row, col) : nullptr;
    if (!cell)
        return false;
    cell->back = color;
    topLevelItem(row - 1)->setBackground(col, VbColor(color));
    return true;
}

int HierGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    return m_colTwips[col] < 0 ? DefaultColTwips : m_colTwips[col];
}

bool HierGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols() || twips < -1)
        return false;
    m_colTwips[col] = twips;
    setColumnWidth(col, TwipsToPixels(ColWidth(col)));
    return true;
}

bool HierGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        return false;
    m_row = row;
    if (row > 0)
        setCurrentItem(topLevelItem(row - 1), m_col);
    return true;
}

bool HierGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        return false;
    m_col = col;
    if (m_row > 0)
        setCurrentItem(topLevelItem(m_row - 1), col);
    return true;
}

void HierGrid::CollapseAll()
{
    for (Band0Record &record : m_records)
        record.expanded = false;
    rebuild();
}

void HierGrid::ExpandAll()
{
    for (Band0Record &record : m_records)
        record.expanded = m_bound;
    rebuild();
}

bool HierGrid::IsExpanded(int record) const
{
    return record >= 0 && record < m_records.size() && m_records.at(record).expanded;
}

int HierGrid::RowOfRecord(int record) const
{
    for (int i = 0; i < m_rowMap.size(); ++i)
        if (m_rowMap.at(i).record == record)
            return i + 1;
    return -1;
}

int HierGrid::RecordOfRow(int row) const
{
    if (row < 1 || row >= Rows())
        return -1;
    return m_rowMap.at(row - 1).record;
}

void HierGrid::setRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
}

void HierGrid::Clear()
{
    for (Cell &cell : m_header)
        cell.text.clear();
    for (Band0Record &record : m_records) {
        for (Cell &cell : record.cells)
            cell = Cell{};
        for (QList<Cell> &child : record.children)
            for (Cell &cell : child)
                cell = Cell{};
    }
    rebuild();
}

void HierGrid::rebuild()
{
    m_rowMap.clear();
    for (int r = 0; r < m_records.size(); ++r) {
        const Band0Record &record = m_records.at(r);
        if (!record.expanded || record.children.isEmpty()) {
            m_rowMap << RowRef{r, -1};
            continue;
        }
        for (int c = 0; c < record.children.size(); ++c)
            m_rowMap << RowRef{r, c};
    }
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    while (topLevelItemCount() > m_rowMap.size())
        delete takeTopLevelItem(topLevelItemCount() - 1);
    while (topLevelItemCount() < m_rowMap.size())
        addTopLevelItem(new QTreeWidgetItem);
    for (int c = 0; c < Cols(); ++c)
        headerItem()->setText(c, m_header.at(c).text);
    for (int row = 1; row < Rows(); ++row)
        paintRow(row);
    m_row = qMin(m_row, Rows() - 1);
    setUpdatesEnabled(updates);
}

void HierGrid::paintRow(int row)
{
    QTreeWidgetItem *item = topLevelItem(row - 1);
    const RowRef ref = m_rowMap.at(row - 1);
    for (int c = 0; c < Cols(); ++c) {
        const Cell *cell = cellAt(row, c);
        item->setText(c, cell ? cell->text : QString());
        item->setBackground(c, cell && cell->back ? QBrush(VbColor(*cell->back)) : QBrush());
    }
    // The row header of a parent with children shows whether its band is open.
    const Band0Record &record = m_records.at(ref.record);
    if (m_bound && ref.child <= 0 && !record.children.isEmpty())
        item->setText(0, record.expanded ? QStringLiteral("-") : QStringLiteral("+"));
}

void HierGrid::toggleRecord(QTreeWidgetItem *item, int column)
{
    if (!m_bound || column != 0)
        return;
    const int row = indexOfTopLevelItem(item) + 1;
    const int record = RecordOfRow(row);
    if (record < 0 || m_rowMap.at(row - 1).child > 0 || m_records.at(record).children.isEmpty())
        return;
    m_records[record].expanded = !m_records[record].expanded;
    rebuild();
}
