#include "platform/grid/HierGrid.h"

#include "platform/forms/Twips.h"

#include <QHeaderView>

namespace {
constexpr int DefaultColTwips = 960;
}

HierGrid::HierGrid(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setColumnCount(2);
    header()->setMinimumSectionSize(0);
    header()->setStretchLastSection(false);
    header()->setDefaultSectionSize(TwipsToPixels(DefaultColTwips));
    m_colTwips.resize(2, -1);
    connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section < m_colTwips.size() && TwipsToPixels(ColWidth(section)) != size)
            m_colTwips[section] = PixelsToTwips(size);
    });
}

bool HierGrid::setRows(int rows)
{
    if (rows < 1)
        return false;
    while (topLevelItemCount() > rows - 1)
        delete takeTopLevelItem(topLevelItemCount() - 1);
    while (topLevelItemCount() < rows - 1)
        addTopLevelItem(new QTreeWidgetItem);
    m_row = qMin(m_row, rows - 1);
    return true;
}

bool HierGrid::setCols(int cols)
{
    if (cols < 1)
        return false;
    setColumnCount(cols);
    m_colTwips.resize(cols, -1);
    m_col = qMin(m_col, cols - 1);
    return true;
}

QString HierGrid::TextMatrix(int row, int col) const
{
    if (col < 0 || col >= Cols() || row < 0 || row >= Rows())
        return QString();
    if (row == 0)
        return headerItem()->text(col);
    return topLevelItem(row - 1)->text(col);
}

bool HierGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (col < 0 || col >= Cols() || row < 0 || row >= Rows())
        return false;
    if (row == 0)
        headerItem()->setText(col, text);
    else
        topLevelItem(row - 1)->setText(col, text);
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

void HierGrid::setRedraw(bool on)
{
    m_redraw = on;
    setUpdatesEnabled(on);
}

void HierGrid::Clear()
{
    for (int c = 0; c < Cols(); ++c)
        headerItem()->setText(c, QString());
    for (int r = 0; r < topLevelItemCount(); ++r)
        for (int c = 0; c < Cols(); ++c)
            topLevelItem(r)->setText(c, QString());
}
