#include "chronal/layout/GimbrelSplit.h"

#include "chronal/layout/GimbrelCtrl.h"
#include "chronal/layout/GimbrelForm.h"
#include "chronal/sync/Registry.h"
#include "platform/interaction/MsgBox.h"

#include <array>
#include <cmath>

namespace {

constexpr double kSizeFactor = 10000;
constexpr double kRatioFactor = 100000;

} // namespace

GimbrelSplit::GimbrelSplit(GimbrelCtrl &CtrlA, GimbrelCtrl &SplitCtrl, GimbrelCtrl &CtrlB, int ID)
    : GimbrelBar(SplitCtrl, ID), m_ctrlA(&CtrlA), m_ctrlB(&CtrlB)
{
    hookBar(this);
    m_minSizeA = 1000;

    GimbrelCtrl &a = CtrlA;
    GimbrelCtrl &bar = SplitCtrl;
    GimbrelCtrl &b = CtrlB;
    m_direction = std::fabs(a.Top() - b.Top()) >= std::fabs(a.Left() - b.Left()) ? 0 : 1;
    if (m_direction == 0) {
        bar.setLeft(a.Left());
        bar.setTop(a.Top() + a.Height() + 1);
        m_gap = b.Top() - (a.Top() + a.Height());
        bar.setHeight(m_gap);
        bar.setWidth(a.Width());
        b.setLeft(a.Left());
        b.setWidth(a.Width());
    } else {
        bar.setTop(a.Top());
        bar.setLeft(a.Left() + a.Width() + 1);
        m_gap = b.Left() - (a.Left() + a.Width());
        bar.setWidth(m_gap);
        bar.setHeight(a.Height());
        b.setTop(a.Top());
        b.setHeight(a.Height());
    }
    m_maxSizeA = m_maxSizeB = sizeOf(a) + m_gap + sizeOf(b) - 10;
    reInitAll();
    stackBar(true);
}

float GimbrelSplit::positionOf(const GimbrelCtrl &ctrl) const
{
    return m_direction == 0 ? ctrl.Top() : ctrl.Left();
}
float GimbrelSplit::sizeOf(const GimbrelCtrl &ctrl) const
{
    return m_direction == 0 ? ctrl.Height() : ctrl.Width();
}

void GimbrelSplit::setPosition(GimbrelCtrl &ctrl, float value)
{
    if (m_direction == 0)
        ctrl.setTop(value);
    else
        ctrl.setLeft(value);
}

void GimbrelSplit::setSize(GimbrelCtrl &ctrl, float value)
{
    if (m_direction == 0)
        ctrl.setHeight(value);
    else
        ctrl.setWidth(value);
}

void GimbrelSplit::reInitAll()
{
    ReInitAtFormScale(*m_ctrlA);
    ReInitAtFormScale(*m_bar);
    ReInitAtFormScale(*m_ctrlB);
}

void GimbrelSplit::MouseDown(float &X, float &Y)
{
    stackBar(false);
    m_dragStart = positionOf(*m_bar) + along(X, Y);
    m_startSizeA = sizeOf(*m_ctrlA);
    m_startSizeB = sizeOf(*m_ctrlB);
    m_startPosB = positionOf(*m_ctrlB);
    m_dragging = true;
    emit Begun();
}

void GimbrelSplit::MouseMove(float &X, float &Y)
{
    if (!m_dragging)
        return;
    float delta = positionOf(*m_bar) + along(X, Y) - m_dragStart;
    if (delta == 0)
        return;
    float newA = m_startSizeA + delta;
    if (sizeOf(*m_ctrlA) == newA)
        return;
    // The minimum sizes; when both cannot be met, CtrlB's wins.
    if (newA < m_minSizeA) {
        newA = m_minSizeA;
        delta = newA - m_startSizeA;
        if (delta == 0)
            return;
    }
    float newB = m_startSizeB - delta;
    if (newB < m_minSizeB) {
        newB = m_minSizeB;
        delta = m_startSizeB - newB;
        if (delta == 0)
            return;
        newA = m_startSizeA + delta;
    }

    // A write the control refuses leaves that control where it is (the wrapper ignores it).
    const float sizeBefore = sizeOf(*m_ctrlA);
    setSize(*m_ctrlA, newA);
    setPosition(*m_ctrlB, m_startPosB + delta);
    setPosition(*m_bar, positionOf(*m_ctrlA) + newA + 1);
    setSize(*m_ctrlB, newB);
    DoEvents();
    m_accumDelta += newA - sizeBefore;
    emit Changed();
}

