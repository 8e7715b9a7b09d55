#include "quillmark/components/ColorSelector.h"

#include "platform/interaction/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/forms/VbColor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionFocusRect>

namespace {

// index -> red, green, blue
constexpr int kPalette[16][3] = {
    {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},     {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};
constexpr std::uint32_t kCream = 0x00B6DFF8;

QIcon DropDownArrow()
{
    QPixmap picture(12, 12);
    picture.fill(QColor(212, 208, 200));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // a triangle pointing down: 7 pixels wide at the top, 4 rows high
    for (int row = 0; row < 4; ++row)
        painter.drawLine(2 + row, 4 + row, 8 - row, 4 + row);
    return QIcon(picture);
}

// A plain area whose painting the selector does.
class PaintArea : public QWidget
{
public:
    using QWidget::QWidget;
    std::function<void()> paint;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (paint)
            paint();
    }
};

} // namespace

ColorSelector::ColorSelector(QWidget *parent)
    : QWidget(parent)
{
    auto *selection = new PaintArea(this);
    selection->setObjectName(QStringLiteral("picSelection"));
    selection->setFocusPolicy(Qt::StrongFocus);
    selection->setAutoFillBackground(false);
    selection->paint = [this] { PaintSelection(); };
    picSelection = selection;

    cmdDropDown = new QPushButton(this);
    cmdDropDown->setObjectName(QStringLiteral("cmdDropDown"));
    cmdDropDown->setFocusPolicy(Qt::NoFocus);
    cmdDropDown->setIcon(DropDownArrow());
    cmdDropDown->setIconSize(QSize(12, 12));

    // The list floats above the host window, as a tool window of the desktop (no task-bar entry).
    auto *list = new PaintArea(nullptr);
    list->setObjectName(QStringLiteral("picList"));
    list->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    list->setAttribute(Qt::WA_ShowWithoutActivating);
    list->setFocusPolicy(Qt::NoFocus);
    list->paint = [this] { PaintList(); };
    list->resize(width(), TwipsToPixels(ListHeightTwips));
    list->hide();
    picList = list;

    selection->installEventFilter(this);
    picList->installEventFilter(this);
    connect(cmdDropDown, &QPushButton::clicked, this, [this] {
        picSelection->setFocus();
        TogglePopup();
    });
    setFocusProxy(picSelection);
    SetTwipsWidth(this, 1500);
    SetTwipsHeight(this, 315);
}

ColorSelector::~ColorSelector()
{
    if (QWidget::mouseGrabber() == picList)
        picList->releaseMouse();
    delete picList;
}

void ColorSelector::setSelectedColor(int New_SelectedColor)
{
    if (New_SelectedColor < 0 || New_SelectedColor > 15)
        return;
    m_selected = New_SelectedColor;
    picSelection->update();
}

void ColorSelector::setEnabled(bool vNewValue)
{
    m_enabled = vNewValue;
    cmdDropDown->setEnabled(vNewValue);
    picSelection->setEnabled(vNewValue);
}

std::int32_t ColorSelector::PaletteColor(int index)
{
    const int *rgb = kPalette[qBound(0, index, 15)];
    return rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
}

QColor ColorSelector::SwatchColor(int index)
{
    return index == 0 ? VbColor(kCream) : VbColor(std::uint32_t(PaletteColor(index)));
}

std::int32_t ColorSelector::Color() const
{
    return PaletteColor(m_selected);
}

void ColorSelector::setColor(std::int32_t vNewValue)
{
    for (int i = 0; i < 16; ++i) {
        if (PaletteColor(i) == vNewValue) {
            setSelectedColor(i);
            return;
        }
    }
}

bool ColorSelector::IsListOpen() const
{
    return picList->isVisible();
}

QPoint ColorSelector::PopupPosition(const QRect &control, const QSize &list, const QRect &screen)
{
    const int controlRight = control.x() + control.width();
    const int controlBottom = control.y() + control.height();
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();

    const int top = controlBottom + list.height() <= screenBottom ? controlBottom : control.y() - list.height();
    int left = 0;
    if (list.width() >= control.width()) {
        left = qMax(control.x(), screen.x());
        if (left + list.width() > screenRight)
            left = screenRight - list.width();
    } else {
        const int right = qMin(controlRight, screenRight);
        left = qMax(right - list.width(), screen.x());
    }
    return QPoint(left, top);
}

