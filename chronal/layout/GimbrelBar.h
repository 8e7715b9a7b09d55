#pragma once

#include "platform/forms/PictureBox.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GimbrelCtrl;

// What a splitter and a stretcher share: the bar control they are dragged by, their ID, index
// and name, their axis and the movement they add up.
//
// Direction 0 drags the bar up and down (positions are Tops, sizes Heights, the pointer's Y is
// along the axis), Direction 1 left and right (Lefts, Widths, X).
class GimbrelBar : public QObject
{
    Q_OBJECT

public:
    ~GimbrelBar() override;

    // The movement added up since the last read; reading resets it.
    float AccumDelta();

    int ID() const { return m_id; }
    void setID(int id) { m_id = id; }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The bar control's name from its fourth character on (or the name set), with "(Index)"
    // when Index is 0 or more.
    QString Name() const;
    void setName(const QString &name) { m_name = name; }
    int Direction() const { return m_direction; }
    // The bar's position along the axis, read from the bar control.
    float Coord() const;

    // The first control's (the target's) smallest size a drag leaves; the largest is kept and
    // reported, never applied to a drag.
    float MinSizeA() const { return m_minSizeA; }
    void setMinSizeA(float size) { m_minSizeA = size; }
    float MaxSizeA() const { return m_maxSizeA; }
    void setMaxSizeA(float size) { m_maxSizeA = size; }

protected:
    GimbrelBar(GimbrelCtrl &bar, int ID);

    // Hooks the bar control, a picture box, to owner: its MouseDown, MouseMove and MouseUp with
    // a button down call the owner's operations of the same name. A bar that is not a picture box
    // is not hooked. The hooks go with the object.
    template <class Owner>
    void hookBar(Owner *owner)
    {
        auto *box = qobject_cast<PictureBox *>(barControl());
        if (!box)
            return;
        m_hooks << connect(box, &PictureBox::MouseDown, owner, [owner](int &Button, int &, float &X, float &Y) {
            if (Button != 0)
                owner->MouseDown(X, Y);
        });
        m_hooks << connect(box, &PictureBox::MouseMove, owner, [owner](int &Button, int &, float &X, float &Y) {
            if (Button != 0)
                owner->MouseMove(X, Y);
        });
        m_hooks << connect(box, &PictureBox::MouseUp, owner, [owner](int &Button, int &, float &X, float &Y) {
            if (Button != 0)
                owner->MouseUp(X, Y);
        });
    }

    // The bar control itself.
    QObject *barControl() const;
    // A complete drag by delta along the axis: pressed and released at the bar's own origin,
    // which is always on the bar. Returns what the owner's MouseUp returns.
    template <class Owner>
    auto dragBy(Owner *owner, float delta)
    {
        float x = 0;
        float y = 0;
        owner->MouseDown(x, y);
        float alongX = m_direction == 0 ? 0 : delta;
        float alongY = m_direction == 0 ? delta : 0;
        owner->MouseMove(alongX, alongY);
        x = 0;
        y = 0;
        return owner->MouseUp(x, y);
    }

    float along(float X, float Y) const { return m_direction == 0 ? Y : X; }
    float across(float X, float Y) const { return m_direction == 0 ? X : Y; }
    // The bar's extent across the axis: its Width (Direction 0) or Height.
    float crossExtent() const;
    // Brings the bar to the front of its container, or sends it to the back.
    void stackBar(bool front);
    // The registry key of the memory: the form's key, "\", kind ("Splitters"), "\", Name.
    QString registryKey(const QString &Key, const QString &kind) const;

    QPointer<GimbrelCtrl> m_bar;
    int m_direction = 0;
    float m_accumDelta = 0;
    float m_minSizeA = 0;
    float m_maxSizeA = 0;

private:
    QList<QMetaObject::Connection> m_hooks;
    int m_id;
    int m_index = -1;
    QString m_name;
};

// A name with "(index)" for an index of 0 or more.
QString IndexedName(const QString &name, int index);

// A number as the layout memory stores it in a DWORD: rounded to three decimals, times factor, to
// the nearest whole number (halves to the even neighbour both times), held to the DWORD's range.
qint32 EncodeLayoutValue(double value, double factor);
