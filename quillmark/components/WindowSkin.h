#pragma once

#include <cstdint>

class FlexGrid;
class QWidget;

// The current skin (gstrSkin, see Skins.h) applied to windows and controls.

// Applies the current skin to a loaded window: header.gif into its imaTB, LeftBg.gif into its
// ImaCalBg, its back colour and every control's (ApplySkinToControl with the light colour). A
// step that cannot be done (no such control, a missing or unreadable picture) is passed over.
void SetSkin(QWidget &form);

// Colours one control by its name (case-sensitive, anywhere in the name): a name with "Grid" gets
// the current skin's dark colour as its header colour; "txt", "cmb" and "lst" stay as they are;
// any other control takes `color` as its back colour when it has one.
void ApplySkinToControl(QWidget &control, std::uint32_t color);

// Marks the heading of a grid column that the user edits: its text in the current skin's light
// colour where that reads on the grid's heading colour, otherwise in black or white, whichever
// reads better; and in bold, so the heading stays marked on every skin.
void MarkEditableHeading(FlexGrid &grid, int col);
