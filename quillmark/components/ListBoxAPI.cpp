#include "quillmark/components/ListBoxAPI.h"

#include "platform/vb/VbError.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace {

// Draws the items of a list with the sizes and tab stops set through ListBoxAPI.
class ListItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int itemHeight = 0;    // 0: the style's
    int extent = 0;        // the scrollable width, 0: the items' own
    QList<qreal> tabStops; // pixels; empty: the default stops
    qreal tabDistance = 0; // one equal distance, 0: none

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (itemHeight > 0)
            size.setHeight(itemHeight);
        if (extent > size.width())
            size.setWidth(extent);
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if ((tabStops.isEmpty() && tabDistance <= 0) || !text.contains(QLatin1Char('\t'))) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        if (!tabStops.isEmpty())
            textOption.setTabArray(tabStops);
        else
            textOption.setTabStopDistance(tabDistance);
        painter->save();
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(opt.rect.adjusted(2, 0, -2, 0)), text, textOption);
        painter->restore();
    }
};

ListItemDelegate *DelegateOf(QAbstractItemView *view)
{
    if (auto *own = dynamic_cast<ListItemDelegate *>(view->itemDelegate()))
        return own;
    auto *delegate = new ListItemDelegate(view);
    view->setItemDelegate(delegate);
    return delegate;
}

const ListItemDelegate *OwnDelegate(const QAbstractItemView *view)
{
    return dynamic_cast<const ListItemDelegate *>(view->itemDelegate());
}

// The list of a list box or of a combo box; null for other controls.
QAbstractItemView *ListOf(QWidget *ctrl)
{
    if (auto *lb = qobject_cast<QListWidget *>(ctrl))
        return lb;
    if (auto *cb = qobject_cast<QComboBox *>(ctrl))
        return cb->view();
    return nullptr;
}

int ItemHeightOf(QAbstractItemView *view)
{
    if (const ListItemDelegate *own = OwnDelegate(view); own && own->itemHeight > 0)
        return own->itemHeight;
    if (view->model() && view->model()->rowCount() > 0)
        return view->sizeHintForRow(0);
    QStyleOptionViewItem option;
    option.initFrom(view);
    return view->itemDelegate()->sizeHint(option, QModelIndex()).height() > 0
               ? view->itemDelegate()->sizeHint(option, QModelIndex()).height()
               : view->fontMetrics().height();
}

} // namespace

int ListBoxAPI::FindString(QWidget *ctrl, const QString &search, int startIndex, bool ExactMatch)
{
    QStringList texts;
    if (auto *lb = qobject_cast<QListWidget *>(ctrl)) {
        for (int i = 0; i < lb->count(); ++i)
            texts.append(lb->item(i)->text());
    } else if (auto *cb = qobject_cast<QComboBox *>(ctrl)) {
        for (int i = 0; i < cb->count(); ++i)
            texts.append(cb->itemText(i));
    } else {
        return 0;
    }
    const int n = int(texts.size());
    const int start = (startIndex < -1 || startIndex >= n) ? -1 : startIndex;
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const QString &text = texts.at(i);
        const bool match = ExactMatch ? text.compare(search, Qt::CaseInsensitive) == 0
                                      : text.startsWith(search, Qt::CaseInsensitive);
        if (match)
            return i;
    }
    return -1;
}

int ListBoxAPI::GetItemHeight(QWidget *ctrl)
{
    QAbstractItemView *view = ListOf(ctrl);
    return view ? ItemHeightOf(view) : 0;
}

void ListBoxAPI::SetItemHeight(QWidget *ctrl, int newHeight)
{
    QAbstractItemView *view = ListOf(ctrl);
    if (!view)
        return;
    DelegateOf(view)->itemHeight = newHeight & 0xFFFF;
    view->doItemsLayout();
    ctrl->update();
    view->viewport()->update();
}

int ListBoxAPI::GetHorizontalExtent(QListWidget *lb)
{
    const ListItemDelegate *own = OwnDelegate(lb);
    return own ? own->extent : 0;
}

void ListBoxAPI::SetHorizontalExtent(QListWidget *lb, int newWidth)
{
    DelegateOf(lb)->extent = newWidth;
    lb->doItemsLayout();
    lb->viewport()->update();
}

