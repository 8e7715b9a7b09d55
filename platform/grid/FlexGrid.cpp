#include "platform/grid/FlexGrid.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"
#include "platform/forms/WholeTextTips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr std::uint32_t NoColor = 0xFFFFFFFF;
constexpr int DefaultColTwips = 960;
constexpr int BackRole = Qt::UserRole + 1;
constexpr int ForeRole = Qt::UserRole + 2;
constexpr int AlignRole = Qt::UserRole + 3;

Qt::Alignment qtAlignment(int flexAlignment, const QString &text)
{
    Qt::Alignment horizontal = Qt::AlignLeft;
    Qt::Alignment vertical = Qt::AlignVCenter;
    switch (flexAlignment) {
    case flexAlignLeftTop: vertical = Qt::AlignTop; break;
    case flexAlignLeftBottom: vertical = Qt::AlignBottom; break;
    case flexAlignCenterTop: horizontal = Qt::AlignHCenter; vertical = Qt::AlignTop; break;
    case flexAlignCenterCenter: horizontal = Qt::AlignHCenter; break;
    case flexAlignCenterBottom: horizontal = Qt::AlignHCenter; vertical = Qt::AlignBottom; break;
    case flexAlignRightTop: horizontal = Qt::AlignRight; vertical = Qt::AlignTop; break;
    case flexAlignRightCenter: horizontal = Qt::AlignRight; break;
    case flexAlignRightBottom: horizontal = Qt::AlignRight; vertical = Qt::AlignBottom; break;
    case flexAlignGeneral: {
        // Numbers to the right, everything else to the left.
        bool number = false;
        text.trimmed().toDouble(&number);
        horizontal = number ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    default: break;
    }
    return horizontal | vertical;
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableWidget(parent),
      m_backColorFixed(vbButtonFace),
      m_foreColorFixed(vbButtonText),
      m_backColor(vbWindowBackground)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        header->setMinimumSectionSize(0);
        header->setHighlightSections(false);
        header->setSectionsClickable(true);
        header->setStretchLastSection(false);
    }
    horizontalHeader()->setDefaultSectionSize(TwipsToPixels(DefaultColTwips));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAllowUserResizing(flexResizeNone);
    // A column too narrow for a text shows it cut short, and whole as the tool tip.
    ShowWholeTextTips(this);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_settingSizes && section + m_fixedCols < m_colTwips.size())
            m_colTwips[section + m_fixedCols] = PixelsToTwips(size);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_settingSizes && section + m_fixedRows < m_rowTwips.size())
            m_rowTwips[section + m_fixedRows] = PixelsToTwips(size);
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (m_syncing || row < 0 || col < 0)
            return;
        const int newRow = row + m_fixedRows;
        const int newCol = col + m_fixedCols;
        if (newRow == m_row && newCol == m_col)
            return;
        emit LeaveCell();
        if (newRow != m_row)
            viewport()->update(); // the focus mark moves with the row
        m_row = newRow;
        m_col = newCol;
        m_rowSel = m_row;
        m_colSel = m_col;
        emit RowColChange();
        emit EnterCell();
    });
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_syncing)
            return;
        const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
        if (ranges.isEmpty())
            return;
        const QTableWidgetSelectionRange r = ranges.first();
        const int qr = m_row - m_fixedRows;
        const int qc = m_col - m_fixedCols;
        m_rowSel = (qr == r.topRow() ? r.bottomRow() : r.topRow()) + m_fixedRows;
        m_colSel = (qc == r.leftColumn() ? r.rightColumn() : r.leftColumn()) + m_fixedCols;
        emit SelChange();
    });
    // A click on a fixed cell makes it the current cell, as a click on any other cell does.
    connect(horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
        m_mouseRow = 0;
        m_mouseCol = section + m_fixedCols;
        setRow(0);
        setCol(section + m_fixedCols);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { emit Click(); });
    connect(verticalHeader(), &QHeaderView::sectionPressed, this, [this](int section) {
        m_mouseRow = section + m_fixedRows;
        m_mouseCol = 0;
        setRow(section + m_fixedRows);
        setCol(0);
    });
    connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int) { emit Click(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });

    rebuild({}, 2, 2, 1, 1);
    setRow(1);
    setCol(1);
}

