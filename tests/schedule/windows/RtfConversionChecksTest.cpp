// The program's start-up lets Escape abandon a letter's conversion to HTML and says so in a box.

#include "platform/forms/KeyState.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "quillmark/app.h"
#include "quillmark/mail/RtfToHtml.h"

#include <gtest/gtest.h>

TEST(RtfConversionChecks, EscapeHeldAbandonsTheConversionWithAWarning)
{
    InstallRtfConversionChecks();
    const QString rtf = "{\\rtf1\\ansi Dear Ann\\par Regards\\par}";
    EXPECT_FALSE(ConvertRtfToHtml(rtf, "").isEmpty());

    setKeyDownForTests(vbKeyEscape, true);
    MsgBoxScript s;
    s.expect(RtfConversionAbandonedText, vbOK);
    EXPECT_TRUE(ConvertRtfToHtml(rtf, "").isEmpty());
    EXPECT_EQ(s.shown().value(0).buttons, vbExclamation);

    releaseAllKeysForTests();
    SetRtfAbortCheck({});
    SetRtfAbortNotice({});
}