void ColorSelector::ShowPopup()
{
    const QRect control(mapToGlobal(QPoint(0, 0)), size());
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    picList->move(PopupPosition(control, picList->size(), screenRect));
    picList->show();
    picList->raise();
    picList->update();
    DoEvents();
    picSelection->update();
    picList->grabMouse(); // the next press anywhere goes to the list
}

void ColorSelector::HidePopup()
{
    if (QWidget::mouseGrabber() == picList)
        picList->releaseMouse();
    picList->hide();
    DoEvents();
    picSelection->update();
}

void ColorSelector::TogglePopup()
{
    if (IsListOpen())
        HidePopup();
    else
        ShowPopup();
}

void ColorSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int button = TwipsToPixels(ButtonWidthTwips);
    cmdDropDown->setGeometry(width() - button, 0, button, height());
    picSelection->setGeometry(0, 0, qMax(width() - button - 1, 0), height());
    picList->resize(width(), picList->height());
}

void ColorSelector::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    picSelection->setToolTip(toolTip());
}

void ColorSelector::PaintSelection()
{
    QPainter painter(picSelection);
    const QRect box = picSelection->rect();
    painter.fillRect(box, palette().color(QPalette::Base));
    if (picSelection->hasFocus() && !IsListOpen()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(picSelection);
        focus.rect = box.adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, picSelection);
    }
    painter.fillRect(QRect(QPoint(2, 2), QPoint(box.width() - 4, box.height() - 4)), SwatchColor(m_selected));
}

void ColorSelector::PaintList()
{
    QPainter painter(picList);
    const QRect all = picList->rect();
    painter.fillRect(all, palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(all.adjusted(0, 0, -1, -1)); // the thin border
    const QRect inner = all.adjusted(1, 1, -1, -1);
    const double rowHeight = inner.height() / 16.0;
    for (int i = 0; i < 16; ++i) {
        const int top = inner.top() + int(i * rowHeight);
        const int next = inner.top() + int((i + 1) * rowHeight);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(inner.left() + 1, top + 1), QPoint(inner.right() - 2, next - 2)));
        painter.fillRect(QRect(QPoint(inner.left() + 2, top + 2), QPoint(inner.right() - 3, next - 3)), SwatchColor(i));
    }
}

void ColorSelector::ListMousePress(QMouseEvent *event)
{
    const QPointF pos = event->position();
    const bool inside = pos.x() >= 0 && pos.y() >= 0 && pos.x() <= picList->width() && pos.y() <= picList->height();
    if (!inside) {
        HidePopup();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const double rowHeight = (picList->height() - 2) / 16.0;
    if (rowHeight > 0)
        setSelectedColor(int((pos.y() - 1) / rowHeight)); // 16, from the bottom border, is ignored
    picSelection->update();
    HidePopup();
    emit Click();
}

bool ColorSelector::SelectionKeyPress(QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::AltModifier) {
        TogglePopup();
        return true;
    }
    if (key == Qt::Key_Down && m_selected < 15) {
        setSelectedColor(m_selected + 1);
        emit Click();
    } else if (key == Qt::Key_Up && m_selected > 0) {
        setSelectedColor(m_selected - 1);
        emit Click();
    }
    return true;
}

bool ColorSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picList && event->type() == QEvent::MouseButtonPress) {
        ListMousePress(static_cast<QMouseEvent *>(event));
        return true;
    }
    if (watched == picSelection) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_enabled) {
                picSelection->setFocus();
                TogglePopup();
            }
            return true;
        case QEvent::KeyPress:
            if (SelectionKeyPress(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            picSelection->update();
            break;
        case QEvent::FocusOut:
            // the list itself coming to the front is no leaving of the control
            if (IsListOpen() && QApplication::activeWindow() != picList)
                HidePopup();
            picSelection->update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
