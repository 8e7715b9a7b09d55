#include "platform/forms/TabOrder.h"

#include "platform/forms/KeyboardConventions.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace {

// A control that is one Tab stop as a whole.
bool isStop(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || IsKeyboardButton(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

// A pane or frame holding a control that takes Tab.
bool holdsStops(const QWidget *w)
{
    const QList<QWidget *> inside = w->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(), [](const QWidget *c) {
        return !c->isWindow() && ((c->focusPolicy() & Qt::TabFocus) || IsKeyboardButton(c));
    });
}

bool sameRow(const QRect &a, const QRect &b)
{
    const int overlap = qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top());
    return overlap * 2 >= qMin(a.height(), b.height());
}

// The stops inside container, in reading order.
void collect(QWidget *container, QList<QWidget *> &stops)
{
    QList<QWidget *> items;
    const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Only what takes Tab has a place in the order (a picture behind the controls has none).
    for (QWidget *w : children)
        if (!w->isWindow() && !w->objectName().startsWith(QLatin1String("qt_")) && (isStop(w) || holdsStops(w)))
            items.append(w);
    // Top to bottom, then row by row left to right.
    std::stable_sort(items.begin(), items.end(),
                     [](const QWidget *a, const QWidget *b) { return a->geometry().top() < b->geometry().top(); });
    for (qsizetype first = 0; first < items.size();) {
        qsizetype end = first + 1;
        while (end < items.size() && sameRow(items.at(first)->geometry(), items.at(end)->geometry()))
            ++end;
        std::stable_sort(items.begin() + first, items.begin() + end, [](const QWidget *a, const QWidget *b) {
            return a->geometry().left() < b->geometry().left();
        });
        first = end;
    }
    for (QWidget *w : std::as_const(items)) {
        if (isStop(w))
            stops.append(w);
        else
            collect(w, stops);
    }
}

} // namespace

void OrderTabStopsByPlace(QWidget *window)
{
    QList<QWidget *> stops;
    collect(window, stops);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
}
