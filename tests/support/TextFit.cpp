#include "TextFit.h"

#include "platform/forms/ImageLabel.h"
#include "platform/forms/WholeTextTips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>

namespace {

// Rows of a grid or list looked at: enough for every list the windows fill in the tests.
constexpr int kRowsLooked = 300;

// The text as the control shows it: "&File" shows "File", "&&" one "&".
QString Shown(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != QLatin1Char('&')) {
                out += text.at(i);
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

int Widest(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Shown, and at least partly inside the window: a control placed beyond the window's edges (as
// some windows keep a frame there) is no part of what the user sees.
bool ShownIn(const QWidget &control, const QWidget &window)
{
    if (!control.isVisibleTo(&window) || control.width() <= 0 || control.height() <= 0)
        return false;
    const QRect area(control.mapTo(&window, QPoint(0, 0)), control.size());
    return window.rect().intersects(area);
}

class Walker
{
public:
    explicit Walker(QWidget &window) : m_window(window) {}

    QList<TextCut> walk()
    {
        for (QWidget *w : m_window.findChildren<QWidget *>()) {
            if (!ShownIn(*w, m_window) || w->window() != &m_window)
                continue;
            if (auto *label = qobject_cast<QLabel *>(w))
                label_(*label);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                button_(*button);
            else if (auto *box = qobject_cast<QGroupBox *>(w))
                group(*box);
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                combo_(*combo);
            else if (auto *view = qobject_cast<QAbstractItemView *>(w))
                view_(*view);
        }
        return m_cuts;
    }

private:
    void cut(const QWidget &control, const QString &suffix, const QString &kind, const QString &text, int needed,
             int room)
    {
        if (needed > room)
            m_cuts << TextCut {control.objectName() + suffix, kind, text, needed, room};
    }

    void label_(const QLabel &label)
    {
        if (IsImageLabel(&label) || label.text().isEmpty())
            return;
        // A label inside a composite control (a spin box's, a calendar's) is its control's part.
        if (label.objectName().isEmpty() || label.objectName().startsWith(QLatin1String("qt_")))
            return;
        const QRect contents = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                                             -label.margin());
        int indent = label.indent();
        if (indent < 0)
            indent = label.frameWidth() > 0 ? label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
        const int room = contents.width() - (label.alignment() & Qt::AlignHCenter ? 0 : std::max(indent, 0));
        const bool rich = label.textFormat() == Qt::RichText
                          || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(label.font());
            doc.setDocumentMargin(0);
            doc.setHtml(label.text());
            if (label.wordWrap()) {
                doc.setTextWidth(room);
                cut(label, QString(), QStringLiteral("label (height)"), doc.toPlainText(), int(doc.size().height()),
                    contents.height());
            } else {
                cut(label, QString(), QStringLiteral("label"), doc.toPlainText(), int(std::ceil(doc.idealWidth())),
                    room);
            }
            return;
        }
        const QString text = label.buddy() ? Shown(label.text()) : label.text();
        const QFontMetrics metrics = label.fontMetrics();
        if (label.wordWrap()) {
            const QRect bounds = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
            cut(label, QString(), QStringLiteral("label (height)"), text, bounds.height(), contents.height());
            cut(label, QString(), QStringLiteral("label"), text, bounds.width(), room);
            return;
        }
        cut(label, QString(), QStringLiteral("label"), text, Widest(metrics, text), room);
    }

    void button_(const QAbstractButton &button)
    {
        const QString text = Shown(button.text());
        if (text.isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        QStyle::SubElement contents;
        if (qobject_cast<const QCheckBox *>(&button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(&button))
            contents = QStyle::SE_RadioButtonContents;
        else if (qobject_cast<const QPushButton *>(&button))
            contents = QStyle::SE_PushButtonContents;
        else
            return;
        const QRect room = button.style()->subElementRect(contents, &option, &button);
        if (button.property("wordWrap").toBool()) {
            // A caption that runs onto further lines within the button.
            const QRect bounds = button.fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000),
                                                                   Qt::TextWordWrap, text);
            cut(button, QString(), QStringLiteral("button (height)"), text, bounds.height(), button.height());
            cut(button, QString(), QStringLiteral("button"), text, bounds.width(), room.width());
            return;
        }
        int needed = Widest(button.fontMetrics(), text);
        if (!button.icon().isNull())
            needed += button.iconSize().width() + 4;
        // A check box's text keeps a few pixels from its box (the focus frame around the text).
        cut(button, QString(), QStringLiteral("button"), text, needed, room.width());
    }

    void group(const QGroupBox &box)
    {
        const QString text = Shown(box.title());
        if (text.isEmpty())
            return;
        // The title and the frame's gaps either side of it.
        cut(box, QString(), QStringLiteral("heading"), text, box.fontMetrics().horizontalAdvance(text) + 12,
            box.width());
    }

    void combo_(QComboBox &combo)
    {
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.editable = combo.isEditable();
        option.frame = combo.hasFrame();
        const QRect field =
            combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
        // The text stands a pixel in from the field's edges (the line edit's own margins when the
        // box can be typed into).
        const int room = field.width() - (combo.isEditable() ? 4 : 2);
        const QFontMetrics metrics = combo.fontMetrics();
        int widest = -1;
        for (int i = 0; i < combo.count(); ++i) {
            const int needed = metrics.horizontalAdvance(combo.itemText(i))
                               + (combo.itemIcon(i).isNull() ? 0 : combo.iconSize().width() + 4);
            if (needed > room && (widest < 0 || needed > metrics.horizontalAdvance(combo.itemText(widest))))
                widest = i;
        }
        if (widest >= 0)
            cut(combo, QStringLiteral("[%1]").arg(widest), QStringLiteral("entry"), combo.itemText(widest),
                metrics.horizontalAdvance(combo.itemText(widest)), room);
        popup(combo);
    }

    // The open list: each entry against the list's width.
    void popup(QComboBox &combo)
    {
        if (combo.count() == 0 || !combo.isEnabled())
            return;
        combo.showPopup();
        QAbstractItemView *view = combo.view();
        const int room = view->viewport()->width();
        // What the list's entries draw around their text, from an entry of the list's own long
        // enough that no smallest width of the style hides it (added for the measure, then taken
        // away again).
        const QString probe(60, QLatin1Char('W'));
        int around = 0;
        {
            const QSignalBlocker quiet(&combo);
            combo.addItem(probe);
            const QModelIndex index =
                combo.model()->index(combo.count() - 1, combo.modelColumn(), combo.rootModelIndex());
            around = view->sizeHintForIndex(index).width() - view->fontMetrics().horizontalAdvance(probe);
            combo.removeItem(combo.count() - 1);
        }
        const QFontMetrics metrics = view->fontMetrics();
        int worst = -1, worstNeeded = 0;
        for (int i = 0; i < combo.count(); ++i) {
            const int needed = metrics.horizontalAdvance(combo.itemText(i)) + around
                               + (combo.itemIcon(i).isNull() ? 0 : combo.iconSize().width() + 4);
            if (needed > room && needed > worstNeeded) {
                worst = i;
                worstNeeded = needed;
            }
        }
        combo.hidePopup();
        if (worst >= 0)
            cut(combo, QStringLiteral("[%1]").arg(worst), QStringLiteral("list entry"), combo.itemText(worst),
                worstNeeded, room);
    }

    void view_(QAbstractItemView &view)
    {
        QAbstractItemModel *model = view.model();
        if (!model)
            return;
        const bool elides = ShowsWholeTextTips(&view) && view.textElideMode() != Qt::ElideNone;
        for (QHeaderView *header : view.findChildren<QHeaderView *>()) {
            if (header->parent() != &view || !header->isVisible())
                continue;
            for (int logical = 0; logical < header->count(); ++logical) {
                if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
                    continue;
                const QString text = model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
                if (text.isEmpty())
                    continue;
                const int needed = NeededHeadingWidth(*header, logical);
                const int room = header->orientation() == Qt::Horizontal ? header->sectionSize(logical)
                                                                         : header->width();
                if (needed > room && !(elides && header->textElideMode() != Qt::ElideNone))
                    cut(view, QStringLiteral("[heading %1]").arg(logical), QStringLiteral("heading"), text, needed,
                        room);
            }
        }
        if (elides)
            return; // every cell shows its whole text as a tool tip when it is cut
        const int rows = std::min(model->rowCount(view.rootIndex()), kRowsLooked);
        const int cols = model->columnCount(view.rootIndex());
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const QModelIndex index = model->index(r, c, view.rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || index.data(Qt::ToolTipRole).toString() == text)
                    continue;
                int room = 0;
                if (auto *table = qobject_cast<QTableView *>(&view)) {
                    if (table->isColumnHidden(c) || table->isRowHidden(r) || table->columnWidth(c) <= 0)
                        continue;
                    room = table->columnWidth(c);
                } else if (auto *tree = qobject_cast<QTreeView *>(&view)) {
                    if (tree->isColumnHidden(c) || tree->columnWidth(c) <= 0)
                        continue;
                    room = tree->columnWidth(c) - (c == 0 ? tree->indentation() * (tree->rootIsDecorated() ? 1 : 0)
                                                          : 0);
                } else {
                    room = view.viewport()->width();
                }
                cut(view, QStringLiteral("[%1,%2]").arg(r).arg(c), QStringLiteral("cell"), text,
                    NeededCellWidth(view, index), room);
            }
        }
    }

    QWidget &m_window;
    QList<TextCut> m_cuts;
};

} // namespace

