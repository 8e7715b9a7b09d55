#include "platform/forms/RichTextBox.h"
#include "platform/richtext/RtfDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The fragments of every paragraph as "text|b|u|#rrggbb" (flags only when set).
QStringList Runs(const QTextDocument &doc)
{
    QStringList runs;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QString line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            line += QLatin1Char('[') + it.fragment().text();
            if (f.fontWeight() >= QFont::DemiBold)
                line += QStringLiteral("|b");
            if (f.fontUnderline())
                line += QStringLiteral("|u");
            if (f.foreground().style() != Qt::NoBrush)
                line += QLatin1Char('|') + f.foreground().color().name();
            line += QLatin1Char(']');
        }
        runs.append(line);
    }
    return runs;
}

// A box with "Hello world" bold and underlined in parts, red text, and a second paragraph.
void FillStyled(RichTextBox &box)
{
    box.setText(QStringLiteral("Hello world\r\nSecond {line} \\ caf\u00e9 \u20ac \u03a9"));
    box.setSelStart(0);
    box.setSelLength(5);
    box.setSelBold(true);
    box.setSelStart(6);
    box.setSelLength(5);
    box.setSelUnderline(true);
    box.setSelColor(0x000000FF); // red as &H00BBGGRR&
}

TEST(RichTextBoxTest, TextJoinsParagraphsWithCrLfAndSelectionReadsBack)
{
    RichTextBox box;
    box.setText(QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(box.Text(), QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_EQ(box.document()->blockCount(), 3);

    box.setSelStart(4);
    box.setSelLength(3);
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 3);
    EXPECT_EQ(box.SelText(), QStringLiteral("two"));
    EXPECT_FALSE(box.SelBold());
    box.setSelBold(true);
    EXPECT_TRUE(box.SelBold());
    box.setSelStart(0);
    box.setSelLength(7); // "one", the break, "two": not all bold
    EXPECT_FALSE(box.SelBold());
}

TEST(RichTextBoxTest, RichTextRoundTripKeepsParagraphsStylesAndEscapes)
{
    RichTextBox box;
    FillStyled(box);
    const QString rtf = box.TextRTF();

    // Pure ASCII, CR LF line ends only, one paragraph a line.
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << rtf.toStdString();
    EXPECT_EQ(rtf.count(QLatin1Char('\n')), rtf.count(QStringLiteral("\r\n")));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\red255\\green0\\blue0;")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\{line\\} \\\\ caf\\'e9 \\'80 \\u937?")));

    RichTextBox other;
    other.setTextRTF(rtf);
    EXPECT_EQ(other.Text(), box.Text());
    EXPECT_EQ(Runs(*other.document()), Runs(*box.document()));
    EXPECT_EQ(Runs(*other.document()),
              (QStringList{QStringLiteral("[Hello|b][ ][world|u|#ff0000]"),
                           QStringLiteral("[Second {line} \\ caf\u00e9 \u20ac \u03a9]")}));
}

TEST(RichTextBoxTest, ReadsRichTextAsOtherEditorsWriteIt)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3081{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman Times New Roman;}}\r\n"
        "{\\colortbl ;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1\\pard\\f0\\fs20 Dear \\b Ann\\b0 ,\\par\r\n"
        "{\\pict\\wmetafile8 0102ff}\\cf1\\ul Blue\\ulnone\\cf0  line\\tab end\\u8364\\'80\\par\r\n"
        "\\f1 Times\\line next\\par\r\n}\r\n");
    QTextDocument doc;
    RtfDocument::Read(doc, rtf);
    EXPECT_EQ(RtfDocument::PlainTextOf(doc),
              QStringLiteral("Dear Ann,\r\nBlue line\tend\u20ac\r\nTimes\r\nnext"));
    const QStringList runs = Runs(doc);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs.at(0), QStringLiteral("[Dear ][Ann|b][,]"));
    EXPECT_EQ(runs.at(1), QStringLiteral("[Blue|u|#0000ff][ line\tend\u20ac]"));
    EXPECT_EQ(doc.begin().next().next().begin().fragment().charFormat().fontFamilies().toStringList(),
              QStringList{QStringLiteral("Times New Roman")});
}

TEST(RichTextBoxTest, HiddenTextIsNotShown)
{
    const std::pair<const char *, const char *> cases[] = {
        {"{\\rtf1\\ansi a{\\v hidden}b}", "ab"},
        {"{\\rtf1\\ansi a\\v hidden\\v0 b\\v\\tab tab\\u8364?\\'80\\v0  c}", "ab c"},
        {"{\\rtf1\\ansi \\b a\\v hidden\\plain b}", "ab"},
    };
    for (const auto &[rtf, shown] : cases) {
        RichTextBox box;
        box.setTextRTF(QString::fromLatin1(rtf));
        EXPECT_EQ(box.Text(), QString::fromLatin1(shown)) << rtf;
    }
}

TEST(RichTextBoxTest, PlainTextComesInUnchangedAndEmptyParagraphsSurvive)
{
    EXPECT_EQ(RtfDocument::PlainText(QStringLiteral("not rich\r\ntext")), QStringLiteral("not rich\r\ntext"));
    for (const QString &text : {QString(), QStringLiteral("a\r\n\r\nb"), QStringLiteral("a\r\n"),
                                QStringLiteral("\tTab\tbed\t\r\nx")})
        EXPECT_EQ(RtfDocument::PlainText(RtfDocument::FromPlainText(text)), text);
}

TEST(RichTextBoxTest, SaveFileWritesTheRichTextOrThePlainText)
{
    QTemporaryDir dir;
    RichTextBox box;
    FillStyled(box);
    const QString rtfPath = dir.filePath(QStringLiteral("a.rtf"));
    ASSERT_TRUE(box.SaveFile(rtfPath));
    QFile rtf(rtfPath);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(rtf.readAll()), box.TextRTF());

    const QString txtPath = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(box.SaveFile(txtPath, rtfText));
    QFile txt(txtPath);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(txt.readAll()), box.Text());

    EXPECT_FALSE(box.SaveFile(dir.filePath(QStringLiteral("missing/x.rtf"))));
}

TEST(RichTextBoxTest, LineQueriesFollowTheWrappedLines)
{
    RichTextBox box;
    box.setLineWrapMode(QTextEdit::WidgetWidth);
    box.resize(120, 200);
    box.setText(QStringLiteral("short\r\nword word word word word word word word word word"));
    const int lines = box.LineCount();
    EXPECT_GT(lines, 2); // the second paragraph wraps
    EXPECT_EQ(box.LineIndex(0), 0);
    EXPECT_EQ(box.LineLength(0), 5);
    EXPECT_EQ(box.LineIndex(1), 6);
    EXPECT_EQ(box.LineFromChar(6), 1);
    EXPECT_EQ(box.LineIndex(lines), -1);
    int total = 0;
    for (int line = 1; line < lines; ++line)
        total += box.LineLength(box.LineIndex(line));
    EXPECT_EQ(total, 49); // the wrapped lines together hold the whole paragraph

    box.setLineWrapMode(QTextEdit::NoWrap);
    box.document()->setTextWidth(-1);
    EXPECT_EQ(box.LineCount(), 2);
}

} // namespace
