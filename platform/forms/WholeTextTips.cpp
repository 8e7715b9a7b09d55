#include "platform/forms/WholeTextTips.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QToolTip>

namespace {

const char *const kProperty = "showsWholeTextTips";

QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

class TipFilter : public QObject
{
public:
    TipFilter(QAbstractItemView *view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !m_view || !m_view->model())
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        if (auto *header = qobject_cast<QHeaderView *>(watched))
            return headingTip(*header, *help);
        if (watched != m_view->viewport())
            return false;
        const QModelIndex index = m_view->indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false; // the cell's own tool tip, or the view's
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty() || NeededCellWidth(*m_view, index) <= m_view->visualRect(index).width()) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), text, m_view->viewport());
        return true;
    }

private:
    bool headingTip(QHeaderView &header, QHelpEvent &help)
    {
        const int logical = header.logicalIndexAt(help.pos());
        if (logical < 0)
            return false;
        QAbstractItemModel *model = header.model();
        if (model->headerData(logical, header.orientation(), Qt::ToolTipRole).isValid())
            return false;
        const QString text = model->headerData(logical, header.orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty() || NeededHeadingWidth(header, logical) <= header.sectionSize(logical)) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help.globalPos(), text, &header);
        return true;
    }

    QPointer<QAbstractItemView> m_view;
};

} // namespace

void ShowWholeTextTips(QAbstractItemView *view)
{
    if (!view || ShowsWholeTextTips(view))
        return;
    view->setProperty(kProperty, true);
    view->setTextElideMode(Qt::ElideRight);
    auto *filter = new TipFilter(view);
    view->viewport()->installEventFilter(filter);
    for (QHeaderView *header : view->findChildren<QHeaderView *>())
        if (header->parent() == view) {
            header->setTextElideMode(Qt::ElideRight);
            header->installEventFilter(filter);
        }
}

bool ShowsWholeTextTips(const QAbstractItemView *view)
{
    if (auto *header = qobject_cast<const QHeaderView *>(view))
        view = qobject_cast<const QAbstractItemView *>(header->parent());
    return view && view->property(kProperty).toBool();
}

int NeededCellWidth(const QAbstractItemView &view, const QModelIndex &index)
{
    // The delegate's own measure of the cell, with its margins and decorations, for the text
    // alone: the height it may wrap to is not asked for.
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.font = view.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    QAbstractItemDelegate *delegate = view.itemDelegateForIndex(index);
    return delegate ? delegate->sizeHint(option, index).width() : 0;
}

int NeededHeadingWidth(const QHeaderView &header, int logicalIndex)
{
    QAbstractItemModel *model = header.model();
    QFont font = header.font();
    const QVariant own = model->headerData(logicalIndex, header.orientation(), Qt::FontRole);
    if (own.canConvert<QFont>())
        font = qvariant_cast<QFont>(own);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString &line :
         lines(model->headerData(logicalIndex, header.orientation(), Qt::DisplayRole).toString()))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    int needed = widest + 2 * margin;
    if (header.isSortIndicatorShown() && header.sortIndicatorSection() == logicalIndex)
        needed += header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
    return needed;
}
