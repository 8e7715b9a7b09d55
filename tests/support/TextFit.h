#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

// What a user sees of the texts of a window: a text that is wider (or, for a wrapping label,
// taller) than the room its control gives it, measured with the control's own font
// (QFontMetrics) against the control's contents rectangle as the style lays it out.
//
// Looked at, in every control shown in the window:
//  - labels (a text label; a picture is no text), push, check and option buttons, group box
//    titles;
//  - combo boxes: every entry against the box's text field (any entry can be the one shown), and
//    every entry of the open list against the list's width;
//  - grids and lists: each visible heading against its section, each cell or entry against its
//    column. A heading or cell that its view cuts short with an ellipsis, showing the whole text
//    as its tool tip (AllowsElidedCells), passes.
struct TextCut
{
    QString control; // the control's objectName (a list's entry: "cmbSkin[3]", a cell "Grid[2,1]")
    QString kind;    // "label", "button", "heading", "entry", "cell", "list entry", ...
    QString text;
    int needed = 0;  // pixels
    int room = 0;
};

// Every cut text of the window's shown controls.
QList<TextCut> TextCuts(QWidget &window);

// The cuts as lines a failing test prints.
QString Describe(const QString &window, const QList<TextCut> &cuts);

// A text and the colour it is drawn on, as a control of a window shows it.
struct ColourPair
{
    QString control;
    QString text;
    QColor foreground;
    QColor background;
};

// The texts of the window's shown labels, check and option buttons, group box titles and grid
// headings, each with its colour and the colour behind it (the nearest control, the window
// included, that paints its own background). Controls shown disabled, and captions greyed as
// disabled ones are, are left out.
QList<ColourPair> ColourPairs(QWidget &window);
