#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class KeyStateTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallKeyStateFilter(); }
    void TearDown() override { releaseAllKeysForTests(); }

    void send(QEvent::Type type, Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&edit, &e);
    }
    QLineEdit edit;
};

TEST_F(KeyStateTest, FollowsPressesAndReleasesSeenAnywhereInTheApplication)
{
    EXPECT_FALSE(IsKeyDown(vbKeyF1));
    send(QEvent::KeyPress, Qt::Key_F1);
    EXPECT_TRUE(IsKeyDown(vbKeyF1));
    EXPECT_FALSE(IsKeyDown(vbKeyF1 + 1));

    // Holding a key repeats release and press; it stays down until the real release.
    send(QEvent::KeyRelease, Qt::Key_F1, true);
    EXPECT_TRUE(IsKeyDown(vbKeyF1));
    send(QEvent::KeyRelease, Qt::Key_F1);
    EXPECT_FALSE(IsKeyDown(vbKeyF1));
}

TEST_F(KeyStateTest, EveryGivenKeyMustBeDownAndZeroIsNotTested)
{
    send(QEvent::KeyPress, Qt::Key_Control);
    send(QEvent::KeyPress, Qt::Key_F1);
    EXPECT_TRUE(IsKeyDown(vbKeyF1, 0, 0));
    EXPECT_TRUE(IsKeyDown(vbKeyF1, vbKeyControl));
    EXPECT_FALSE(IsKeyDown(vbKeyF1, vbKeyControl, vbKeyShift));
    EXPECT_FALSE(IsKeyDown(vbKeyShift, vbKeyF1));
}

TEST_F(KeyStateTest, LosingTheKeyboardToAnotherProgramReleasesEveryKey)
{
    send(QEvent::KeyPress, Qt::Key_F1);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(IsKeyDown(vbKeyF1));
}

TEST_F(KeyStateTest, TestsCanHoldAKeyWithoutAKeyboard)
{
    setKeyDownForTests(vbKeyF1, true);
    EXPECT_TRUE(IsKeyDown(vbKeyF1));
    setKeyDownForTests(vbKeyF1, false);
    EXPECT_FALSE(IsKeyDown(vbKeyF1));
}

} // namespace
