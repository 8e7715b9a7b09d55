#include "platform/forms/OptionButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

OptionButton::OptionButton(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    // The caption as a property the layout of a window and its tests can read.
    setProperty("wordWrap", false);
}

void OptionButton::setWordWrap(bool on)
{
    m_wordWrap = on;
    setProperty("wordWrap", on);
    updateGeometry();
    update();
}

QSize OptionButton::sizeHint() const
{
    return m_wordWrap ? QSize(width(), heightForWidth(width())) : QRadioButton::sizeHint();
}

int OptionButton::heightForWidth(int width) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, 10000);
    const QRect text = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    return fontMetrics().boundingRect(QRect(0, 0, text.width(), 100000), kTextFlags, this->text()).height() + 2;
}

void OptionButton::paintEvent(QPaintEvent *event)
{
    if (!m_wordWrap) {
        QRadioButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The box beside the first line.
    QStyleOptionButton box = option;
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const int firstLine = fontMetrics().height();
    box.rect = QRect(indicator.left(), qMax(0, (firstLine - indicator.height()) / 2 + 1), indicator.width(),
                     indicator.height());
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, box);
    const QRect text = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    painter.drawItemText(QRect(text.left(), 1, text.width(), height() - 1), kTextFlags, option.palette,
                         isEnabled(), this->text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(QRect(text.left(), 1, text.width(), height() - 1), kTextFlags,
                                                this->text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    return m_wordWrap ? rect().contains(pos) : QRadioButton::hitButton(pos);
}
