#pragma once

#include "platform/forms/PictureBox.h"

#include <QList>
#include <QMetaObject>
#include <QString>

class GimbrelCtrl;

// What the splitters and stretchers share about their bar and their names.

// Hooks the bar control, a picture box, to owner: its MouseDown, MouseMove and MouseUp with a
// button down call the owner's operations of the same name. Nothing is hooked to a bar that is not
// a picture box. The connections are returned for the owner to drop.
template <class Owner>
QList<QMetaObject::Connection> HookBar(QObject *barControl, Owner *owner)
{
    QList<QMetaObject::Connection> hooks;
    auto *box = qobject_cast<PictureBox *>(barControl);
    if (!box)
        return hooks;
    hooks << QObject::connect(box, &PictureBox::MouseDown, owner, [owner](int &Button, int &, float &X, float &Y) {
        if (Button != 0)
            owner->MouseDown(X, Y);
    });
    hooks << QObject::connect(box, &PictureBox::MouseMove, owner, [owner](int &Button, int &, float &X, float &Y) {
        if (Button != 0)
            owner->MouseMove(X, Y);
    });
    hooks << QObject::connect(box, &PictureBox::MouseUp, owner, [owner](int &Button, int &, float &X, float &Y) {
        if (Button != 0)
            owner->MouseUp(X, Y);
    });
    return hooks;
}

void UnhookBar(const QList<QMetaObject::Connection> &hooks);

// Brings the bar control to the front of its container (or sends it to the back).
void StackBar(const GimbrelCtrl *bar, bool front);

// A name with "(index)" for an index of 0 or more.
QString IndexedName(const QString &name, int index);

// A number as the layout memory stores it in a DWORD: rounded to three decimals, times factor, to
// the nearest whole number (halves to the even neighbour both times), held to the DWORD's range.
qint32 EncodeLayoutValue(double value, double factor);