// --- structure -------------------------------------------------------------------------------

FlexGrid::Cell FlexGrid::cellAt(int row, int col) const
{
    if (!inGrid(row, col))
        return {};
    if (row < m_fixedRows)
        return m_fixedTop[row][col];
    if (col < m_fixedCols)
        return m_fixedLeft[row - m_fixedRows][col];
    Cell cell;
    const QTableWidgetItem *it = item(row - m_fixedRows, col - m_fixedCols);
    if (!it)
        return cell;
    cell.text = it->text();
    if (it->data(BackRole).isValid())
        cell.back = it->data(BackRole).toUInt();
    if (it->data(ForeRole).isValid())
        cell.fore = it->data(ForeRole).toUInt();
    cell.bold = it->font().bold();
    if (it->data(AlignRole).isValid())
        cell.alignment = it->data(AlignRole).toInt();
    return cell;
}

QTableWidgetItem *FlexGrid::dataItem(int row, int col)
{
    const int qr = row - m_fixedRows;
    const int qc = col - m_fixedCols;
    QTableWidgetItem *it = item(qr, qc);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(qr, qc, it);
    }
    return it;
}

void FlexGrid::putCell(int row, int col, const Cell &cell)
{
    if (row < m_fixedRows) {
        m_fixedTop[row][col] = cell;
        return;
    }
    if (col < m_fixedCols) {
        m_fixedLeft[row - m_fixedRows][col] = cell;
        return;
    }
    const bool plain = cell.back == NoColor && cell.fore == NoColor && !cell.bold && cell.alignment < 0;
    if (plain && cell.text.isEmpty() && !item(row - m_fixedRows, col - m_fixedCols))
        return;
    QTableWidgetItem *it = dataItem(row, col);
    it->setText(cell.text);
    it->setData(BackRole, cell.back == NoColor ? QVariant() : QVariant(uint(cell.back)));
    it->setData(ForeRole, cell.fore == NoColor ? QVariant() : QVariant(uint(cell.fore)));
    it->setData(AlignRole, cell.alignment < 0 ? QVariant() : QVariant(cell.alignment));
    if (cell.back == NoColor)
        it->setData(Qt::BackgroundRole, QVariant());
    else
        it->setBackground(VbColor(cell.back));
    if (cell.fore == NoColor)
        it->setData(Qt::ForegroundRole, QVariant());
    else
        it->setForeground(VbColor(cell.fore));
    QFont font = it->font();
    font.setBold(cell.bold);
    it->setFont(font);
    it->setTextAlignment(alignmentFor(row, col));
}

Qt::Alignment FlexGrid::alignmentFor(int row, int col) const
{
    int alignment = flexAlignGeneral;
    if (col >= 0 && col < m_colAlignment.size())
        alignment = m_colAlignment[col];
    if (row >= m_fixedRows && col >= m_fixedCols) {
        if (const QTableWidgetItem *it = item(row - m_fixedRows, col - m_fixedCols);
            it && it->data(AlignRole).isValid())
            alignment = it->data(AlignRole).toInt();
        else if (row < m_rows && it)
            return qtAlignment(alignment, it->text());
    }
    return qtAlignment(alignment, cellAt(row, col).text);
}

QVector<QVector<FlexGrid::Cell>> FlexGrid::snapshot() const
{
    QVector<QVector<Cell>> cells(m_rows, QVector<Cell>(m_cols));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            cells[r][c] = cellAt(r, c);
    return cells;
}

