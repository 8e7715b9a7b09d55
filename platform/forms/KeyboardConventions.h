#pragma once

#include <functional>

class QWidget;

// How the controls of every window answer the keyboard, as their Windows counterparts do:
//  - Tab and Shift+Tab, with or without Ctrl, move the focus out of a text box, a multi-line
//    one too: a tab character is never typed by Tab.
//  - Enter on a focused command button clicks it (not the window's default button).
//  - Focus entering a list (or a grid) makes no entry current: what the user picks is what the
//    arrow keys or the mouse reach.
//  - While the keyboard is in use (from a key press to the next mouse press) the control with
//    the focus carries a focus mark, a dashed black and white ring drawn around it, which shows
//    on every skin.
// Esc and Enter that reach the window are Form's (its cancel and default buttons), and keys a
// window handles itself stay its own. Form's constructor installs the conventions on the
// application; further calls do nothing.
void InstallKeyboardConventions();

// Makes a picture that works as a button (a toolbar's) a button for the keyboard too: it takes
// the focus with Tab in its window's order, shows the focus mark, and Space or Enter while it
// has the focus calls press. The mouse is left to the picture's own handling. A screen reader
// sees it as a button (AccessibleNames.h says how it is named) whose press action calls press.
void MakeKeyboardButton(QWidget *picture, std::function<void()> press);
// Whether the picture button may be used. One that may not (its disabled look) leaves the Tab
// order until it may again, and a screen reader hears it as unavailable; a new one may be used.
void SetKeyboardButtonUsable(QWidget *picture, bool usable);
bool KeyboardButtonUsable(const QWidget *picture);
// Whether MakeKeyboardButton made the picture a button; pressing one that may be used calls its
// press as Space does.
bool IsKeyboardButton(const QWidget *picture);
void PressKeyboardButton(QWidget *picture);
