#include "paxtel/Paxtel.h"

#include <gtest/gtest.h>

using namespace Paxtel;

TEST(clsGeneral, IsValidPhoneNumCleansCompletesAndJudges)
{
    const struct {
        const char *given;
        const char *prefix;
        const char *after;
        bool valid;
    } cases[] = {
        {"0400 000 000", "+61", "+61400000000", true},
        {"(02) 0000 1111", "+61", "(02) 0000 1111", false},     // rejected at once, unchanged
        {"+61 2 0000 1111", "+61", "+61200001111", false},     // landline under +61
        {"+61 4000 00000", "+44", "+61400000000", true},       // +61 judged whatever the prefix
        {"+6140000000", "+61", "+6140000000", false},          // 11 characters under +61
        {"07700 900123", "+44", "+447700900123", true},
        {"12345", "+44", "+4412345", false},                   // too short, written back all the same
        {" +61400000000", "+61", " +61400000000", false},      // "+" not first: dropped, then no "04"
        {" +447700900123", "+1", "+1447700900123", true},
        {"+4477009001231234", "+44", "+4477009001231234", false}, // 17 characters
        {"+447700900123123", "+44", "+447700900123123", true},    // 16 characters
        {"04-1234-5678+9", "+61", "+614123456789", false},     // the stray digit makes 13 characters
    };
    clsGeneral general;
    for (const auto &c : cases) {
        QString number = QString::fromUtf8(c.given);
        EXPECT_EQ(general.IsValidPhoneNum(number, QString::fromUtf8(c.prefix)), c.valid) << c.given;
        EXPECT_EQ(number, QString::fromUtf8(c.after)) << c.given;
    }
}

TEST(clsGeneral, PathTexts)
{
    clsGeneral general;
    const struct { const char *given; const char *after; } dirSep[] = {
        {"/tmp", "/tmp/"},
        {"/tmp/", "/tmp/"},
        {"/tmp/  ", "/tmp/"},
        {"C:\\Temp\\", "C:\\Temp\\"},
        {"C:/Temp/", "C:/Temp/"},
        {"C:\\Temp\\  ", "C:\\Temp\\"},
        {"", "/"},
    };
    for (const auto &c : dirSep) {
        QString path = QString::fromUtf8(c.given);
        general.AddDirSep(path);
        EXPECT_EQ(path, QString::fromUtf8(c.after)) << c.given;
    }

    EXPECT_EQ(general.PathDir("C:\\a\\b.txt"), "C:\\a");
    EXPECT_EQ(general.PathFile("C:\\a\\b.txt"), "b.txt");
    EXPECT_EQ(general.PathDir("/opt/quillmark/libPaxtel.so"), "/opt/quillmark");
    EXPECT_EQ(general.PathFile("/opt/quillmark/libPaxtel.so"), "libPaxtel.so");
    EXPECT_EQ(general.PathDir("b.txt"), "");
    EXPECT_EQ(general.PathFile("b.txt"), "b.txt");
}

TEST(clsGeneral, AddToArrayAppendsAndInserts)
{
    clsGeneral general;
    QVariant array = QVariantList();
    qint32 count = 0;
    EXPECT_EQ(general.AddToArray(array, "a", count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(array.toList(), QVariantList({"a"}));

    general.AddToArray(array, "b", count);
    general.AddToArray(array, "c", count);
    EXPECT_EQ(general.AddToArray(array, "new", count, 1), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(array.toList(), QVariantList({"new", "a", "b", "c"}));

    EXPECT_EQ(general.AddToArray(array, "last", count, 5), 0);
    EXPECT_EQ(array.toList(), QVariantList({"new", "a", "b", "c", "last"}));

    // A place beyond the grown array fails after the array and the count have grown.
    EXPECT_EQ(general.AddToArray(array, "x", count, 9), cSubscriptOutOfRange);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(array.toList().size(), 6);

    QVariant notArray = QString("text");
    qint32 untouched = 3;
    EXPECT_EQ(general.AddToArray(notArray, "x", untouched), 0);
    EXPECT_EQ(untouched, 3);
    EXPECT_EQ(notArray, QVariant(QString("text")));
}

TEST(clsGeneral, RemoveFromArrayAndClearArray)
{
    clsGeneral general;
    QVariant array = QVariantList({"a", "b", "c"});
    qint32 count = 3;

    EXPECT_EQ(general.RemoveFromArray(array, count, 4), 0); // outside: nothing happens
    EXPECT_EQ(general.RemoveFromArray(array, count, 0), 0);
    EXPECT_EQ(count, 3);

    general.RemoveFromArray(array, count, 2);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(array.toList(), QVariantList({"a", "c"}));

    general.RemoveFromArray(array, count, 1);
    general.RemoveFromArray(array, count, 1);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(array.toList().isEmpty());
    EXPECT_EQ(array.metaType().id(), QMetaType::QVariantList); // still an array, without elements

    QVariant full = QVariantList({"x", "y"});
    qint32 fullCount = 2;
    EXPECT_EQ(general.ClearArray(full, fullCount), 0);
    EXPECT_EQ(fullCount, 0);
    EXPECT_TRUE(full.toList().isEmpty());
}