QList<TextCut> TextCuts(QWidget &window)
{
    return Walker(window).walk();
}

QString Describe(const QString &window, const QList<TextCut> &cuts)
{
    QStringList lines;
    for (const TextCut &c : cuts)
        lines << QStringLiteral("%1.%2 (%3) \"%4\": needs %5 px, has %6")
                     .arg(window, c.control, c.kind, c.text)
                     .arg(c.needed)
                     .arg(c.room);
    return lines.join(QLatin1Char('\n'));
}

namespace {

QColor BehindOf(const QWidget &control)
{
    for (const QWidget *w = &control; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow() || w->testAttribute(Qt::WA_StyledBackground))
            return w->palette().color(w->backgroundRole());
    return control.palette().color(QPalette::Window);
}

QColor BrushColour(const QVariant &brush, const QColor &otherwise)
{
    if (brush.canConvert<QBrush>()) {
        const QBrush b = qvariant_cast<QBrush>(brush);
        if (b.style() != Qt::NoBrush)
            return b.color();
    }
    if (brush.canConvert<QColor>() && qvariant_cast<QColor>(brush).isValid())
        return qvariant_cast<QColor>(brush);
    return otherwise;
}

} // namespace

QList<ColourPair> ColourPairs(QWidget &window)
{
    QList<ColourPair> pairs;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!ShownIn(*w, window) || w->window() != &window || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A control shown disabled (greyed, as the window's state wants it) is no text to read yet.
        if (!w->isEnabled())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (IsImageLabel(label) || label->text().trimmed().isEmpty() || label->objectName().isEmpty())
                continue;
            const QColor text = label->palette().color(label->foregroundRole());
            if (text == label->palette().color(QPalette::Disabled, QPalette::Text)
                || text == label->palette().color(QPalette::Disabled, QPalette::WindowText))
                continue; // a caption greyed with its disabled box
            pairs << ColourPair {label->objectName(), label->text(), label->palette().color(label->foregroundRole()),
                                 BehindOf(*label)};
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *button = static_cast<QAbstractButton *>(w);
            if (button->text().trimmed().isEmpty())
                continue;
            pairs << ColourPair {button->objectName(), button->text(),
                                 button->palette().color(QPalette::WindowText), BehindOf(*button)};
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            if (box->title().trimmed().isEmpty())
                continue;
            pairs << ColourPair {box->objectName(), box->title(), box->palette().color(QPalette::WindowText),
                                 BehindOf(*box)};
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            if (!view->model())
                continue;
            for (QHeaderView *header : view->findChildren<QHeaderView *>()) {
                if (header->parent() != view || !header->isVisible())
                    continue;
                for (int logical = 0; logical < header->count(); ++logical) {
                    if (header->isSectionHidden(logical) || header->sectionSize(logical) <= 0)
                        continue;
                    const Qt::Orientation o = header->orientation();
                    const QString text = view->model()->headerData(logical, o, Qt::DisplayRole).toString();
                    if (text.trimmed().isEmpty())
                        continue;
                    pairs << ColourPair {
                        view->objectName() + QStringLiteral("[heading %1]").arg(logical), text,
                        BrushColour(view->model()->headerData(logical, o, Qt::ForegroundRole),
                                    header->palette().color(QPalette::ButtonText)),
                        BrushColour(view->model()->headerData(logical, o, Qt::BackgroundRole),
                                    header->palette().color(QPalette::Button))};
                }
            }
        }
    }
    return pairs;
}
