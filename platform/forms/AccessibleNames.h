#pragma once

class QWidget;

// What a screen reader (Qt accessibility over AT-SPI) hears of the controls, as it hears the
// Windows controls of the same kinds:
//  - a command button, option button or check box is named by its caption (its tool tip when it
//    has none);
//  - a text box, combo box, date picker, list or grid is named by the label that stands before
//    it: the nearer of the nearest label on its left in the same row and the nearest one just
//    above it, with no other control in between (an option button or a check box caption counts
//    as a label; the colon after the text is dropped); without such a label, the caption of a
//    frame that holds it as its only such control, else its tool tip, else its frame's caption (a
//    caption without a letter, "2.", names nothing);
//  - a picture that works as a button (MakeKeyboardButton) is a button, named by its caption, else
//    its tool tip, else the name of its picture (the property PictureName); a combo box's name is
//    its name, its value is the entry shown;
//  - two controls of one window that would be heard with the same name and role are told apart
//    by the caption of the frame each lies in, or else by their tool tips: "Find (Customer)".
// A name the window gave a control (setAccessibleName) stays as given. Nothing shown changes.
//
// Form names its controls so when it is first shown; a window that builds controls later names
// them again with NameControlsForScreenReaders.
void NameControlsForScreenReaders(QWidget *window);

// Puts the picture-button and combo-box rules above in place for every control of the program.
// Form's constructor calls it; further calls do nothing.
void InstallAccessibleControls();
