#include "platform/forms/StatusBar.h"

#include "platform/forms/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Room a panel leaves on either side of what it shows, in pixels.
constexpr int kPanelPadding = 4;

} // namespace

StatusBarPanel::StatusBarPanel(StatusBar &bar, QLabel *label) : m_bar(bar), m_label(label) {}

QString StatusBarPanel::ToolTipText() const
{
    return m_label->toolTip();
}

void StatusBarPanel::setToolTipText(const QString &text)
{
    m_label->setToolTip(text);
}

void StatusBar::mousePressEvent(QMouseEvent *event)
{
    for (const auto &panel : m_panels) {
        const QRect area(panel->m_label->mapTo(this, QPoint(0, 0)), panel->m_label->size());
        if (area.contains(event->position().toPoint())) {
            emit PanelClick(*panel);
            return;
        }
    }
    QStatusBar::mousePressEvent(event);
}

void StatusBarPanel::setStyle(int style)
{
    m_style = style;
    if (style == sbrTime || style == sbrDate)
        m_bar.m_clock->start();
    show();
    measure();
}

void StatusBarPanel::setAutoSize(int autoSize)
{
    const bool wasSpring = m_autoSize == sbrSpring;
    m_autoSize = autoSize;
    if (wasSpring != (autoSize == sbrSpring))
        m_bar.restretch(*this);
    measure();
}

void StatusBarPanel::setText(const QString &text)
{
    m_text = text;
    show();
    measure();
}

void StatusBarPanel::setWidth(int twips)
{
    if (m_autoSize == sbrContents)
        return; // the contents decide
    m_width = twips;
    measure();
}

QString StatusBarPanel::shownText() const
{
    switch (m_style) {
    case sbrTime: return Format(Time(), QStringLiteral("Short Time"));
    case sbrDate: return Format(Date(), QStringLiteral("Short Date"));
    default: return m_text;
    }
}

void StatusBarPanel::show()
{
    m_label->setText(shownText());
}

void StatusBarPanel::measure()
{
    if (m_autoSize == sbrContents) {
        const int pixels =
            QFontMetrics(m_label->font()).horizontalAdvance(shownText()) + 2 * (kPanelPadding + m_label->frameWidth());
        m_width = PixelsToTwips(pixels);
    }
    const int pixels = TwipsToPixels(m_width);
    if (m_autoSize == sbrSpring) {
        m_label->setMinimumWidth(pixels);
        m_label->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_label->setFixedWidth(pixels);
    }
}

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent), m_row(new QWidget(this)), m_rowLayout(new QHBoxLayout(m_row)), m_clock(new QTimer(this))
{
    setSizeGripEnabled(false);
    // The panels sit in a row of their own, so a panel's share of the free space can change
    // where it stands; a trailing stretch takes the room when no panel springs.
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->addStretch(0);
    addWidget(m_row, 1);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &StatusBar::tick);
}

StatusBar::~StatusBar() = default;

StatusBarPanel &StatusBar::AddPanel(int style, const QString &text, int autoSize)
{
    auto *label = new QLabel(m_row);
    label->setContentsMargins(kPanelPadding, 0, kPanelPadding, 0);
    label->setIndent(0);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    m_rowLayout->insertWidget(m_rowLayout->count() - 1, label, autoSize == sbrSpring ? 1 : 0);
    m_panels.push_back(std::unique_ptr<StatusBarPanel>(new StatusBarPanel(*this, label)));
    StatusBarPanel &panel = *m_panels.back();
    panel.m_text = text;
    panel.m_autoSize = autoSize;
    panel.setStyle(style);
    return panel;
}

void StatusBar::restretch(StatusBarPanel &panel)
{
    m_rowLayout->setStretchFactor(panel.m_label, panel.m_autoSize == sbrSpring ? 1 : 0);
}

void StatusBar::tick()
{
    for (const auto &panel : m_panels)
        if (panel->Style() == sbrTime || panel->Style() == sbrDate)
            panel->show();
}
