#include "chronal/layout/GimbrelBar.h"

#include "chronal/layout/GimbrelCtrl.h"
#include "platform/forms/Twips.h"

#include <QWidget>

#include <cmath>
#include <limits>

GimbrelBar::GimbrelBar(GimbrelCtrl &bar, int ID) : m_bar(&bar), m_id(ID)
{
    m_name = bar.ctrl()->objectName().mid(3);
}

GimbrelBar::~GimbrelBar()
{
    for (const QMetaObject::Connection &hook : m_hooks)
        disconnect(hook);
}

float GimbrelBar::AccumDelta()
{
    const float delta = m_accumDelta;
    m_accumDelta = 0;
    return delta;
}

QString GimbrelBar::Name() const
{
    return IndexedName(m_name, m_index);
}

float GimbrelBar::Coord() const
{
    const auto *w = qobject_cast<const QWidget *>(barControl());
    if (!w)
        return 0;
    return float(m_direction == 1 ? TwipsLeft(w) : TwipsTop(w));
}

QObject *GimbrelBar::barControl() const
{
    return m_bar ? m_bar->ctrl() : nullptr;
}

float GimbrelBar::crossExtent() const
{
    return m_direction == 0 ? m_bar->Width() : m_bar->Height();
}

void GimbrelBar::stackBar(bool front)
{
    auto *w = qobject_cast<QWidget *>(barControl());
    if (!w)
        return;
    if (front)
        w->raise();
    else
        w->lower();
}

QString GimbrelBar::registryKey(const QString &Key, const QString &kind) const
{
    return Key + QLatin1Char('\\') + kind + QLatin1Char('\\') + Name();
}

QString IndexedName(const QString &name, int index)
{
    if (index >= 0)
        return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    return name;
}

qint32 EncodeLayoutValue(double value, double factor)
{
    const double rounded = std::nearbyint(value * 1000) / 1000;
    const double scaled = std::nearbyint(rounded * factor);
    // Beyond the range of a DWORD the nearest value it holds is kept.
    if (!(scaled >= double(std::numeric_limits<qint32>::min())))
        return std::numeric_limits<qint32>::min();
    if (scaled > double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(scaled);
}
