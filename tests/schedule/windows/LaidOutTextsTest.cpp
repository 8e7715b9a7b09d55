#include "quillmark/schedule/windows/LaidOutTexts.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QFont arial()
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8);
    return f;
}

const QString kCaption =
    QStringLiteral("Anna Smith\r\n9:00 AM-9:30 AM 15th Jun\r\nCut and style\r\nA note\r\nKaren\r\n");

} // namespace

TEST(LaidOutTextsTest, LaysOutOnlyTheLinesThatBeginInsideTheBox)
{
    const int lineHeight = int(std::ceil(QFontMetricsF(arial()).lineSpacing()));
    auto lines = [](int height) {
        return LaidOutTexts().get(kCaption, 400, height, arial(), Qt::AlignLeft).lineCount();
    };
    EXPECT_EQ(lines(1), 1);
    EXPECT_EQ(lines(2 * lineHeight + lineHeight / 2), 3);
    EXPECT_EQ(lines(1000), 5);

    // A box taller than the lines kept lays the caption out again; a shorter one takes them.
    LaidOutTexts texts;
    const LaidOutTexts::Caption *shortBox = &texts.get(kCaption, 400, lineHeight, arial(), Qt::AlignLeft);
    EXPECT_EQ(shortBox->lineCount(), 1);
    const LaidOutTexts::Caption *tallBox = &texts.get(kCaption, 400, 1000, arial(), Qt::AlignLeft);
    EXPECT_EQ(tallBox->lineCount(), 5);
    EXPECT_EQ(&texts.get(kCaption, 400, lineHeight, arial(), Qt::AlignLeft), tallBox);
    EXPECT_EQ(texts.size(), 1);
}

TEST(LaidOutTextsTest, KeepsTheTextsUsedLatelyAndLetsTheLongestUnusedGo)
{
    LaidOutTexts texts(3);
    auto use = [&](const char *caption) {
        return &texts.get(QString::fromLatin1(caption), 120, 30, arial(), Qt::AlignLeft);
    };
    auto held = [&](const char *caption) {
        return texts.holds(QString::fromLatin1(caption), 120, arial(), Qt::AlignLeft);
    };

    const LaidOutTexts::Caption *a = use("a");
    use("b");
    use("c");
    EXPECT_EQ(use("a"), a); // kept: not laid out again, and now the latest used
    use("d");
    EXPECT_FALSE(held("b"));
    EXPECT_TRUE(held("a"));
    EXPECT_TRUE(held("c"));
    EXPECT_TRUE(held("d"));

    // Asking whether a text is held is no use of it: c goes next after a, then d.
    EXPECT_TRUE(held("a"));
    use("c");
    use("e");
    EXPECT_FALSE(held("a"));
    EXPECT_TRUE(held("d"));
    use("f");
    EXPECT_FALSE(held("d"));
    EXPECT_TRUE(held("c"));
    EXPECT_TRUE(held("e"));
    EXPECT_TRUE(held("f"));
    EXPECT_EQ(texts.size(), 3);

    // The same text in another width, font or alignment is a text of its own.
    QFont bold = arial();
    bold.setBold(true);
    EXPECT_FALSE(texts.holds(QStringLiteral("f"), 121, arial(), Qt::AlignLeft));
    EXPECT_FALSE(texts.holds(QStringLiteral("f"), 120, bold, Qt::AlignLeft));
    EXPECT_FALSE(texts.holds(QStringLiteral("f"), 120, arial(), Qt::AlignRight));
}
