#include "chronal/layout/LayoutBar.h"

#include "chronal/layout/GimbrelCtrl.h"

#include <QWidget>

#include <cmath>
#include <limits>

void UnhookBar(const QList<QMetaObject::Connection> &hooks)
{
    for (const QMetaObject::Connection &hook : hooks)
        QObject::disconnect(hook);
}

void StackBar(const GimbrelCtrl *bar, bool front)
{
    auto *w = bar ? qobject_cast<QWidget *>(bar->ctrl()) : nullptr;
    if (!w)
        return;
    if (front)
        w->raise();
    else
        w->lower();
}

QString IndexedName(const QString &name, int index)
{
    if (index >= 0)
        return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    return name;
}

qint32 EncodeLayoutValue(double value, double factor)
{
    const double rounded = std::nearbyint(value * 1000) / 1000;
    const double scaled = std::nearbyint(rounded * factor);
    // Beyond the range of a DWORD the nearest value it holds is kept.
    if (!(scaled >= double(std::numeric_limits<qint32>::min())))
        return std::numeric_limits<qint32>::min();
    if (scaled > double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(scaled);
}
