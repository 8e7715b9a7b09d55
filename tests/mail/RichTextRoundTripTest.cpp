#include "quillmark/mail/RtfToHtml.h"

#include "platform/forms/RichTextBox.h"

#include <gtest/gtest.h>

namespace {

// What the rich-text box writes, the mail converter reads: same text, same styles.
TEST(RichTextRoundTripTest, RichTextOfTheBoxConvertsToHtmlWithItsStyles)
{
    RichTextBox box;
    box.setText(QStringLiteral("Dear Ann, welcome\r\nSee you soon"));
    box.setSelStart(0);
    box.setSelLength(4);
    box.setSelBold(true);
    box.setSelStart(10);
    box.setSelLength(7);
    box.setSelUnderline(true);
    box.setSelStart(18);
    box.setSelLength(3);
    box.setSelColor(0x00FF0000); // blue as &H00BBGGRR&

    const QString html = ConvertRtfToHtml(box.TextRTF(), QStringLiteral("-FF+F=2"));
    EXPECT_EQ(html.toStdString(),
              "<b>Dear</b> Ann, <u>welcome</u><br><font color=\"#0000FF\">See</font> you soon");
}

} // namespace
