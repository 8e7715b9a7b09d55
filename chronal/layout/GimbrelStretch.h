#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GimbrelCtrl;

// A draggable bar right after one edge of a control, the target: below it (Direction 0, the
// target's Height) or right of it (Direction 1, its Width). A drag moves and sizes nothing: it is
// measured along the axis, kept from implying a target smaller than MinSizeA, and reported
// through Changed(Step, Offset), Finished(Offset) and AccumDelta for the owner to act on. A
// side-by-side drag released off the bar gives the target back its width at the press.
//
// The bar's position is kept under the form's registry key + "\Stretchers\" + Name as DWORDs
// ("Direction"; "Coord" and "TargetSize" times 1000); a restore drags the bar to it.
class GimbrelStretch : public QObject
{
    Q_OBJECT

public:
    // StretchCtrl is the bar, a picture box; TargetCtrl the control whose edge it follows.
    GimbrelStretch(GimbrelCtrl &StretchCtrl, GimbrelCtrl &TargetCtrl, int ID);
    ~GimbrelStretch() override;

    // The sum of the reported steps since the last read; reading resets it.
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
    // The bar's Left (Direction 1) or Top, read from the bar control.
    float Coord() const;

    float MinSizeA() const { return m_minSizeA; }
    void setMinSizeA(float size) { m_minSizeA = size; }
    float MaxSizeA() const { return m_maxSizeA; }
    void setMaxSizeA(float size) { m_maxSizeA = size; }

    // The drag, with the pointer in the bar's own coordinates (twips). MouseMove returns the
    // step and MouseUp the final offset, as the event handlers leave them; both return 0 when no
    // drag is in progress.
    void MouseDown(float &X, float &Y);
    float MouseMove(float &X, float &Y);
    float MouseUp(float &X, float &Y);
    // A complete drag by Delta on the bar; Delta becomes the final offset, which is returned.
    float ManualMove(float &Delta);
    // Puts the bar right after the target.
    void Resize();

signals:
    void Begun();
    void Changed(float &Step, float &Offset);
    void Finished(float &Offset);

private:
    float along(float X, float Y) const { return m_direction == 0 ? Y : X; }
    float across(float X, float Y) const { return m_direction == 0 ? X : Y; }
    float targetSize() const;
    QString registryKey(const QString &Key) const;

    QPointer<GimbrelCtrl> m_target;
    QPointer<GimbrelCtrl> m_bar;
    QList<QMetaObject::Connection> m_hooks;
    int m_id;
    int m_index = -1;
    QString m_name;
    int m_direction = 0;
    float m_minSizeA = 0;
    float m_maxSizeA = 0;
    bool m_dragging = false;
    float m_dragStart = 0;
    float m_lastCoord = 0;
    float m_startSize = 0;
    float m_accumDelta = 0;
};
