#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

// The two colours of every skin, light and dark, as &H00BBGGRR& values, in the skins' list order
// (the order of the skin letters "a" to "h"). The build's picture tool draws the skin archives
// from the same table, so the pictures and the windows never disagree.
struct SkinColours
{
    const char *name;
    std::uint32_t light;
    std::uint32_t dark;
};

constexpr std::uint32_t SkinRGB(int r, int g, int b)
{
    return std::uint32_t(r) + 256u * std::uint32_t(g) + 65536u * std::uint32_t(b);
}

// "Grey (TS)" takes the system's button face (VB's vbButtonFace) as its light colour.
inline constexpr std::uint32_t kSkinSystemButtonFace = 0x8000000F;

inline constexpr SkinColours kSkinColours[] = {
    {"Blue", SkinRGB(0, 179, 252), SkinRGB(0, 112, 247)},
    {"Cyan", SkinRGB(130, 227, 254), SkinRGB(36, 191, 253)},
    {"Green", SkinRGB(133, 202, 183), SkinRGB(106, 186, 151)},
    {"Lavendar", SkinRGB(238, 186, 246), SkinRGB(216, 147, 240)},
    {"Metal", SkinRGB(202, 202, 202), SkinRGB(150, 150, 150)},
    {"Orange", SkinRGB(248, 223, 182), SkinRGB(239, 189, 107)},
    {"White", SkinRGB(243, 243, 243), SkinRGB(190, 190, 190)},
    {"Grey (TS)", kSkinSystemButtonFace, SkinRGB(128, 128, 128)},
};

// The colours of the skin of that name, matched exactly (case included); any other name gets the
// "Grey (TS)" colours.
inline const SkinColours &SkinColoursNamed(std::string_view name)
{
    for (const SkinColours &skin : kSkinColours)
        if (name == skin.name)
            return skin;
    return kSkinColours[std::size(kSkinColours) - 1];
}
