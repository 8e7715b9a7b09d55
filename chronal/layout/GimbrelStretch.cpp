#include "chronal/layout/GimbrelStretch.h"

#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/layout/GimbrelForm.h"
#include "chronal/layout/LayoutBar.h"
#include "chronal/sync/Registry.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screen.h"
#include "platform/forms/Twips.h"

#include <cmath>

namespace {

constexpr double kFactor = 1000;

} // namespace

GimbrelStretch::GimbrelStretch(GimbrelCtrl &StretchCtrl, GimbrelCtrl &TargetCtrl, int ID)
    : m_target(&TargetCtrl), m_bar(&StretchCtrl), m_id(ID)
{
    m_hooks = HookBar(StretchCtrl.ctrl(), this);
    m_name = StretchCtrl.ctrl()->objectName().mid(3);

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
    StackBar(m_bar, true);
}

GimbrelStretch::~GimbrelStretch() { UnhookBar(m_hooks); }

float GimbrelStretch::AccumDelta()
{
    const float delta = m_accumDelta;
    m_accumDelta = 0;
    return delta;
}

QString GimbrelStretch::Name() const { return IndexedName(m_name, m_index); }

float GimbrelStretch::Coord() const
{
    const auto *w = m_bar ? qobject_cast<const QWidget *>(m_bar->ctrl()) : nullptr;
    if (!w)
        return 0;
    return float(m_direction == 1 ? TwipsLeft(w) : TwipsTop(w));
}

float GimbrelStretch::targetSize() const { return m_direction == 0 ? m_target->Height() : m_target->Width(); }

void GimbrelStretch::MouseDown(float &X, float &Y)
{
    StackBar(m_bar, false);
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
    const float crossExtent = m_direction == 0 ? m_bar->Width() : m_bar->Height();
    const bool offTheBar = crossing < 0 || crossing > crossExtent;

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
    StackBar(m_bar, true);
    return offset;
}

float GimbrelStretch::ManualMove(float &Delta)
{
    if (Delta == 0)
        return 0;
    float x = 0;
    float y = 0;
    MouseDown(x, y);
    float alongX = m_direction == 0 ? 0 : Delta;
    float alongY = m_direction == 0 ? Delta : 0;
    MouseMove(alongX, alongY);
    x = 0;
    y = 0;
    Delta = MouseUp(x, y);
    return Delta;
}

void GimbrelStretch::Resize()
{
    if (m_direction == 1)
        m_bar->setLeft(m_target->Left() + m_target->Width() + 1);
    else
        m_bar->setTop(m_target->Top() + m_target->Height() + 1);
}

QString GimbrelStretch::registryKey(const QString &Key) const
{
    return Key + QStringLiteral("\\Stretchers\\") + Name();
}

void GimbrelStretch::Save(const QString &Key)
{
    Registry &registry = m_target->Form().registry();
    const QString key = registryKey(Key);
    registry.WriteValue(QStringLiteral("Direction"), qint32(m_direction), key);
    registry.WriteValue(QStringLiteral("Coord"), EncodeLayoutValue(Coord(), kFactor), key);
    registry.WriteValue(QStringLiteral("TargetSize"), EncodeLayoutValue(targetSize(), kFactor), key);
}

void GimbrelStretch::Restore(const QString &Key)
{
    Registry &registry = m_target->Form().registry();
    const QString key = registryKey(Key);
    if (registry.ReadValue(QStringLiteral("Direction"), qint32(m_direction), key).toInt() != m_direction)
        return; // saved for a layout that no longer matches
    const float present = Coord();
    const double saved = registry.ReadValue(QStringLiteral("Coord"), EncodeLayoutValue(present, kFactor), key).toDouble() / kFactor;
    float delta = float(saved - present);
    if (delta != 0)
        ManualMove(delta);
}
