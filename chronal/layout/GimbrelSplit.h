#pragma once

#include "chronal/layout/GimbrelBar.h"

#include <QPointer>
#include <QString>

#include <array>

class GimbrelCtrl;

// A draggable bar between two controls of a wrapped window, one above the other (Direction 0)
// or side by side (Direction 1). Dragging the bar moves the boundary: the first control grows as
// the second shrinks, neither below its minimum size (the second's minimum wins when both cannot
// be met). The bar is a picture box whose mouse events, with a button down, drive the drag.
//
// Along the axis a control's position is its Top and its size its Height (Direction 0), or its
// Left and Width (Direction 1). Sizes and positions are in twips.
//
// The split is kept under the form's registry key + "\Splitters\" + Name: the direction, the
// bar's position, both sizes, their sum and both ratios, as DWORDs (sizes times 10000, ratios
// times 100000). A restore into a space of the saved size puts the split back where it was;
// into another space it keeps the first control's share.
class GimbrelSplit : public GimbrelBar
{
    Q_OBJECT

public:
    // CtrlA above or left of the bar SplitCtrl, CtrlB below or right of it. Lines the bar and
    // CtrlB up with CtrlA and fills the gap between them with the bar.
    GimbrelSplit(GimbrelCtrl &CtrlA, GimbrelCtrl &SplitCtrl, GimbrelCtrl &CtrlB, int ID);

    // AccumDelta (GimbrelBar) is the net change of CtrlA's size.
    void Save(const QString &Key);
    void Restore(const QString &Key);

    float MinSizeB() const { return m_minSizeB; }
    void setMinSizeB(float size) { m_minSizeB = size; }
    float MaxSizeB() const { return m_maxSizeB; }
    void setMaxSizeB(float size) { m_maxSizeB = size; }

    // The drag, with the pointer in the bar's own coordinates (twips).
    void MouseDown(float &X, float &Y);
    void MouseMove(float &X, float &Y);
    void MouseUp(float &X, float &Y);
    // Moves the split by Delta as a complete drag on the bar.
    void ManualMove(float Delta);
    // After a rescale: gives the controls their gap again, the far edge of CtrlB staying where it
    // is, and puts the bar right after CtrlA.
    void Resize();

signals:
    void Begun();
    void Changed();
    void Finished();

private:
    float positionOf(const GimbrelCtrl &ctrl) const;
    float sizeOf(const GimbrelCtrl &ctrl) const;
    void setPosition(GimbrelCtrl &ctrl, float value);
    void setSize(GimbrelCtrl &ctrl, float value);
    void reInitAll();
    // The memory's values after "Direction" for the present layout, in kValueNames' order.
    std::array<double, 6> presentValues() const;

    QPointer<GimbrelCtrl> m_ctrlA;
    QPointer<GimbrelCtrl> m_ctrlB;
    float m_gap = 0;
    float m_minSizeB = 1000;
    float m_maxSizeB = 0;
    bool m_dragging = false;
    float m_dragStart = 0;
    float m_startSizeA = 0;
    float m_startSizeB = 0;
    float m_startPosB = 0;
};