void FlexGrid::rebuild(const QVector<QVector<Cell>> &cells, int rows, int cols, int fixedRows,
                       int fixedCols)
{
    m_syncing = true;
    QTableWidget::clear();
    m_rows = rows;
    m_cols = cols;
    m_fixedRows = fixedRows;
    m_fixedCols = fixedCols;
    setRowCount(rows - fixedRows);
    setColumnCount(cols - fixedCols);
    m_fixedTop = QVector<QVector<Cell>>(fixedRows, QVector<Cell>(cols));
    m_fixedLeft = QVector<QVector<Cell>>(rows - fixedRows, QVector<Cell>(fixedCols));
    m_colTwips.resize(cols, -1);
    m_rowTwips.resize(rows, -1);
    m_colAlignment.resize(cols, flexAlignGeneral);
    for (int r = 0; r < qMin(rows, int(cells.size())); ++r)
        for (int c = 0; c < qMin(cols, int(cells[r].size())); ++c)
            putCell(r, c, cells[r][c]);
    m_row = qBound(0, m_row, qMax(0, rows - 1));
    m_col = qBound(0, m_col, qMax(0, cols - 1));
    m_rowSel = qBound(0, m_rowSel, qMax(0, rows - 1));
    m_colSel = qBound(0, m_colSel, qMax(0, cols - 1));
    m_syncing = false;
    refreshHeaders();
    refreshHeaderSizes();
    selectRange();
}

void FlexGrid::refreshHeaders()
{
    horizontalHeader()->setVisible(m_fixedRows > 0);
    verticalHeader()->setVisible(m_fixedCols > 0);
    for (int c = m_fixedCols; c < m_cols; ++c) {
        QStringList lines;
        for (int r = 0; r < m_fixedRows; ++r)
            lines << m_fixedTop[r][c].text;
        QTableWidgetItem *header = horizontalHeaderItem(c - m_fixedCols);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(c - m_fixedCols, header);
        }
        header->setText(lines.join(QLatin1Char('\n')));
        const Cell first = m_fixedRows > 0 ? m_fixedTop[0][c] : Cell();
        header->setData(Qt::BackgroundRole,
                        first.back == NoColor ? QVariant() : QVariant(QBrush(VbColor(first.back))));
        header->setData(Qt::ForegroundRole,
                        first.fore == NoColor ? QVariant() : QVariant(QBrush(VbColor(first.fore))));
        QFont font = header->font();
        font.setBold(first.bold);
        header->setFont(font);
        header->setTextAlignment(qtAlignment(first.alignment >= 0 ? first.alignment : m_colAlignment[c], QString()));
    }
    if (m_fixedCols > 0)
        for (int r = m_fixedRows; r < m_rows; ++r)
            refreshRowHeader(r);
}

void FlexGrid::refreshRowHeader(int row)
{
    if (m_fixedCols == 0 || row < m_fixedRows || row >= m_rows)
        return;
    QStringList parts;
    for (int c = 0; c < m_fixedCols; ++c)
        parts << m_fixedLeft[row - m_fixedRows][c].text;
    QTableWidgetItem *header = verticalHeaderItem(row - m_fixedRows);
    if (!header) {
        header = new QTableWidgetItem;
        setVerticalHeaderItem(row - m_fixedRows, header);
    }
    header->setText(parts.join(QLatin1Char(' ')));
    const Cell first = m_fixedLeft[row - m_fixedRows][0];
    header->setData(Qt::BackgroundRole,
                    first.back == NoColor ? QVariant() : QVariant(QBrush(VbColor(first.back))));
    header->setData(Qt::ForegroundRole,
                    first.fore == NoColor ? QVariant() : QVariant(QBrush(VbColor(first.fore))));
}

int FlexGrid::defaultRowTwips() const
{
    return PixelsToTwips(verticalHeader()->defaultSectionSize());
}

void FlexGrid::refreshHeaderSizes()
{
    m_settingSizes = true;
    for (int c = m_fixedCols; c < m_cols; ++c)
        setColumnWidth(c - m_fixedCols, TwipsToPixels(ColWidth(c)));
    for (int r = m_fixedRows; r < m_rows; ++r)
        if (m_rowTwips[r] >= 0)
            QTableWidget::setRowHeight(r - m_fixedRows, TwipsToPixels(m_rowTwips[r]));
    int fixedWidth = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        fixedWidth += TwipsToPixels(ColWidth(c));
    verticalHeader()->setFixedWidth(fixedWidth);
    int fixedHeight = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        fixedHeight += TwipsToPixels(RowHeight(r));
    horizontalHeader()->setFixedHeight(fixedHeight);
    m_settingSizes = false;
}

