#pragma once

class QAbstractItemView;
class QHeaderView;
class QModelIndex;

// A grid or list whose cells and headings are cut short with an ellipsis when their column is too
// narrow for them, and show their whole text as a tool tip under the mouse. A cell that has a tool
// tip of its own keeps it.
void ShowWholeTextTips(QAbstractItemView *view);
// Whether the view (or the view a heading belongs to) shows the whole text of a cut cell as its
// tool tip.
bool ShowsWholeTextTips(const QAbstractItemView *view);

// The width in pixels a cell's or heading's text needs in its view (with the margins the view
// draws around it).
int NeededCellWidth(const QAbstractItemView &view, const QModelIndex &index);
int NeededHeadingWidth(const QHeaderView &header, int logicalIndex);
