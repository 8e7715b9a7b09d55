#include "platform/grid/GridCellEditor.h"

#include "platform/forms/Twips.h"
#include "platform/grid/FlexGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace {

bool leavesControl(const QEvent *event)
{
    return event->type() == QEvent::FocusOut && GridCellEditor::LeavesControl(*static_cast<const QFocusEvent *>(event));
}

} // namespace

bool GridCellEditor::LeavesControl(const QFocusEvent &event)
{
    // A combo box's list opening sends the box a second loss of focus, for no reason of the
    // user's, while the list is already the open pop-up.
    if (QApplication::activePopupWidget())
        return false;
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

GridCellEditor::GridCellEditor(FlexGrid *grid, QLineEdit *textEditor, Hooks hooks, QObject *parent)
    : QObject(parent ? parent : grid), m_grid(grid), m_text(textEditor), m_hooks(std::move(hooks))
{
    connect(m_grid, &FlexGrid::Click, this, [this] { gridClick(); });
    connect(m_grid, &FlexGrid::KeyPress, this, [this](int &keyAscii) { gridKeyPress(keyAscii); });
    if (m_text) {
        m_text->hide();
        m_text->installEventFilter(this);
    }
}

int GridCellEditor::WidthShowingEntries(const QComboBox &combo)
{
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.rect = QRect(0, 0, 1000, combo.sizeHint().height());
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    // The box around the text field (its frame and the arrow), and the text's own margins.
    const int around = option.rect.width() - field.width() + (combo.isEditable() ? 4 : 2);
    const QFontMetrics metrics = combo.fontMetrics();
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i))
                                      + (combo.itemIcon(i).isNull() ? 0 : combo.iconSize().width() + 4));
    return widest + around;
}

int GridCellEditor::ListWidthShowingEntries(const QComboBox &combo)
{
    // What the list's entries draw around their text, measured on an entry long enough that no
    // smallest width of the style hides it.
    QAbstractItemView *view = combo.view();
    const QString probe(40, QLatin1Char('W'));
    QStandardItemModel probeModel;
    probeModel.appendRow(new QStandardItem(probe));
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    const QFontMetrics metrics = view->fontMetrics();
    const int around =
        view->itemDelegate()->sizeHint(option, probeModel.index(0, 0)).width() - metrics.horizontalAdvance(probe);
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo.itemText(i))
                                      + (combo.itemIcon(i).isNull() ? 0 : combo.iconSize().width() + 4));
    return widest + around + 2 * view->frameWidth();
}

void GridCellEditor::PlaceOverCell(const FlexGrid &grid, QWidget *control)
{
    const int left = TwipsLeft(&grid) + grid.CellLeft();
    const int top = TwipsTop(&grid) + grid.CellTop();
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // As wide as the cell, or as its widest entry needs when the column is narrower, and
        // kept inside the window part it floats in.
        int width = std::max(grid.CellWidth() + TwipsPerPixel, PixelsToTwips(WidthShowingEntries(*combo)));
        int x = left - TwipsPerPixel;
        if (QWidget *parent = combo->parentWidget())
            x = std::max(0, std::min(x, PixelsToTwips(parent->width()) - width));
        setTwipsGeometry(control, x, top + TwipsPerPixel / 2, width, PixelsToTwips(control->sizeHint().height()));
        // The open list (the frame around the list view) at least as wide as its entries need.
        QAbstractItemView *view = combo->view();
        view->setMinimumWidth(ListWidthShowingEntries(*combo));
        if (QWidget *popup = view->parentWidget())
            popup->setMinimumWidth(view->minimumWidth() + 2 * popup->contentsMargins().left() + 2);
    } else {
        setTwipsGeometry(control, left, top + TwipsPerPixel, grid.CellWidth(), grid.CellHeight() - TwipsPerPixel / 2);
    }
}

void GridCellEditor::ShowCellEditor()
{
    const int r = m_grid->Row();
    const int c = m_grid->Col();
    if (r == 0 || !m_hooks.editorFor)
        return;
    QWidget *editor = m_hooks.editorFor(r, c);
    if (!editor)
        return;
    m_grid->setScrollBars(flexScrollBarNone);
    m_editRow = r;
    m_editCol = c;
    m_grid->setRowSel(r);
    m_grid->setColSel(c);
    PlaceOverCell(*m_grid, editor);
    if (m_hooks.seed)
        m_hooks.seed(r, c, editor);
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::HideCellEditor(bool &Cancel)
{
    if (Cancel) {
        m_grid->setScrollBars(flexScrollBarBoth);
        return;
    }
    // A write-back that shows a message moves the focus away from the editor; that is no second
    // commit.
    if (m_committing)
        return;
    if (m_editRow < 1 || m_editRow >= m_grid->Rows() || m_editCol >= m_grid->Cols())
        return;
    m_committing = true;
    if (m_hooks.writeBack)
        m_hooks.writeBack(m_editRow, m_editCol);
    // The focus goes back to the grid from an editor about to be hidden, not on to the next
    // control of the window.
    QWidget *focus = QApplication::focusWidget();
    QWidget *editor = m_hooks.editorFor ? m_hooks.editorFor(m_editRow, m_editCol) : nullptr;
    if (focus && editor && (focus == editor || editor->isAncestorOf(focus)))
        m_grid->setFocus(Qt::OtherFocusReason);
    if (m_text)
        m_text->hide();
    if (m_hooks.hideEditors)
        m_hooks.hideEditors(m_editRow);
    m_grid->setScrollBars(flexScrollBarBoth);
    m_committing = false;
}

void GridCellEditor::watchCombo(QComboBox *combo)
{
    combo->installEventFilter(this);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
        bool cancel = !windowShown();
        HideCellEditor(cancel);
    });
    if (QLineEdit *edit = combo->lineEdit()) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { HideCellEditor(false); });
    }
}

void GridCellEditor::watchCheck(QAbstractButton *check, std::function<void()> afterClick)
{
    connect(check, &QAbstractButton::clicked, this, [this, afterClick] {
        HideCellEditor(false);
        if (afterClick)
            afterClick();
    });
}

bool GridCellEditor::windowShown() const
{
    return m_grid->window()->isVisible();
}

void GridCellEditor::gridClick()
{
    if (m_editRow > 0)
        HideCellEditor(false);
    ShowCellEditor();
}

void GridCellEditor::gridKeyPress(int keyAscii)
{
    ShowCellEditor();
    if (keyAscii >= 32 && m_text && m_text->isVisible()) {
        m_text->setText(QString(QChar(keyAscii)));
        m_text->setCursorPosition(1);
    }
}

bool GridCellEditor::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            HideCellEditor(false);
            return true;
        }
        if (key == Qt::Key_Escape) {
            HideCellEditor(true);
            return true;
        }
    }
    if (widget && leavesControl(event) && widget->isVisible() && windowShown()) {
        // The combo box's own text box and its list belong to the combo box.
        QWidget *now = widget->window()->focusWidget();
        const bool stillInside = now && now != widget && widget->isAncestorOf(now);
        if (!stillInside)
            HideCellEditor(false);
    }
    return QObject::eventFilter(watched, event);
}
