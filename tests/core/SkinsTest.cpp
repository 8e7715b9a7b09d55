#include "support/ProgramFolderTest.h"

#include "platform/forms/VbColor.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/Skins.h"

namespace {

constexpr std::uint32_t RGB(int r, int g, int b)
{
    return std::uint32_t(r) + 256u * std::uint32_t(g) + 65536u * std::uint32_t(b);
}

TEST(SkinColToLong, GivesEachSkinsColoursAndGreyForAnyOtherName)
{
    struct Case { const char *name; bool dark; std::uint32_t colour; };
    const Case cases[] = {
        {"Orange", false, RGB(248, 223, 182)}, {"Orange", true, RGB(239, 189, 107)},
        {"Blue", false, RGB(0, 179, 252)},     {"Blue", true, RGB(0, 112, 247)},
        {"Lavendar", true, RGB(216, 147, 240)}, {"White", false, RGB(243, 243, 243)},
        {"Grey (TS)", false, vbButtonFace},    {"Grey (TS)", true, RGB(128, 128, 128)},
        {"blue", false, vbButtonFace},         {"Lavender", true, RGB(128, 128, 128)},
        {"", false, vbButtonFace},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SkinColToLong(QString::fromLatin1(c.name), c.dark), c.colour) << c.name << ' ' << c.dark;
}

TEST(SkinLetterToIndex, CountsFromA)
{
    EXPECT_EQ(SkinLetterToIndex("a"), 0);
    EXPECT_EQ(SkinLetterToIndex("h"), 7);
    EXPECT_EQ(SkinLetterToIndex("fx"), 5);
    EXPECT_EQ(SkinNames().at(SkinLetterToIndex("h") + 1), QStringLiteral("Grey (TS)"));
}

} // namespace
