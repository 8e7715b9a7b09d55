#include "FakeSystemClock.h"
#include "MsgBoxTest.h"

#include "platform/forms/Application.h"
#include <gtest/gtest.h>

// Every test program runs headless with a real QApplication, so windows can be built and driven.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    installFormsTestGlue();
    installMachineClockGuard();
    return RUN_ALL_TESTS();
}
