#include "chronal/sync/Resources.h"

#include <gtest/gtest.h>

TEST(TextResource, LinesEndAtAnyRunOfLineBreaks)
{
    struct Case { QByteArray bytes; QStringList lines; };
    const Case cases[] = {
        {QByteArray("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("\r\na"), {QString(), QStringLiteral("a")}},
        {QByteArray("a\r\n\r\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QByteArray("one\ntwo\rthree"), {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}},
        {QByteArray("caf\xE9"), {QStringLiteral("caf\u00E9")}},
    };
    for (const Case &c : cases) {
        OpenTextResourceData(c.bytes);
        QStringList lines;
        while (!TextResourceAtEnd())
            lines << ReadTextResourceLine();
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
        EXPECT_EQ(ReadTextResourceLine(), QString());
        CloseTextResource();
    }
}

TEST(TextResource, MissingResourceReadsNothing)
{
    OpenTextResourceData(QByteArray("kept"));
    EXPECT_FALSE(OpenTextResource(QStringLiteral("DefServers"), QStringLiteral("DATA")));
    EXPECT_TRUE(TextResourceAtEnd());
    EXPECT_EQ(ReadTextResourceLine(), QString());
    CloseTextResource();
    EXPECT_TRUE(TextResourceAtEnd());
}

TEST(IconPicture, SizesByCode)
{
    EXPECT_TRUE(LoadIconPicture(QString(), 0).isNull());
    EXPECT_TRUE(LoadIconPicture(QStringLiteral("STAR-UP"), -99).isNull());
    EXPECT_TRUE(LoadIconPicture(QStringLiteral("STAR-DOWN"), -99).isNull());

    const QPixmap own = LoadIconPicture(QStringLiteral("1"), -99);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(own.size(), QSize(32, 32));
    EXPECT_EQ(LoadIconPicture(QStringLiteral("#1"), 32).size(), QSize(32, 32));
    EXPECT_EQ(LoadIconPicture(QStringLiteral("1"), 16).size(), QSize(16, 16));
    EXPECT_EQ(LoadIconPicture(QStringLiteral("1"), -4).size(), QSize(48, 48));
    EXPECT_EQ(LoadIconPicture(QStringLiteral("1"), -1).width(), ShellIconSize(-1));
    EXPECT_EQ(LoadIconPicture(QStringLiteral("1"), -50).width(), ShellIconSize(0));
    // The icon is drawn, not blank: its centre is opaque and a corner transparent.
    const QImage image = own.toImage();
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 255);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(IconPicture, ShellIconSizes)
{
    EXPECT_EQ(ShellIconSize(-4), 48);
    EXPECT_GT(ShellIconSize(0), 0);
    EXPECT_EQ(ShellIconSize(0), ShellIconSize(8));
    EXPECT_EQ(ShellIconSize(-1), ShellIconSize(-9));
    EXPECT_EQ(ShellIconSize(-99), -1);
    EXPECT_EQ(ShellIconSize(5), -1);
}
