#pragma once

#include <QString>
#include <cstdint>

class QWidget;

// The skins of the main program: eight colour pairs and a folder of pictures each, Skins/<name>/
// in the program folder. The current skin is gstrSkin.

// Applies the current skin to a loaded window: header.gif into its imaTB, LeftBg.gif into its
// ImaCalBg, its back colour and every control's (ApplySkinToControl with the light colour). A
// step that cannot be done (no such control, a missing or unreadable picture) is passed over.
void SetSkin(QWidget &form);

// Colours one control by its name (case-sensitive, anywhere in the name): a name with "Grid" gets
// the current skin's dark colour as its header colour; "txt", "cmb" and "lst" stay as they are;
// any other control takes `color` as its back colour when it has one.
void ApplySkinToControl(QWidget &control, std::uint32_t color);

// The light (Dark false) or dark colour of the skin `SkinName` as a colour value &H00BBGGRR&.
// Names match exactly, case included; any other name gets the "Grey (TS)" colours (the light one
// being the system's button-face colour).
std::uint32_t SkinColToLong(const QString &SkinName, bool Dark);

// The list index of a stored skin letter: the character code of its first character minus 97
// ("a" 0, "h" 7); an empty text gives -97.
short SkinLetterToIndex(const QString &Letter);

// The eight skin names in list order, with an empty entry 0 (the layout of gstrSkins).
QStringList SkinNames();
