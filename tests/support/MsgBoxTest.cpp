#include "MsgBoxTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/MessageBoxes.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/Screen.h"
#include "platform/interaction/EndProgram.h"
#include "platform/media/WaveOut.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

// Every test runs under an empty script of its own, so a message box that no test script expects
// fails the test at once instead of waiting for a user who never comes. (Modal windows shown
// outside a test's own script run their real loop, for the tests of the loop itself.)
class FormsCleanup : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        // Tests do not depend on the machine having a sound card; the ones about a PC without
        // one say so.
        setWaveOutDeviceCountForTests(1);
        m_guard = new MsgBoxScript;
        m_guard->boxesOnly();
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        delete m_guard;
        m_guard = nullptr;
        Form::DiscardAll();
        flushDeletedWindows();
        Screen::setMousePointer(vbDefault);
        setWaveOutDeviceCountForTests(-1);
    }

    MsgBoxScript *m_guard = nullptr;
};

} // namespace

void flushDeletedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void installFormsTestGlue()
{
    // Boxes asked for by code without windows (the data units) reach the script as well.
    InstallWidgetBoxes();
    SetEndProgramWindowsDiscard(&Form::DiscardAll);
    MsgBoxScript::setFailureHandler(
        [](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FormsCleanup);
}
