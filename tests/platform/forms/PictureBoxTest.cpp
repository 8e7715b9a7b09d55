#include "platform/forms/PictureBox.h"

#include "platform/forms/Keys.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

void sendMouse(QWidget *box, QEvent::Type type, QPointF at)
{
    QMouseEvent event(type, at, at, Qt::LeftButton, type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::ShiftModifier);
    QCoreApplication::sendEvent(box, &event);
}

} // namespace

TEST(PictureBox, MouseCoordinatesFollowTheScaleMode)
{
    PictureBox box;
    PlaceControl(&box, QStringLiteral("picBar"), 0, 0, 1500, 600);
    float x = -1, y = -1;
    int button = 0, shift = 0;
    QObject::connect(&box, &PictureBox::MouseDown, [&](int &Button, int &Shift, float &X, float &Y) {
        button = Button;
        shift = Shift;
        x = X;
        y = Y;
    });

    sendMouse(&box, QEvent::MouseButtonPress, QPointF(4, 7));
    EXPECT_EQ(button, vbLeftButton);
    EXPECT_EQ(shift, vbShiftMask);
    EXPECT_FLOAT_EQ(x, 60);
    EXPECT_FLOAT_EQ(y, 105);

    box.setScaleMode(vbPixels);
    sendMouse(&box, QEvent::MouseButtonPress, QPointF(4, 7));
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_FLOAT_EQ(y, 7);
    box.setScaleMode(2); // not a scale the box knows
    EXPECT_EQ(box.ScaleMode(), vbPixels);
}

TEST(PictureBox, ClickNeedsTheReleaseOnTheBox)
{
    PictureBox box;
    PlaceControl(&box, QStringLiteral("picBar"), 0, 0, 1500, 600);
    int clicks = 0;
    QObject::connect(&box, &PictureBox::Click, [&] { ++clicks; });
    sendMouse(&box, QEvent::MouseButtonPress, QPointF(4, 7));
    sendMouse(&box, QEvent::MouseButtonRelease, QPointF(4, 7));
    sendMouse(&box, QEvent::MouseButtonPress, QPointF(4, 7));
    sendMouse(&box, QEvent::MouseButtonRelease, QPointF(4, 70));
    EXPECT_EQ(clicks, 1);
}
