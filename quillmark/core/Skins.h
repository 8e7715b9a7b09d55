#pragma once

#include <QString>
#include <cstdint>

// The skins of the main program: eight colour pairs and a folder of pictures each, Skins/<name>/
// in the program folder. The current skin is gstrSkin; windows apply it with SetSkin
// (components/WindowSkin.h).

// The light (Dark false) or dark colour of the skin `SkinName` as a colour value &H00BBGGRR&.
// Names match exactly, case included; any other name gets the "Grey (TS)" colours (the light one
// being the system's button-face colour).
std::uint32_t SkinColToLong(const QString &SkinName, bool Dark);

// The list index of a stored skin letter: the character code of its first character minus 97
// ("a" 0, "h" 7); an empty text gives -97.
short SkinLetterToIndex(const QString &Letter);

// The eight skin names in list order, with an empty entry 0 (the layout of gstrSkins).
QStringList SkinNames();