bool FlexGrid::setRows(int rows)
{
    if (rows < m_fixedRows)
        return false;
    if (rows == m_rows)
        return true;
    const int oldRows = m_rows;
    m_rows = rows;
    m_rowTwips.resize(rows, -1);
    m_fixedLeft.resize(rows - m_fixedRows, QVector<Cell>(m_fixedCols));
    m_syncing = true;
    setRowCount(rows - m_fixedRows);
    m_syncing = false;
    if (rows > oldRows) {
        refreshHeaders();
        refreshHeaderSizes();
    }
    if (m_row >= rows || m_rowSel >= rows) {
        m_row = qMin(m_row, rows - 1);
        m_rowSel = qMin(m_rowSel, rows - 1);
        selectRange();
    }
    return true;
}

bool FlexGrid::setCols(int cols)
{
    if (cols < m_fixedCols)
        return false;
    if (cols == m_cols)
        return true;
    m_cols = cols;
    m_colTwips.resize(cols, -1);
    m_colAlignment.resize(cols, flexAlignGeneral);
    for (auto &row : m_fixedTop)
        row.resize(cols);
    m_syncing = true;
    setColumnCount(cols - m_fixedCols);
    m_syncing = false;
    refreshHeaders();
    refreshHeaderSizes();
    if (m_col >= cols || m_colSel >= cols) {
        m_col = qMax(0, qMin(m_col, cols - 1));
        m_colSel = qMax(0, qMin(m_colSel, cols - 1));
        selectRange();
    }
    return true;
}

bool FlexGrid::setFixedRows(int fixedRows)
{
    if (fixedRows < 0 || fixedRows > m_rows)
        return false;
    if (fixedRows != m_fixedRows)
        rebuild(snapshot(), m_rows, m_cols, fixedRows, m_fixedCols);
    return true;
}

bool FlexGrid::setFixedCols(int fixedCols)
{
    if (fixedCols < 0 || fixedCols > m_cols)
        return false;
    if (fixedCols != m_fixedCols)
        rebuild(snapshot(), m_rows, m_cols, m_fixedRows, fixedCols);
    return true;
}

// --- cells -----------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const
{
    return cellAt(row, col).text;
}

bool FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (!inGrid(row, col))
        return false;
    Cell cell = cellAt(row, col);
    cell.text = text;
    putCell(row, col, cell);
    if (row < m_fixedRows)
        refreshHeaders();
    else if (col < m_fixedCols)
        refreshRowHeader(row);
    return true;
}

void FlexGrid::applyCellLook(int row, int col)
{
    if (row < m_fixedRows)
        refreshHeaders();
    else if (col < m_fixedCols)
        refreshRowHeader(row);
}

std::uint32_t FlexGrid::CellBackColor() const
{
    const Cell cell = cellAt(m_row, m_col);
    if (cell.back != NoColor)
        return cell.back;
    return isFixed(m_row, m_col) ? m_backColorFixed : m_backColor;
}

void FlexGrid::setCellBackColor(std::uint32_t color)
{
    if (!inGrid(m_row, m_col))
        return;
    Cell cell = cellAt(m_row, m_col);
    cell.back = color == 0 ? NoColor : color;
    putCell(m_row, m_col, cell);
    applyCellLook(m_row, m_col);
}

std::uint32_t FlexGrid::CellForeColor() const
{
    const Cell cell = cellAt(m_row, m_col);
    if (cell.fore != NoColor)
        return cell.fore;
    return isFixed(m_row, m_col) ? m_foreColorFixed : ToVbColor(palette().color(QPalette::Text));
}

void FlexGrid::setCellForeColor(std::uint32_t color)
{
    if (!inGrid(m_row, m_col))
        return;
    Cell cell = cellAt(m_row, m_col);
    cell.fore = color == 0 ? NoColor : color;
    putCell(m_row, m_col, cell);
    applyCellLook(m_row, m_col);
}

bool FlexGrid::CellFontBold() const
{
    return cellAt(m_row, m_col).bold;
}

void FlexGrid::setCellFontBold(bool bold)
{
    if (!inGrid(m_row, m_col))
        return;
    Cell cell = cellAt(m_row, m_col);
    cell.bold = bold;
    putCell(m_row, m_col, cell);
    applyCellLook(m_row, m_col);
}

