#include "quillmark/mail/RtfHtmlWriter.h"
#include "quillmark/mail/RtfReader.h"
#include "quillmark/mail/RtfToHtml.h"

#include "platform/richtext/RtfDocument.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

// Texts in failure messages.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct ConversionCase
{
    const char *name;
    const char *rtf;
    const char *options;
    const char *html;
};

// Each row is converted on its own; the text is UTF-8.
const ConversionCase kConversions[] = {
    {"empty text", "", "", ""},
    {"only blanks and line ends", "  \r\n \r\n", "", ""},
    {"empty document", "{\\rtf1\\ansi}\r\n", "", ""},
    {"plain text", "Hello world", "", "Hello world"},
    {"delimiter blank of a control word", "\\b bold\\b0 plain", "", "<b>bold</b>plain"},
    {"opening innermost first without a paragraph break", "\\b\\i text", "",
     "<i><b>text</i></b>"},
    {"opening outermost first after a paragraph break", "\\pard\\b\\i text", "",
     "<b><i>text</i></b>"},
    {"closing brace ends inline formatting", "{\\b a}b", "", "<b>a</b>b"},
    {"plain ends inline formatting", "\\b a\\plain b", "", "<b>a</b>b"},
    {"closing an inner tag reopens the outer ones", "\\b a\\i b\\b0 c", "",
     "<b>a<i>b</i></b><i>c</i>"},

    // Tables
    {"colour and face without tables", "\\cf1\\f1 text", "", "text"},
    {"colour from the table", "{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 red", "",
     "<font color=\"#FF0000\">red</font>"},
    {"colour components padded to two digits",
     "{\\colortbl ;\\red5\\green10\\blue255;}\\cf1 x", "", "<font color=\"#050AFF\">x</font>"},
    {"automatic colour closes the font",
     "{\\colortbl ;\\red255\\green0\\blue0;}\\cf1 red\\cf0  plain", "",
     "<font color=\"#FF0000\">red</font> plain"},
    {"face and size", "{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs24 x", "",
     "<font face=\"Arial\" size=3>x</font>"},
    {"faces disabled", "{\\fonttbl{\\f0\\fnil Arial;}}\\f0\\fs24 x", "-FF",
     "<font size=3>x</font>"},
    {"face behind a nested group keeps its blank",
     "{\\fonttbl{\\f0\\froman{\\*\\panose 0202} Times New Roman;}}\\f0 x", "",
     "<font face=\" Times New Roman\">x</font>"},
    {"second font of the table",
     "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fswiss Tahoma;}}\\f1 x", "",
     "<font face=\"Tahoma\">x</font>"},
    {"face cannot leave its attribute", "{\\fonttbl{\\f0\\fnil A\"<b>;}}\\f0 x", "",
     "<font face=\"A&quot;&lt;b&gt;\">x</font>"},

    // Sizes and options
    {"size equal to the default", "\\fs24 x", "+F=3", "x"},
    {"size without a default", "\\fs24 x", "", "<font size=3>x</font>"},
    {"default without digits", "\\fs24 x", "+F=", "<font size=3>x</font>"},
    {"default up to the first non-digit", "\\fs24 x", "+F=3x", "x"},
    {"smallest size", "\\fs8 x", "", "<font size=1>x</font>"},
    {"largest size", "\\fs100 x", "", "<font size=8>x</font>"},
    // A size is the half points divided by seven, rounded down: 14 and 20 both give 2.
    {"fourteen half points", "\\fs14 x", "", "<font size=2>x</font>"},
    {"twenty half points", "\\fs20 x", "", "<font size=2>x</font>"},
    {"unchanged font tag writes nothing", "\\fs24 a\\fs25 b", "", "<font size=3>ab</font>"},
    {"line breaks without +CR", "a\\par b", "", "a<br>b"},
    {"line breaks with +CR", "a\\par b", "+CR", "a<br>\r\nb"},
    {"+I and +H change nothing", "a\\par b", "+CR+I+H", "a<br>\r\nb"},

    // Skipped groups
    {"starred destination", "a{\\*\\generator Riched20 {x{y}}z}b", "", "ab"},
    {"picture", "a{\\pict\\wmetafile8\\picw10 0102{\\x 03}ff}b", "", "ab"},
    {"style sheet and information", "{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}text", "",
     "text"},
    {"list number text", "{\\pntxtb .}after", "", "after"},

    // Characters
    {"hex escape", "\\'e9", "", "&eacute;"},
    {"hex escape in upper case", "\\'E9", "", "&eacute;"},
    {"hex escape inside a word", "caf\\'e9s", "", "caf&eacute;s"},
    {"trade mark", "x\\'99 y", "", "x<sup>TM</sup> y"},
    {"entities and dropped codes", "\\'e4\\'a0\\'ae\\'00x", "", "&auml;&nbsp;&reg;x"},
    {"Windows-1252 characters", "\\'92\\'96\\'80\\'81\\'85\\'9a\\'9e", "",
     "\xE2\x80\x99\xE2\x80\x93\xE2\x82\xAC\xE2\x80\xA6\xC5\xA1\xC5\xBE"},
    {"tab", "a\\tab b", "", "a\tb"},
    {"escaped characters", "a\\{b\\}c\\\\d", "", "a{b}c\\d"},
    {"escaped brace ending a line", "a\\}\r\nb\\{", "", "a}b{"},
    {"text is escaped", "a<b> & c", "", "a&lt;b&gt; &amp; c"},
    {"control symbols keep the text behind them", "co\\-operate a\\~b", "", "cooperate a&nbsp;b"},
    {"unknown control words", "\\ql\\ul0\\s2\\li720\\sa200 x", "", "x"},
    {"unicode character and its fallback", "R\\u233?sum\\u233?s", "", "R&eacute;sum&eacute;s"},
    {"fallback count belongs to its group", "{\\uc2\\u1044\\'c4\\'c4}\\u1044?x\\uc0\\u1044 y", "",
     "\xD0\x94\xD0\x94x\xD0\x94y"},
    {"negative unicode number", "\\u-10916?", "", "\xED\x95\x9C"},
    {"unicode brace is text", "\\u123?\\u92?x", "", "{\\x"},
    {"backslash in front of a line end", "a\\\r\nb", "", "a<br>b"},
    {"line break inside a list item", "{\\pntext\\tab}\\pnlvlblt a\\line b\\par\\pard c", "+CR",
     "<li>a<br>\r\nb</li>\r\nc"},
    {"cells and rows", "a\\cell b\\cell\\row c\\nestcell d", "", "a b <br>c d"},
    {"code page of a double-byte font ends with its group",
     "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset134 SimSun;}}{\\f1\\'d6\\'d0}\\'e9", "-FF",
     "\xE4\xB8\xAD&eacute;"},
    {"lead byte without its trail byte is dropped",
     "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0 a\\'d6\\b b", "-FF", "a<b>b</b>"},

    // Lines and paragraphs
    {"blank in front of a line end stays", "a \r\nb", "", "a b"},
    {"next line joins without a blank", "a\r\nb", "", "ab"},
    {"a blank that starts the next line is text", "a\r\n b", "", "a b"},
    {"paragraph end without text after it", "a\\par", "", "a"},
    {"two paragraph ends", "a\\par\\par b", "", "a<br><br>b"},
    {"blanks at a paragraph start", "a\\par   \\b b", "", "a&nbsp;&nbsp;<br><b>b</b>"},
    {"centred paragraph", "\\pard\\qc centred\\par\r\n\\pard left", "",
     "<table width=100%><tr><td align=\"center\">centred</td></tr></table><br>left"},
    {"right-aligned paragraph", "\\pard\\qr r", "",
     "<table width=100%><tr><td align=\"right\">r</td></tr></table>"},
    {"strike", "\\strike s\\strike0 x", "", "<s>s</s>x"},
    {"superscript", "E=mc\\super 2\\nosupersub !", "", "E=mc<sup>2</sup>!"},
    {"subscript", "H\\sub 2\\nosupersub O", "", "H<sub>2</sub>O"},
    {"underline", "\\ul u\\ulnone x", "", "<u>u</u>x"},

    // Lists
    {"bullet character", "\\bullet\\tab a\\par b", "", "\xE2\x80\xA2\ta<br>b"},
    {"list items as a rich-text box writes them",
     "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-720\\li720 "
     "one\\par\r\n{\\pntext\\f1\\'b7\\tab}two\\par\r\n\\pard after",
     "+CR", "<li>one</li>\r\n<li>two</li>\r\nafter"},
    {"paragraph reset drops a queued list item",
     "\\pnlvlblt a\\pnlvlblt\\pard b", "", "<li>a</li>b"},
    {"paragraph reset keeps a queued list item with a list table",
     "{\\*\\listtable{\\list\\listtemplateid1}}\\pnlvlblt a\\pnlvlblt\\pard b", "",
     "<li>a</li><li>b</li>"},

    // Malformed rich text
    {"unbalanced braces", "}}a{", "", "a"},
    {"hex escape cut short", "a\\'", "", "a"},
    {"colour table without its end", "{\\colortbl ;\\red255\\green0\\blue0}\\cf1 x", "", "x"},
};

class RtfToHtmlConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(RtfToHtmlConversion, WritesTheExpectedHtml)
{
    const ConversionCase &c = GetParam();
    EXPECT_EQ(ConvertRtfToHtml(QString::fromUtf8(c.rtf), QString::fromUtf8(c.options)),
              QString::fromUtf8(c.html))
        << "rtf: " << c.rtf;
}

// A test name made of the case's name.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case> &info)
{
    std::string name;
    for (const char *p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfToHtmlConversion, ::testing::ValuesIn(kConversions),
                         CaseName<ConversionCase>);

// Rich text as word processors and editors write it, read by both readers: the rich-text box
// (its plain text: paragraphs joined by CR LF, cells ended by a TAB) and the mail converter (its
// HTML, faces off). The rich text is one character a byte, as a file is read; the texts are UTF-8.
struct ReadCase
{
    const char *name;
    const char *rtf;
    const char *plain;
    const char *html;
};

const ReadCase kReadCases[] = {
    // Code pages
    {"Polish in the document's code page 1250",
     "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil Tahoma;}}\\f0 "
     "Za\\'bf\\'f3\\'b3\\'e6 g\\'ea\\'9cl\\'b9 ja\\'9f\\'f1\\par}",
     "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
     "Za\xC5\xBC&oacute;\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84"},
    {"Russian in a Cyrillic font of a Western document",
     "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
     "{\\f1\\fswiss\\fcharset204 Arial CYR;}}\\f0 Name: {\\f1\\'c8\\'e2\\'e0\\'ed "
     "\\'cf\\'e5\\'f2\\'f0\\'ee\\'e2} (caf\\'e9)\\par}",
     "Name: \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2 "
     "(caf\xC3\xA9)",
     "Name: \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2 "
     "(caf&eacute;)"},
    {"Chinese in code page 936",
     "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
     "\\f0 \\'d6\\'d0\\'ce\\'c4\r\n\\'b2\\'e2\\'ca\\'d4 ABC\\par}",
     "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95 ABC",
     "\xE4\xB8\xAD\xE6\x96\x87\xE6\xB5\x8B\xE8\xAF\x95 ABC"},
    {"Japanese trail bytes written as a letter and as an escaped backslash",
     "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 MS Mincho;}}"
     "\\f0 \\'83A\\'83\\\\ \\'83\\'41\\par}",
     "\xE3\x82\xA2\xE3\x82\xBD \xE3\x82\xA2", "\xE3\x82\xA2\xE3\x82\xBD \xE3\x82\xA2"},
    {"Greek and Cyrillic as \\uN with their fallbacks",
     "{\\rtf1\\ansi\\uc1 \\u915?\\u949?\\u953?\\u945? \\u963?\\u959?\\u965?, "
     "{\\uc2\\u1055\\'cf\\'cf\\u1088\\'f0\\'f0}\\u1080?\\u1074?\\u1077?\\u1090?\\par}",
     "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1 \xCF\x83\xCE\xBF\xCF\x85, "
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
     "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1 \xCF\x83\xCE\xBF\xCF\x85, "
     "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},

    // Binary data, tables, what is not body text
    {"picture whose binary data holds braces and a line end",
     "{\\rtf1\\ansi Before{\\pict\\jpegblip\\bin10 \xFF\xD8}{\\}\r\n{x} after\\par}",
     "Before after", "Before after"},
    {"two-by-two table",
     "{\\rtf1\\ansi\\deff0 \\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl Header A\\cell "
     "Header B\\cell\\row\r\n\\trowd\\trgaph108\\cellx2000\\cellx4000\\pard\\intbl foo\\cell "
     "bar\\cell\\row\r\n\\pard After\\par}",
     "Header A\tHeader B\t\r\nfoo\tbar\t\r\nAfter", "Header A Header B <br>foo bar <br>After"},
    {"headers, footers and the generator's name",
     "{\\rtf1\\ansi{\\*\\generator Msftedit 5.41.21.2510;}{\\header \\pard Page header\\par}"
     "{\\footerl Left footer\\par}{\\headerf First header\\par}{\\footerr\\pard Right footer\\par}"
     "\\pard Body text\\par}",
     "Body text", "Body text"},
    {"second document embedded with its font table and style sheet",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}Outer {\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss "
     "Tahoma;}{\\f1\\fnil Courier;}}{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}Inner}\\par}",
     "Outer Inner", "Outer Inner"},

    // Control words and symbols
    {"control words ended by a TAB and by punctuation",
     "{\\rtf1\\ansi Name:\\b\tAnn\\b0,\\i\tSmith\\i0\\par}", "Name:\tAnn,\tSmith",
     "Name:<b>\tAnn</b>,<i>\tSmith</i>"},
    {"no-break space, non-breaking hyphen and optional hyphen",
     "{\\rtf1\\ansi co\\-operate\\~now\\_ish}", "cooperate now\xE2\x80\x91ish",
     "cooperate&nbsp;now\xE2\x80\x91ish"},
    {"quotation marks, dashes, bullet, line break, tab and the registered sign",
     "{\\rtf1\\ansi \\lquote a\\rquote  \\ldblquote b\\rdblquote  c\\endash d\\emdash e "
     "\\bullet  f\\line g\\tab h \\'ae\\par}",
     "\xE2\x80\x98" "a\xE2\x80\x99 \xE2\x80\x9C" "b\xE2\x80\x9D c\xE2\x80\x93" "d\xE2\x80\x94"
     "e \xE2\x80\xA2 f\r\ng\th \xC2\xAE",
     "\xE2\x80\x98" "a\xE2\x80\x99 \xE2\x80\x9C" "b\xE2\x80\x9D c\xE2\x80\x93" "d\xE2\x80\x94"
     "e \xE2\x80\xA2 f<br>g\th &reg;"},

    // Text as other writers save it
    {"a blank that starts a source line, escapes below 0x80, an ellipsis and text after the document",
     "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
     "\\f0 Mr O\\'27Brien waited\\'85 and the case under {\\b \\'a7 45 VStG}\r\n"
     " was closed\\'2e\\par\r\n}\r\nText after the document{\\b x}\r\n",
     "Mr O'Brien waited\xE2\x80\xA6 and the case under \xC2\xA7 45 VStG was closed.",
     "Mr O'Brien waited\xE2\x80\xA6 and the case under <b>&sect; 45 VStG</b> was closed."},

    // Line ends
    {"lines ending in LF alone", "{\\rtf1\\ansi Dear Customer,\\par\n\\par\nThis is\\par\n}",
     "Dear Customer,\r\n\r\nThis is", "Dear Customer,<br><br>This is"},
    {"lines ending in CR alone", "{\\rtf1\\ansi Dear Customer,\\par\r\\par\rThis is\\par\r}",
     "Dear Customer,\r\n\r\nThis is", "Dear Customer,<br><br>This is"},
};

class RtfReaders : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(RtfReaders, KeepEveryCharacterOfTheBodyTextAndNoneOfTheRest)
{
    const ReadCase &c = GetParam();
    const QString rtf = QString::fromLatin1(c.rtf);
    EXPECT_EQ(RtfDocument::PlainText(rtf).toStdString(), c.plain);
    EXPECT_EQ(ConvertRtfToHtml(rtf, QStringLiteral("-FF")).toStdString(), c.html);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfReaders, ::testing::ValuesIn(kReadCases), CaseName<ReadCase>);

// Unlike the rich-text box, the converter ignores \v as it ignores every control word it does
// not know: hidden text is written as any text.
TEST(RtfToHtml, HiddenTextIsWrittenAsAnyText)
{
    EXPECT_EQ(ConvertRtfToHtml(QStringLiteral("a{\\v hidden}b\\v  c\\v0  d"), QString()),
              QStringLiteral("ahiddenb c d"));
}

// A blank or a brace written as an escape ("\\'20", "\\}", "\\'7d") is text like any other, in
// both readers.
TEST(RtfToHtml, EscapedBlanksAndBracesAreText)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a\\'20b\\'20\\'20c", "a b  c"},
        {"\\{a\\}\\'20\\'7b\\'7d\\}", "{a} {}}"},
    };
    for (const auto &[rtf, text] : cases) {
        EXPECT_EQ(ConvertRtfToHtml(QString::fromLatin1(rtf), QString()), QString::fromLatin1(text)) << rtf;
        EXPECT_EQ(RtfDocument::PlainText(QStringLiteral("{\\rtf1\\ansi %1}").arg(QString::fromLatin1(rtf))),
                  QString::fromLatin1(text))
            << rtf;
    }
}