void GimbrelSplit::MouseUp(float &X, float &Y)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    float cancelled = 0;
    const float crossing = across(X, Y);
    if (crossing < 0 || crossing > crossExtent()) {
        // Released off the bar: everything goes back to where it was at the press.
        cancelled = m_startSizeA - sizeOf(*m_ctrlA);
        setSize(*m_ctrlA, m_startSizeA);
        setPosition(*m_bar, positionOf(*m_ctrlA) + sizeOf(*m_ctrlA) + 1);
        setPosition(*m_ctrlB, m_startPosB);
        setSize(*m_ctrlB, m_startSizeB);
    }
    reInitAll();
    m_accumDelta += cancelled;
    emit Changed();
    emit Finished();
    stackBar(true);
}

void GimbrelSplit::ManualMove(float Delta)
{
    if (Delta != 0)
        dragBy(this, Delta);
}

void GimbrelSplit::Resize()
{
    const float gap = positionOf(*m_ctrlB) - (positionOf(*m_ctrlA) + sizeOf(*m_ctrlA));
    if (gap != m_gap) {
        const float half = (gap - m_gap) / 2;
        setSize(*m_ctrlA, sizeOf(*m_ctrlA) + half);
        setPosition(*m_ctrlB, positionOf(*m_ctrlB) - half);
        setSize(*m_ctrlB, sizeOf(*m_ctrlB) + half);
    }
    setPosition(*m_bar, positionOf(*m_ctrlA) + sizeOf(*m_ctrlA) + 1);
}

namespace {

// The values of the memory after "Direction", in the order they are written, with their factors.
const char *const kValueNames[] = {"Coord", "SizeA", "SizeB", "OverallSize", "RatioA", "RatioB"};
const double kFactors[] = {kSizeFactor, kSizeFactor, kSizeFactor, kSizeFactor, kRatioFactor, kRatioFactor};

} // namespace

std::array<double, 6> GimbrelSplit::presentValues() const
{
    const double sizeA = sizeOf(*m_ctrlA);
    const double sizeB = sizeOf(*m_ctrlB);
    const double overall = sizeA + sizeB;
    const double ratioA = overall != 0 ? sizeA / overall : 0;
    return {Coord(), sizeA, sizeB, overall, ratioA, 1 - ratioA};
}

void GimbrelSplit::Save(const QString &Key)
{
    Registry &registry = m_ctrlA->Form().registry();
    const QString key = registryKey(Key, QStringLiteral("Splitters"));
    const std::array<double, 6> values = presentValues();
    registry.WriteValue(QStringLiteral("Direction"), qint32(m_direction), key);
    for (int i = 0; i < 6; ++i)
        registry.WriteValue(QString::fromLatin1(kValueNames[i]), EncodeLayoutValue(values[i], kFactors[i]), key);
}

void GimbrelSplit::Restore(const QString &Key)
{
    Registry &registry = m_ctrlA->Form().registry();
    const QString key = registryKey(Key, QStringLiteral("Splitters"));
    if (registry.ReadValue(QStringLiteral("Direction"), qint32(m_direction), key).toInt() != m_direction)
        return; // saved for a layout that no longer matches

    // Each value missing reads as the present layout.
    const std::array<double, 6> present = presentValues();
    double saved[6];
    for (int i = 0; i < 6; ++i) {
        const QVariant value =
            registry.ReadValue(QString::fromLatin1(kValueNames[i]), EncodeLayoutValue(present[i], kFactors[i]), key);
        saved[i] = value.toDouble() / kFactors[i];
    }
    const double savedSizeA = saved[1];
    const double savedOverall = saved[3];
    const double savedRatioA = saved[4];

    const double overall = present[3];
    const double target = savedOverall == overall ? savedSizeA : overall * savedRatioA;
    const float delta = float(target - sizeOf(*m_ctrlA));
    if (delta != 0)
        ManualMove(delta);
}
