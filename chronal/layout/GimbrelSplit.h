#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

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
class GimbrelSplit : public QObject
{
    Q_OBJECT

public:
    // CtrlA above or left of the bar SplitCtrl, CtrlB below or right of it. Lines the bar and
    // CtrlB up with CtrlA and fills the gap between them with the bar.
    GimbrelSplit(GimbrelCtrl &CtrlA, GimbrelCtrl &SplitCtrl, GimbrelCtrl &CtrlB, int ID);
    ~GimbrelSplit() override;

    // The net change of CtrlA's size since the last read; reading resets it.
    float AccumDelta();
    void Save(const QString &Key);
    void Restore(const QString &Key);

    int ID() const { return m_id; }
    void setID(int id) { m_id = id; }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The bar control's name from its fourth character on, with "(Index)" when Index >= 0.
    QString Name() const;
    void setName(const QString &name) { m_name = name; }
    int Direction() const { return m_direction; }
    // The bar's position, read from the bar control.
    float Coord() const;

    float MinSizeA() const { return m_minSizeA; }
    void setMinSizeA(float size) { m_minSizeA = size; }
    float MaxSizeA() const { return m_maxSizeA; }
    void setMaxSizeA(float size) { m_maxSizeA = size; }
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
    float along(float X, float Y) const { return m_direction == 0 ? Y : X; }
    float across(float X, float Y) const { return m_direction == 0 ? X : Y; }
    float crossExtent() const;
    QString registryKey(const QString &Key) const;
    void reInitAll();

    QPointer<GimbrelCtrl> m_ctrlA;
    QPointer<GimbrelCtrl> m_bar;
    QPointer<GimbrelCtrl> m_ctrlB;
    QList<QMetaObject::Connection> m_hooks;
    int m_id;
    int m_index = -1;
    QString m_name;
    int m_direction = 0;
    float m_gap = 0;
    float m_minSizeA = 1000;
    float m_minSizeB = 1000;
    float m_maxSizeA = 0;
    float m_maxSizeB = 0;
    bool m_dragging = false;
    float m_dragStart = 0;
    float m_startSizeA = 0;
    float m_startSizeB = 0;
    float m_startPosB = 0;
    float m_accumDelta = 0;
};
