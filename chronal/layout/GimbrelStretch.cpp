#include "chronal/layout/GimbrelStretch.h"

#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/layout/GimbrelForm.h"
#include "chronal/sync/Registry.h"
#include "platform/forms/PictureBox.h"
#include "platform/interaction/Screen.h"

#include <cmath>

namespace {

constexpr double kFactor = 1000;

} // namespace

GimbrelStretch::GimbrelStretch(GimbrelCtrl &StretchCtrl, GimbrelCtrl &TargetCtrl, int ID)
    : GimbrelBar(StretchCtrl, ID), m_target(&TargetCtrl)
{
    hookBar(this);

    GimbrelCtrl &target = TargetCtrl;
    GimbrelCtrl &bar = StretchCtrl;
    m_direction = std::fabs(target.Top() - bar.Top()) >= std::fabs(target.Left() - bar.Left()) ? 0 : 1;
    if (m_direction == 0) {
        if (auto *box = qobject_cast<PictureBox *>(bar.ctrl()))
            box->setMousePointer(vbSizeNS);
        bar.setTop(target.Top() + target.Height() + 1);
    } else {
        bar.setLeft(target.Left() + target.Width() + 1);
    }
    m_minSizeA = 0.8f * targetSize();
    ReInitAtFormScale(target);
    ReInitAtFormScale(bar);
    stackBar(true);
}

float GimbrelStretch::targetSize() const
{
    return m_direction == 0 ? m_target->Height() : m_target->Width();
}

void GimbrelStretch::MouseDown(float &X, float &Y)
{
    stackBar(false);
    m_dragStart = along(X, Y);
    m_startSize = targetSize();
    m_lastCoord = m_dragStart;
    m_dragging = true;
    emit Begun();
}

float GimbrelStretch::MouseMove(float &X, float &Y)
{
    if (!m_dragging)
        return 0;
    float coord = along(X, Y);
    float step = coord - m_lastCoord;
    if (step == 0)
        return 0;
    float offset = coord - m_dragStart;
    if (m_startSize + offset < m_minSizeA) {
        offset = m_minSizeA - m_startSize;
        coord = m_dragStart + offset;
        step = coord - m_lastCoord;
    }
    m_lastCoord = coord;
    m_accumDelta += step;
    emit Changed(step, offset);
    return step;
}

float GimbrelStretch::MouseUp(float &X, float &Y)
{
    if (!m_dragging)
        return 0;
    m_dragging = false;
    const float crossing = across(X, Y);
    const bool offTheBar = crossing < 0 || crossing > crossExtent();

    float step = 0;
    float offset = m_lastCoord - m_dragStart;
    if (offTheBar && m_direction == 0) {
        // Cancelled: the reported movement is taken back.
        step = m_dragStart - m_lastCoord;
        offset = 0;
    } else if (offTheBar) {
        // Cancelled on the target itself: it gets its width at the press back.
        offset = m_startSize - m_target->Width();
        m_target->setWidth(m_startSize);
        m_bar->setLeft(m_target->Left() + m_target->Width() + 1);
    }
    m_accumDelta += step;
    emit Changed(step, offset);
    emit Finished(offset);
    stackBar(true);
    return offset;
}

float GimbrelStretch::ManualMove(float &Delta)
{
    if (Delta == 0)
        return 0;
    Delta = dragBy(this, Delta);
    return Delta;
}

void GimbrelStretch::Resize()
{
    if (m_direction == 1)
        m_bar->setLeft(m_target->Left() + m_target->Width() + 1);
    else
        m_bar->setTop(m_target->Top() + m_target->Height() + 1);
}

void GimbrelStretch::Save(const QString &Key)
{
    Registry &registry = m_target->Form().registry();
    const QString key = registryKey(Key, QStringLiteral("Stretchers"));
    registry.WriteValue(QStringLiteral("Direction"), qint32(m_direction), key);
    registry.WriteValue(QStringLiteral("Coord"), EncodeLayoutValue(Coord(), kFactor), key);
    registry.WriteValue(QStringLiteral("TargetSize"), EncodeLayoutValue(targetSize(), kFactor), key);
}

void GimbrelStretch::Restore(const QString &Key)
{
    Registry &registry = m_target->Form().registry();
    const QString key = registryKey(Key, QStringLiteral("Stretchers"));
    if (registry.ReadValue(QStringLiteral("Direction"), qint32(m_direction), key).toInt() != m_direction)
        return; // saved for a layout that no longer matches
    const float present = Coord();
    const double saved =
        registry.ReadValue(QStringLiteral("Coord"), EncodeLayoutValue(present, kFactor), key).toDouble() / kFactor;
    float delta = float(saved - present);
    if (delta != 0)
        ManualMove(delta);
}
