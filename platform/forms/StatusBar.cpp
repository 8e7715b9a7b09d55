#include "platform/forms/StatusBar.h"

#include "platform/forms/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

namespace {

// Room a panel leaves on either side of what it shows, in pixels.
constexpr int kPanelPadding = 4;

} // namespace

StatusBarPanel::StatusBarPanel(StatusBar &bar, QLabel *label) : m_bar(bar), m_label(label) {}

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
    m_autoSize = autoSize;
    m_bar.removeWidget(m_label);
    m_bar.addWidget(m_label, autoSize == sbrSpring ? 1 : 0);
    m_label->show();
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

void StatusBarPanel::show() { m_label->setText(shownText()); }

void StatusBarPanel::measure()
{
    if (m_autoSize == sbrContents) {
        const int pixels = QFontMetrics(m_label->font()).horizontalAdvance(shownText()) + 2 * (kPanelPadding + m_label->frameWidth());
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

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent), m_clock(new QTimer(this))
{
    setSizeGripEnabled(false);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &StatusBar::tick);
}

StatusBar::~StatusBar() = default;

StatusBarPanel &StatusBar::AddPanel(int style, const QString &text, int autoSize)
{
    auto *label = new QLabel(this);
    label->setContentsMargins(kPanelPadding, 0, kPanelPadding, 0);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    addWidget(label);
    m_panels.push_back(std::unique_ptr<StatusBarPanel>(new StatusBarPanel(*this, label)));
    StatusBarPanel &panel = *m_panels.back();
    panel.m_text = text;
    panel.m_autoSize = autoSize;
    panel.setStyle(style);
    panel.setAutoSize(autoSize);
    return panel;
}

void StatusBar::tick()
{
    for (const auto &panel : m_panels)
        if (panel->Style() == sbrTime || panel->Style() == sbrDate)
            panel->show();
}
