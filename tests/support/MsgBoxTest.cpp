#include "MsgBoxTest.h"

#include "platform/forms/Form.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/forms/Screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

class FormsCleanup : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        Form::DiscardAll();
        flushDeletedWindows();
        Screen::setMousePointer(vbDefault);
    }
};

} // namespace

void flushDeletedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void installFormsTestGlue()
{
    MsgBoxScript::setFailureHandler(
        [](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new FormsCleanup);
}
