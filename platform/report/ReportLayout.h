#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

struct ReportFont
{
    QString Name = QStringLiteral("Arial");
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    friend bool operator==(const ReportFont &, const ReportFont &) = default;
};

enum class ItemAlignment { Left, Right, Center };

// One thing placed on a page, in twips from the page's top-left corner (margins included).
struct PlacedItem
{
    enum Kind { Text, Line, Image };

    Kind kind = Text;
    QRect rect; // a line runs from rect.topLeft() to rect.topLeft() + (width, height)
    QString text;
    ReportFont font;
    quint32 foreColor = 0; // &H00BBGGRR&
    quint32 backColor = 0x00FFFFFF;
    bool opaque = false;
    ItemAlignment alignment = ItemAlignment::Left;
    bool wordWrap = true;
    int lineWidth = 15; // twips
    QImage image;       // drawn at its natural size from the top-left corner, clipped to rect
    QString section;    // the section and control it came from
    QString control;
};

struct ReportPage
{
    QList<PlacedItem> items;

    // Copies of the items that came from a control (by name, without regard to case), in placing
    // order. Copies, so that they outlive a page or layout that was only a temporary
    // (report.Layout().pages.first().itemsOf(...)).
    QList<PlacedItem> itemsOf(const QString &control) const;
    // Copies of the items that came from a section, in placing order.
    QList<PlacedItem> itemsInSection(const QString &section) const;
    // Every text of the page in placing order, one per line.
    QString text() const;
};

struct ReportLayout
{
    int pageWidth = 0; // twips
    int pageHeight = 0;
    QList<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
};

// Paints one page with the painter's coordinates in twips (the caller scales the painter to its
// device: 1440 twips per inch).
void PaintReportPage(QPainter &painter, const ReportLayout &layout, int pageIndex);
