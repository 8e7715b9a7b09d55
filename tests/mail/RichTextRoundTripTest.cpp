#include "quillmark/mail/RtfToHtml.h"

#include "platform/forms/RichTextBox.h"

#include <QTextDocument>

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

// Names outside Windows-1252 go out of the box as \uN and come back in both readers.
TEST(RichTextRoundTripTest, GreekAndChineseNamesSurviveTheBoxAndTheConverter)
{
    const QString greek =
        QString::fromUtf8("\xCE\xA3\xCF\x89\xCE\xBA\xCF\x81\xCE\xAC\xCF\x84\xCE\xB7\xCF\x82");
    const QString chinese = QString::fromUtf8("\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E");
    const QString text =
        QStringLiteral("Dear %1 and %2,\r\nR\u00e9sum\u00e9 attached").arg(greek, chinese);
    RichTextBox box;
    box.setText(text);
    box.setSelStart(5);
    box.setSelLength(int(greek.size()));
    box.setSelBold(true);
    const QString rtf = box.TextRTF();

    RichTextBox other;
    other.setTextRTF(rtf);
    EXPECT_EQ(other.Text().toStdString(), text.toStdString());

    const QString html = ConvertRtfToHtml(rtf, QStringLiteral("+CR+I+H"));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>%1</b>").arg(greek))) << html.toStdString();
    // What a mail reader shows.
    QTextDocument shown;
    shown.setHtml(html);
    EXPECT_EQ(shown.toPlainText().toStdString(),
              QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString());
}

} // namespace