int FlexGrid::CellAlignment() const
{
    const Cell cell = cellAt(m_row, m_col);
    return cell.alignment >= 0 ? cell.alignment : ColAlignment(m_col);
}

void FlexGrid::setCellAlignment(int alignment)
{
    if (!inGrid(m_row, m_col))
        return;
    Cell cell = cellAt(m_row, m_col);
    cell.alignment = alignment;
    putCell(m_row, m_col, cell);
    applyCellLook(m_row, m_col);
}

int FlexGrid::ColAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colAlignment[col] : flexAlignGeneral;
}

bool FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= m_cols || alignment < 0 || alignment > flexAlignGeneral)
        return false;
    m_colAlignment[col] = alignment;
    applyColAlignment(col);
    return true;
}

void FlexGrid::applyColAlignment(int col)
{
    if (col < m_fixedCols) {
        refreshHeaders();
        return;
    }
    for (int r = m_fixedRows; r < m_rows; ++r)
        if (QTableWidgetItem *it = item(r - m_fixedRows, col - m_fixedCols))
            it->setTextAlignment(alignmentFor(r, col));
}

void FlexGrid::Clear()
{
    m_syncing = true;
    QTableWidget::clearContents();
    for (auto &row : m_fixedTop)
        row.fill(Cell());
    for (auto &row : m_fixedLeft)
        row.fill(Cell());
    m_syncing = false;
    refreshHeaders();
}

bool FlexGrid::AddItem(const QString &item, int index)
{
    if (index < 0)
        index = m_rows;
    if (index < m_fixedRows || index > m_rows)
        return false;
    const int qr = index - m_fixedRows;
    m_syncing = true;
    insertRow(qr);
    m_syncing = false;
    ++m_rows;
    m_rowTwips.insert(index, -1);
    m_fixedLeft.insert(qr, QVector<Cell>(m_fixedCols));
    const QStringList parts = item.split(QLatin1Char('\t'));
    for (int c = 0; c < qMin(m_cols, int(parts.size())); ++c) {
        Cell cell;
        cell.text = parts[c];
        putCell(index, c, cell);
    }
    refreshRowHeader(index);
    selectRange(); // Row and Col stay the numbers they were
    return true;
}

bool FlexGrid::RemoveItem(int index)
{
    if (index < m_fixedRows || index >= m_rows || m_rows - m_fixedRows <= 1)
        return false;
    m_syncing = true;
    removeRow(index - m_fixedRows);
    m_syncing = false;
    --m_rows;
    m_rowTwips.removeAt(index);
    m_fixedLeft.removeAt(index - m_fixedRows);
    if (m_fixedCols > 0)
        refreshHeaders();
    if (m_row > index || m_row >= m_rows)
        m_row = qMax(m_fixedRows, m_row - 1);
    m_rowSel = m_row;
    m_colSel = m_col;
    selectRange();
    return true;
}

// --- sizes -----------------------------------------------------------------------------------

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= m_cols)
        return 0;
    return m_colTwips[col] < 0 ? DefaultColTwips : m_colTwips[col];
}

bool FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols || twips < -1 || TwipsToPixels(twips) > 0xFFFFF)
        return false;
    m_colTwips[col] = twips;
    refreshHeaderSizes();
    return true;
}

int FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    return m_rowTwips[row] < 0 ? defaultRowTwips() : m_rowTwips[row];
}

bool FlexGrid::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= m_rows || twips < -1 || TwipsToPixels(twips) > 0xFFFFF)
        return false;
    m_rowTwips[row] = twips;
    if (row >= m_fixedRows && twips < 0) {
        m_settingSizes = true;
        QTableWidget::setRowHeight(row - m_fixedRows, verticalHeader()->defaultSectionSize());
        m_settingSizes = false;
    }
    refreshHeaderSizes();
    return true;
}

// --- current cell and selection --------------------------------------------------------------

