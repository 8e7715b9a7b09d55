#include "platform/report/ReportLayout.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

namespace {

QColor colourOf(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// A font for a painter whose units are twips: a point is 20 twips.
QFont fontOf(const ReportFont &f)
{
    QFont font(f.Name);
    font.setPixelSize(qMax(1, qRound(f.Size * 20.0)));
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

int alignmentFlags(const PlacedItem &item)
{
    int flags = Qt::AlignTop;
    switch (item.alignment) {
    case ItemAlignment::Left: flags |= Qt::AlignLeft; break;
    case ItemAlignment::Right: flags |= Qt::AlignRight; break;
    case ItemAlignment::Center: flags |= Qt::AlignHCenter; break;
    }
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

} // namespace

QList<PlacedItem> ReportPage::itemsOf(const QString &control) const
{
    QList<PlacedItem> found;
    for (const PlacedItem &item : items)
        if (item.control.compare(control, Qt::CaseInsensitive) == 0)
            found << item;
    return found;
}

QList<PlacedItem> ReportPage::itemsInSection(const QString &section) const
{
    QList<PlacedItem> found;
    for (const PlacedItem &item : items)
        if (item.section.compare(section, Qt::CaseInsensitive) == 0)
            found << item;
    return found;
}

QString ReportPage::text() const
{
    QStringList lines;
    for (const PlacedItem &item : items)
        if (item.kind == PlacedItem::Text)
            lines << item.text;
    return lines.join(QLatin1Char('\n'));
}

void PaintReportPage(QPainter &painter, const ReportLayout &layout, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= layout.pages.size())
        return;
    for (const PlacedItem &item : layout.pages[pageIndex].items) {
        painter.save();
        switch (item.kind) {
        case PlacedItem::Text: {
            painter.setClipRect(item.rect);
            if (item.opaque)
                painter.fillRect(item.rect, colourOf(item.backColor));
            painter.setFont(fontOf(item.font));
            painter.setPen(colourOf(item.foreColor));
            QString text = item.text;
            text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            painter.drawText(item.rect, alignmentFlags(item), text);
            break;
        }
        case PlacedItem::Line: {
            QPen pen(colourOf(item.foreColor));
            pen.setWidth(qMax(1, item.lineWidth));
            painter.setPen(pen);
            painter.drawLine(item.rect.topLeft(), item.rect.topLeft() + QPoint(item.rect.width(), item.rect.height()));
            break;
        }
        case PlacedItem::Image:
            if (!item.image.isNull()) {
                painter.setClipRect(item.rect);
                // A picture shows at its natural size (15 twips a pixel) from the box's corner.
                painter.drawImage(QRect(item.rect.topLeft(), item.image.size() * 15), item.image);
            }
            break;
        }
        painter.restore();
    }
}
