#pragma once

#include "chronal/layout/GimbrelBar.h"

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
class GimbrelStretch : public GimbrelBar
{
    Q_OBJECT

public:
    // StretchCtrl is the bar, a picture box; TargetCtrl the control whose edge it follows.
    GimbrelStretch(GimbrelCtrl &StretchCtrl, GimbrelCtrl &TargetCtrl, int ID);

    // AccumDelta (GimbrelBar) is the sum of the reported steps.
    void Save(const QString &Key);
    void Restore(const QString &Key);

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
    float targetSize() const;

    QPointer<GimbrelCtrl> m_target;
    bool m_dragging = false;
    float m_dragStart = 0;
    float m_lastCoord = 0;
    float m_startSize = 0;
};