bool FlexGrid::setRow(int row)
{
    if (row < 0 || row >= m_rows)
        return false;
    const bool changed = row != m_row;
    if (changed)
        emit LeaveCell();
    m_row = row;
    m_rowSel = row;
    m_colSel = m_col;
    selectRange();
    if (changed) {
        viewport()->update(); // the focus mark moves with the row
        emit RowColChange();
        emit EnterCell();
    }
    return true;
}

bool FlexGrid::setCol(int col)
{
    if (col < 0 || col >= m_cols)
        return false;
    const bool changed = col != m_col;
    if (changed)
        emit LeaveCell();
    m_col = col;
    m_colSel = col;
    m_rowSel = m_row;
    selectRange();
    if (changed) {
        emit RowColChange();
        emit EnterCell();
    }
    return true;
}

bool FlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= m_rows)
        return false;
    m_rowSel = row;
    selectRange();
    emit SelChange();
    return true;
}

bool FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= m_cols)
        return false;
    m_colSel = col;
    selectRange();
    emit SelChange();
    return true;
}

void FlexGrid::selectRange()
{
    m_syncing = true;
    clearSelection();
    const int qr = m_row - m_fixedRows;
    const int qc = m_col - m_fixedCols;
    if (qr >= 0 && qc >= 0 && qr < rowCount() && qc < columnCount()) {
        setCurrentCell(qr, qc, QItemSelectionModel::NoUpdate);
        const int top = qMax(0, qMin(qr, m_rowSel - m_fixedRows));
        const int bottom = qMin(rowCount() - 1, qMax(qr, m_rowSel - m_fixedRows));
        const int left = qMax(0, qMin(qc, m_colSel - m_fixedCols));
        const int right = qMin(columnCount() - 1, qMax(qc, m_colSel - m_fixedCols));
        setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), true);
    }
    m_syncing = false;
}

int FlexGrid::CellLeft() const
{
    int x;
    if (m_col < m_fixedCols) {
        x = verticalHeader()->geometry().x();
        for (int c = 0; c < m_col; ++c)
            x += TwipsToPixels(ColWidth(c));
    } else {
        x = viewport()->geometry().x() + columnViewportPosition(m_col - m_fixedCols);
    }
    return PixelsToTwips(x);
}

int FlexGrid::CellTop() const
{
    int y;
    if (m_row < m_fixedRows) {
        y = horizontalHeader()->geometry().y();
        for (int r = 0; r < m_row; ++r)
            y += TwipsToPixels(RowHeight(r));
    } else {
        y = viewport()->geometry().y() + rowViewportPosition(m_row - m_fixedRows);
    }
    return PixelsToTwips(y);
}

int FlexGrid::CellWidth() const
{
    if (m_col < m_fixedCols)
        return PixelsToTwips(TwipsToPixels(ColWidth(m_col)));
    return PixelsToTwips(columnWidth(m_col - m_fixedCols));
}

int FlexGrid::CellHeight() const
{
    if (m_row < m_fixedRows)
        return PixelsToTwips(TwipsToPixels(RowHeight(m_row)));
    return PixelsToTwips(rowHeight(m_row - m_fixedRows));
}

int FlexGrid::TopRow() const
{
    const int qr = rowAt(0);
    return (qr < 0 ? 0 : qr) + m_fixedRows;
}

void FlexGrid::setTopRow(int row)
{
    if (row < m_fixedRows || row >= m_rows || columnCount() == 0)
        return;
    scrollTo(model()->index(row - m_fixedRows, 0), QAbstractItemView::PositionAtTop);
}

// --- look ------------------------------------------------------------------------------------

void FlexGrid::setBackColorFixed(std::uint32_t color)
{
    m_backColorFixed = color;
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        QPalette pal = header->palette();
        pal.setColor(QPalette::Button, VbColor(color));
        pal.setColor(QPalette::Window, VbColor(color));
        header->setPalette(pal);
    }
}

void FlexGrid::setForeColorFixed(std::uint32_t color)
{
    m_foreColorFixed = color;
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        QPalette pal = header->palette();
        pal.setColor(QPalette::ButtonText, VbColor(color));
        pal.setColor(QPalette::WindowText, VbColor(color));
        header->setPalette(pal);
    }
}

void FlexGrid::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, VbColor(color));
    setPalette(pal);
}

