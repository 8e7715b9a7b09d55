#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

// List-box and combo-box features beyond the controls' own properties, as the list-box and
// combo-box messages of Windows give them. Stateless: create one where it is needed. Sizes and
// positions are in pixels, tab stops in dialog units, item indexes from 0.
class ListBoxAPI
{
public:
    // The first item after startIndex (-1: from the first) whose text begins with search, or with
    // ExactMatch equals it, without regard to case; the search wraps round to the items up to
    // startIndex. -1 when none matches; 0 for a control that is no list box or combo box.
    int FindString(QWidget *ctrl, const QString &search, int startIndex = -1, bool ExactMatch = false);
    // The height of an item of a list box or of a combo box's list; 0 for other controls.
    int GetItemHeight(QWidget *ctrl);
    // Sets that height (its low 16 bits) and redraws; other controls are left alone.
    void SetItemHeight(QWidget *ctrl, int newHeight);
    // The width over which the list scrolls sideways (0 until set).
    int GetHorizontalExtent(QListWidget *lb);
    // A width above the list's own brings up a horizontal scroll bar.
    void SetHorizontalExtent(QListWidget *lb, int newWidth);
    // Selects or deselects items firstItem to lastItem of a multi-selection list; a negative
    // lastItem is the last item, and the caller's variable gets that index.
    void SelItemRange(QListWidget *lb, bool newState, int firstItem, int &lastItem);
    void SelItemRange(QListWidget *lb, bool newState, int firstItem);
    // Tab stops of the items' texts: none gives the default stops, one an equal distance, more
    // the positions, in dialog units (a quarter of the font's average character width).
    void LBSetTabStops(QListWidget *lb, const QList<int> &tabStops);
    // The indexes of the selected items at entries 1 to n (entry 0 unused); no entries when none.
    QList<int> GetSelItems(QListWidget *lb);
    // The nearest item to a point of the list's client area in the low word, and 1 in the high
    // word when the point lies outside the client area.
    int ItemFromPoint(QListWidget *lb, int x, int y);
    // How many whole items the client area shows. An item height of 0 raises VbError 11.
    int VisibleItems(QListWidget *lb);
    void ShowDropDown(QComboBox *cb, bool showIt);
    bool GetDroppedState(QComboBox *cb);
    // The edges of the dropped-down list on the screen (where it drops when it is closed).
    void GetDroppedControlRect(QComboBox *cb, int &Left, int &Top, int &Right, int &Bottom);
    // The width of the drop-down list: its minimum width or the combo box's, whichever is larger.
    int GetDroppedWidth(QComboBox *cb);
    void SetDroppedWidth(QComboBox *cb, int newWidth);
    // The most characters the user can type into the combo box's edit field (0: no limit).
    void SetMaxLength(QComboBox *cb, int MaxLength);
};
