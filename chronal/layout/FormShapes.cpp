#include "chronal/layout/FormShapes.h"

#include "platform/forms/Twips.h"

#include <QPainterPath>
#include <QPolygon>
#include <QWidget>

QRegion RoundShape(const QRect &client)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(client.left(), client.top(), client.width() - 1, client.height() - 1), 20, 20);
    return QRegion(path.toFillPolygon().toPolygon());
}

QRegion GlassShape(const QWidget &window)
{
    QRegion region;
    for (const QWidget *widget : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString name = widget->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || widget->window() != &window)
            continue;
        const int left = TwipsToPixels(TwipsLeft(widget));
        const int top = TwipsToPixels(TwipsTop(widget));
        const int right = TwipsToPixels(TwipsLeft(widget) + TwipsWidth(widget));
        const int bottom = TwipsToPixels(TwipsTop(widget) + TwipsHeight(widget));
        region += QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    }
    return region;
}
