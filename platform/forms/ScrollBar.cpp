#include "platform/forms/ScrollBar.h"

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    applyRange();
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (isSliderDown())
            emit Scroll();
        else
            emit Change();
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { emit Change(); });
}

bool ScrollBar::setValue(int v)
{
    if (v < qMin(m_min, m_max) || v > qMax(m_min, m_max))
        return false;
    QScrollBar::setValue(v);
    return true;
}

void ScrollBar::setMin(int v)
{
    m_min = v;
    applyRange();
}

void ScrollBar::setMax(int v)
{
    m_max = v;
    applyRange();
}

void ScrollBar::applyRange()
{
    setInvertedAppearance(m_max < m_min);
    setRange(qMin(m_min, m_max), qMax(m_min, m_max));
}