void FlexGrid::setScrollBars(int scrollBars)
{
    m_scrollBars = scrollBars;
    setHorizontalScrollBarPolicy(scrollBars & flexScrollBarHorizontal ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrollBars & flexScrollBarVertical ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setAllowUserResizing(int allow)
{
    m_allowUserResizing = allow;
    horizontalHeader()->setSectionResizeMode(allow & flexResizeColumns ? QHeaderView::Interactive
                                                                       : QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(allow & flexResizeRows ? QHeaderView::Interactive
                                                                  : QHeaderView::Fixed);
}

void FlexGrid::setRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
    if (on)
        viewport()->update();
}

// --- events ----------------------------------------------------------------------------------

void FlexGrid::setMouseCell(const QPoint &viewportPos)
{
    const int qr = rowAt(viewportPos.y());
    const int qc = columnAt(viewportPos.x());
    m_mouseRow = qr < 0 ? -1 : qr + m_fixedRows;
    m_mouseCol = qc < 0 ? -1 : qc + m_fixedCols;
}

void FlexGrid::mousePressEvent(QMouseEvent *event)
{
    setMouseCell(event->position().toPoint());
    const QPointF inGrid = viewport()->mapTo(this, event->position().toPoint());
    emit MouseDown(VbButton(event->button()), VbShift(event->modifiers()),
                   float(PixelsToTwips(int(inGrid.x()))), float(PixelsToTwips(int(inGrid.y()))));
    QTableWidget::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent *event)
{
    setMouseCell(event->position().toPoint());
    const QPointF inGrid = viewport()->mapTo(this, event->position().toPoint());
    QTableWidget::mouseReleaseEvent(event);
    emit MouseUp(VbButton(event->button()), VbShift(event->modifiers()),
                 float(PixelsToTwips(int(inGrid.x()))), float(PixelsToTwips(int(inGrid.y()))));
    if (event->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    setMouseCell(event->position().toPoint());
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void FlexGrid::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    // While the grid has the focus its current row carries the focus mark, a dashed ring across
    // the whole row: the current cell may lie in a column too narrow to show (a hidden id).
    const int qr = m_row - m_fixedRows;
    if (!hasFocus() || qr < 0 || qr >= rowCount() || isRowHidden(qr))
        return;
    const QRect ring(-horizontalOffset(), rowViewportPosition(qr), horizontalHeader()->length(), rowHeight(qr));
    if (ring.height() <= 0 || ring.width() <= 0)
        return;
    QPainter p(viewport());
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(ring.adjusted(0, 0, -1, -1));
    QPen dashes(Qt::black, 1);
    dashes.setDashPattern({2.0, 2.0});
    p.setPen(dashes);
    p.drawRect(ring.adjusted(0, 0, -1, -1));
}

void FlexGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}

void FlexGrid::mouseMoveEvent(QMouseEvent *event)
{
    setMouseCell(event->position().toPoint());
    QTableWidget::mouseMoveEvent(event);
}

void FlexGrid::keyPressEvent(QKeyEvent *event)
{
    // Tab moves on to the window's next control, and Esc belongs to the window (its cancel
    // button): neither is a key of the grid.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    int keyCode = VbKeyCode(event);
    if (keyCode != 0)
        emit KeyDown(keyCode, VbShift(event->modifiers()));
    if (keyCode == 0 && VbKeyCode(event) != 0)
        return; // the handler swallowed the key
    int keyAscii = VbKeyAscii(event);
    if (keyAscii != 0) {
        const bool handled = isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::KeyPress));
        emit KeyPress(keyAscii);
        // Characters do nothing more in a flex grid that handles its keys. In one that does not,
        // Return does what a double click does (a list's pick) or, without one, reaches the
        // window (its default button); Space clicks the current cell.
        if (!handled && keyAscii == vbKeyReturn) {
            if (isSignalConnected(QMetaMethod::fromSignal(&FlexGrid::DblClick)))
                emit DblClick();
            else
                event->ignore();
        } else if (!handled && keyAscii == vbKeySpace) {
            emit Click();
        }
        return;
    }
    QTableWidget::keyPressEvent(event);
}