TEST(RtfToHtml, NothingCarriesOverBetweenConversions)
{
    const QString withTables = QStringLiteral(
        "{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil Tahoma;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}\\b\\cf1\\f1 x\\par");
    EXPECT_EQ(ConvertRtfToHtml(withTables, QStringLiteral("+CR")),
              QStringLiteral("<font face=\"Tahoma\" color=\"#FF0000\"><b>x</font></b>"));
    EXPECT_EQ(ConvertRtfToHtml(QStringLiteral("\\cf1\\f1 y"), QString()), QStringLiteral("y"));
}

// As a Windows rich-text box writes a letter: font and colour tables, then lines of at most a
// few control words and text, each paragraph ending in \par and a line end.
const char kRichTextBoxLetter[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}"
    "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1\\pard\\cf1\\b\\f0\\fs17 Dear Mrs "
    "M\\'fcller,\\cf0\\b0\\par\r\n"
    "\\cf2 Your \\ul appointment\\ulnone  is on \\b Monday\\b0 .\\par\r\n"
    "}\r\n";

TEST(RtfToHtml, RichTextBoxLetterKeepsTextAndStyles)
{
    const QString html = ConvertRtfToHtml(QString::fromLatin1(kRichTextBoxLetter),
                                          QStringLiteral("+CR+I+H"));
    EXPECT_EQ(html, QStringLiteral(
                        "<font face=\"Tahoma\" color=\"#FF0000\" size=2><b>Dear Mrs M&uuml;ller,"
                        "</b></font><br>\r\n<font face=\"Tahoma\" color=\"#0000FF\" size=2>Your "
                        "<u>appointment</u> is on <b>Monday</b>.</font>"));

    // What a mail reader shows: the same text in the same styles.
    QTextDocument document;
    document.setHtml(html);
    EXPECT_EQ(document.toPlainText(),
              QString::fromUtf8("Dear Mrs M\xC3\xBCller,\nYour appointment is on Monday."));

    struct Run
    {
        QString text;
        bool bold;
        bool underline;
        QColor colour;
    };
    QList<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // The line break stands between the two font tags.
            if (fragment.text() == QString(QChar::LineSeparator))
                continue;
            const QTextCharFormat format = fragment.charFormat();
            EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Tahoma"))
                << fragment.text().toStdString();
            // HTML size 2 is one step below the normal size.
            EXPECT_EQ(format.property(QTextFormat::FontSizeAdjustment).toInt(), -1)
                << fragment.text().toStdString();
            runs.append({fragment.text(), format.fontWeight() >= QFont::Bold,
                         format.fontUnderline(), format.foreground().color()});
        }
    }
    const QColor red(255, 0, 0), blue(0, 0, 255);
    const QList<Run> expected = {
        {QString::fromUtf8("Dear Mrs M\xC3\xBCller,"), true, false, red},
        {QStringLiteral("Your "), false, false, blue},
        {QStringLiteral("appointment"), false, true, blue},
        {QStringLiteral(" is on "), false, false, blue},
        {QStringLiteral("Monday"), true, false, blue},
        {QStringLiteral("."), false, false, blue},
    };
    ASSERT_EQ(runs.size(), expected.size());
    for (int i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, expected[i].text) << i;
        EXPECT_EQ(runs[i].bold, expected[i].bold) << runs[i].text.toStdString();
        EXPECT_EQ(runs[i].underline, expected[i].underline) << runs[i].text.toStdString();
        EXPECT_EQ(runs[i].colour, expected[i].colour) << runs[i].text.toStdString();
    }
}