void ListBoxAPI::SelItemRange(QListWidget *lb, bool newState, int firstItem, int &lastItem)
{
    if (lastItem < 0)
        lastItem = lb->count() - 1;
    const auto mode = lb->selectionMode();
    if (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection)
        return; // the message is for lists that select several items
    for (int i = qMax(firstItem, 0); i <= lastItem && i < lb->count(); ++i)
        lb->item(i)->setSelected(newState);
}

void ListBoxAPI::SelItemRange(QListWidget *lb, bool newState, int firstItem)
{
    int lastItem = -1;
    SelItemRange(lb, newState, firstItem, lastItem);
}

void ListBoxAPI::LBSetTabStops(QListWidget *lb, const QList<int> &tabStops)
{
    const qreal pixelsPerUnit = lb->fontMetrics().averageCharWidth() / 4.0;
    ListItemDelegate *delegate = DelegateOf(lb);
    delegate->tabStops.clear();
    delegate->tabDistance = 0;
    if (tabStops.size() == 1) {
        delegate->tabDistance = tabStops.first() * pixelsPerUnit;
    } else {
        for (int stop : tabStops)
            delegate->tabStops.append(stop * pixelsPerUnit);
    }
    lb->viewport()->update();
}

QList<int> ListBoxAPI::GetSelItems(QListWidget *lb)
{
    QList<int> selected;
    for (int i = 0; i < lb->count(); ++i) {
        if (lb->item(i)->isSelected())
            selected.append(i);
    }
    if (selected.isEmpty())
        return {};
    selected.prepend(0); // entry 0 is not used
    return selected;
}

int ListBoxAPI::ItemFromPoint(QListWidget *lb, int x, int y)
{
    const QRect client = lb->viewport()->rect();
    const bool outside = !client.contains(x, y);
    int nearest = 0;
    if (lb->count() > 0) {
        const QPoint inside(qBound(client.left(), x, client.right()), qBound(client.top(), y, client.bottom()));
        const QModelIndex index = lb->indexAt(inside);
        if (index.isValid()) {
            nearest = index.row();
        } else {
            // below or beside the items: the nearest one by its vertical place
            nearest = lb->count() - 1;
            for (int i = 0; i < lb->count(); ++i) {
                if (lb->visualItemRect(lb->item(i)).bottom() >= inside.y()) {
                    nearest = i;
                    break;
                }
            }
        }
    }
    return (nearest & 0xFFFF) | ((outside ? 1 : 0) << 16);
}

int ListBoxAPI::VisibleItems(QListWidget *lb)
{
    const int itemHeight = ItemHeightOf(lb);
    if (itemHeight == 0)
        throw VbError(11);
    return lb->viewport()->height() / itemHeight;
}

void ListBoxAPI::ShowDropDown(QComboBox *cb, bool showIt)
{
    if (showIt)
        cb->showPopup();
    else
        cb->hidePopup();
}

bool ListBoxAPI::GetDroppedState(QComboBox *cb)
{
    return cb->view()->window() != cb->window() && cb->view()->window()->isVisible();
}

void ListBoxAPI::GetDroppedControlRect(QComboBox *cb, int &Left, int &Top, int &Right, int &Bottom)
{
    QRect rect;
    if (GetDroppedState(cb)) {
        QWidget *popup = cb->view()->window();
        rect = QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    } else {
        const QPoint topLeft = cb->mapToGlobal(QPoint(0, 0));
        const int rows = qMin(cb->count(), cb->maxVisibleItems());
        rect = QRect(topLeft, QSize(GetDroppedWidth(cb), cb->height() + rows * GetItemHeight(cb) + 2));
    }
    Left = rect.left();
    Top = rect.top();
    Right = rect.left() + rect.width();
    Bottom = rect.top() + rect.height();
}

int ListBoxAPI::GetDroppedWidth(QComboBox *cb)
{
    return qMax(cb->view()->minimumWidth(), cb->width());
}

void ListBoxAPI::SetDroppedWidth(QComboBox *cb, int newWidth)
{
    cb->view()->setMinimumWidth(qMax(newWidth, 0));
}

void ListBoxAPI::SetMaxLength(QComboBox *cb, int MaxLength)
{
    if (QLineEdit *edit = cb->lineEdit())
        edit->setMaxLength(MaxLength > 0 ? MaxLength : 32767);
}
