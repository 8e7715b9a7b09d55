#include "chronal/layout/FormAccess.h"

#include "LayoutTest.h"
#include "chronal/layout/GimbrelMenu.h"
#include "platform/forms/PictureBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

class FormAccessTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        SetMenuRunner([this](QMenu &, const QPoint &, const QRect &exclude) -> QAction * {
            excluded << exclude;
            return nullptr;
        });
    }
    void TearDown() override
    {
        SetMenuRunner({});
        LayoutTest::TearDown();
    }
    void press(QWidget *widget, Qt::MouseButton button)
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    QList<QRect> excluded; // one per menu shown
};

TEST_F(FormAccessTest, AccessPictureBoxOpensTheMenuClearOfItselfOnALeftPressOrAKey)
{
    auto *box = place<PictureBox>(QStringLiteral("picAccess"), 11000, 30, 400, 400);
    box->setProperty("Tag", "Access");
    form->show();
    wrapper->ConstructorEx(QStringLiteral("Test"), 1, 1, 1);
    ASSERT_NE(wrapper->OptionsMenu(), nullptr);

    press(box, Qt::RightButton);
    EXPECT_TRUE(excluded.isEmpty());
    press(box, Qt::LeftButton);
    ASSERT_EQ(excluded.size(), 1);
    EXPECT_TRUE(excluded[0].contains(box->mapToGlobal(QPoint(0, 0))));

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(box, &key);
    EXPECT_EQ(excluded.size(), 2);

    wrapper->Unload();
    press(box, Qt::LeftButton);
    EXPECT_EQ(excluded.size(), 2);
}

} // namespace