class RtfToHtmlAbort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetRtfAbortNotice([this](const QString &text) { notices.append(text); });
    }
    void TearDown() override
    {
        SetRtfAbortCheck({});
        SetRtfAbortNotice({});
    }
    QStringList notices;
};

TEST_F(RtfToHtmlAbort, EscapeDuringConversionGivesNothingAfterTheWarning)
{
    int asked = 0;
    // Escape is found held down at the end of the second line.
    SetRtfAbortCheck([&asked] { return ++asked == 2; });
    EXPECT_EQ(ConvertRtfToHtml(QStringLiteral("one\\par\r\ntwo\\par\r\nthree"), QString()),
              QString());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(notices, QStringList{QStringLiteral(
                           "You have probably added a picture to the content, please remove it.")});
}

TEST_F(RtfToHtmlAbort, CheckIsAskedAfterEveryLine)
{
    int asked = 0;
    SetRtfAbortCheck([&asked] {
        ++asked;
        return false;
    });
    EXPECT_EQ(ConvertRtfToHtml(QStringLiteral("one\\par\r\ntwo\\par\r\nthree"), QString()),
              QStringLiteral("one<br>two<br>three"));
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(notices.isEmpty());
}

TEST(RtfReaderTables, CutGroupTakesTheEnclosingGroup)
{
    struct Case
    {
        const char *text;
        const char *word;
        const char *group;
        const char *rest;
    };
    const Case cases[] = {
        {"a{b{\\colortbl ;{x}}c}d", "\\colortbl", "{\\colortbl ;{x}}", "a{bc}d"},
        {"\\colortbl ;x}rest", "\\colortbl", "\\colortbl ;x}", "rest"},
        {"a{\\fonttbl{\\f0 x;}", "\\fonttbl", "{\\fonttbl{\\f0 x;}", "a"},
        {"x\r\n\r\n{\\info y}\r\n\r\nz", "\\info", "{\\info y}", "x\r\n\r\nz"},
        {"x\r\n{\\info y}\r\n\r\nz", "\\info", "{\\info y}", "x\r\n\r\nz"},
        // A control word in front keeps its end; text or an escaped backslash needs none.
        {"\\ansi{\\fonttbl x}Outer", "\\fonttbl", "{\\fonttbl x}", "\\ansi Outer"},
        {"\\fs20{\\info y}2024", "\\info", "{\\info y}", "\\fs20 2024"},
        {"a{\\info y}b", "\\info", "{\\info y}", "ab"},
        {"\\\\par{\\info y}z", "\\info", "{\\info y}", "\\\\parz"},
    };
    for (const Case &c : cases) {
        QString text = QString::fromLatin1(c.text);
        const QString group = RtfReader::CutGroupAt(text, text.indexOf(QLatin1String(c.word)));
        EXPECT_EQ(group, QString::fromLatin1(c.group)) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.rest)) << c.text;
    }
}

