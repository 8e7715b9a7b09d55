#include "platform/interaction/MsgBox.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(MsgBoxScriptTest, AnswersInOrderAndRecordsEveryBox)
{
    MsgBoxScript script;
    script.expect("Are you sure you want to exit ?", vbNo)
        .expectInput("Please specifiy a  name", "Branch")
        .expect("", vbRetry)
        .expectInputCancel("web link");

    EXPECT_EQ(MsgBox("Are you sure you want to exit ?", vbYesNo + vbQuestion), vbNo);
    EXPECT_EQ(InputBox("Please specifiy a  name for the new program instance.", "",
                       "Quillmark for ..."),
              QStringLiteral("Branch"));
    EXPECT_EQ(MsgBox("Another user may be editing", vbRetryCancel, "Database"), vbRetry);
    EXPECT_EQ(InputBox("Please paste or type in the web link.", "Specify Web Link", "http://x"),
              QString());

    ASSERT_EQ(script.shown().size(), 4);
    EXPECT_EQ(script.shown()[0].buttons, vbYesNo + vbQuestion);
    EXPECT_EQ(script.shown()[1].defaultText, QStringLiteral("Quillmark for ..."));
    EXPECT_EQ(script.shown()[2].title, QStringLiteral("Database"));
    EXPECT_EQ(script.shown()[3].kind, MsgBoxScript::Shown::Input);
    EXPECT_EQ(script.pending(), 0);
}

TEST(MsgBoxScriptTest, UnexpectedBoxFailsAndGetsItsDefaultButton)
{
    MsgBoxScript script;
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox("Delete?", vbYesNo + vbDefaultButton2),
                            "Unexpected message box \"Delete?\"");
    EXPECT_EQ(answer, vbNo);

    // A box other than the one expected next does not use up the expectation.
    script.expect("Saved", vbOK);
    EXPECT_NONFATAL_FAILURE(answer = MsgBox("Other", vbOKCancel), "expected message box \"Saved\"");
    EXPECT_EQ(answer, vbOK);
    EXPECT_EQ(script.pending(), 1);
    MsgBox("Saved");

    QString text;
    EXPECT_NONFATAL_FAILURE(text = InputBox("Name?", "", "Bravo"), "Unexpected input box");
    EXPECT_EQ(text, QStringLiteral("Bravo"));
}

TEST(MsgBoxScriptTest, AnAnswerTheBoxDoesNotOfferFails)
{
    MsgBoxScript script;
    script.expect("Invalid Password", vbYes);
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = MsgBox("Invalid Password, try again!", vbOKOnly, "Login"),
                            "does not offer the answer 6");
    EXPECT_EQ(answer, vbOK);
}

TEST(MsgBoxScriptTest, AnExpectedBoxThatNeverCameFailsWhenTheScriptEnds)
{
    EXPECT_NONFATAL_FAILURE(
        {
            MsgBoxScript script;
            script.expect("Temporary database restore successful.", vbOK);
        },
        "was never shown");
}

TEST(MsgBoxScriptTest, TheNewestScriptAnswersAndTheOuterOneResumes)
{
    MsgBoxScript outer;
    outer.expect("second", vbOK);
    {
        MsgBoxScript inner;
        inner.expect("first", vbCancel);
        EXPECT_EQ(MsgBox("first", vbOKCancel), vbCancel);
    }
    EXPECT_EQ(MsgBox("second"), vbOK);
    EXPECT_EQ(outer.prompts(), QStringList{"second"});
}

TEST(MsgBoxTest, ButtonSetsAndDefaults)
{
    const struct { int buttons; QList<int> answers; int defaultAnswer; } cases[] = {
        {vbOKOnly, {vbOK}, vbOK},
        {vbOKCancel + vbDefaultButton2, {vbOK, vbCancel}, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton3, {vbAbort, vbRetry, vbIgnore}, vbIgnore},
        {vbYesNoCancel + vbExclamation, {vbYes, vbNo, vbCancel}, vbYes},
        {vbYesNo + vbDefaultButton3, {vbYes, vbNo}, vbYes}, // no third button: the first
        {vbRetryCancel + vbSystemModal, {vbRetry, vbCancel}, vbRetry},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MsgBoxAnswers(c.buttons), c.answers) << c.buttons;
        EXPECT_EQ(MsgBoxDefaultAnswer(c.buttons), c.defaultAnswer) << c.buttons;
    }
}

TEST(ScreenTest, BusyPointerPutsBackThePointerInForce)
{
    EXPECT_EQ(Screen::MousePointer(), vbDefault);
    {
        BusyPointer busy;
        EXPECT_EQ(Screen::MousePointer(), vbHourglass);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(Screen::MousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    Screen::setMousePointer(vbHourglass);
    Screen::setMousePointer(vbHourglass); // twice, then once back: the default again
    Screen::setMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
