#pragma once

class QWidget;

// Puts the Tab order of a window's controls in reading order, as the window lays them out: top
// to bottom, and left to right within a row (controls whose spans overlap by half the smaller
// height share a row). A frame or pane is read as one block in its place, its own controls in
// the same order inside it; a compound control (a date picker, a combo box, a grid, a control
// whose focus goes to a part of it) is one stop. Hidden and disabled controls keep their place
// and are passed over while they are. Form orders its controls so when it is first shown; a
// window that builds controls later orders them again with OrderTabStopsByPlace.
void OrderTabStopsByPlace(QWidget *window);