TEST(RtfReaderTables, ColourAndFontTables)
{
    EXPECT_EQ(RtfReader::ReadColourTable(QStringLiteral(
                  "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue999;}")),
              (QStringList{QStringLiteral("FF0000"), QStringLiteral("00803E7")}));
    EXPECT_EQ(RtfReader::ReadColourTable(QStringLiteral("{\\colortbl;}")), QStringList());
    EXPECT_EQ(RtfReader::ReadFontTable(QStringLiteral(
                  "{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}{\\f1\\fswiss Times New Roman;}}")),
              (QStringList{QStringLiteral("Tahoma"), QStringLiteral("Times New Roman")}));
    EXPECT_EQ(RtfReader::ReadFontTable(QStringLiteral("{\\fonttbl{\\f0\\fnil Tahoma;}")),
              QStringList());
}

TEST(RtfHtmlWriterEntities, HexCodes)
{
    const std::pair<const char *, const char *> cases[] = {
        {"e4", "&auml;"}, {"E4", "&auml;"}, {"a0", "&nbsp;"}, {"a9", "&copy;"},
        {"c4", "&Auml;"}, {"df", "&szlig;"}, {"ff", "&yuml;"}, {"ae", "&reg;"},
        {"00", ""},       {"41", "A"},      {"27", "'"},      {"3c", "&lt;"},
        {"85", "\xE2\x80\xA6"}, {"9a", "\xC5\xA1"},
        {"93", "\xE2\x80\x9C"}, {"8d", ""}, {"zz", ""},
        {"99", "<rtf>:\\super TM\\nosupersub"},
    };
    for (const auto &[code, entity] : cases)
        EXPECT_EQ(RtfHtmlWriter::HexToEntity(QString::fromLatin1(code)), QString::fromUtf8(entity))
            << code;
}

} // namespace
