#pragma once

#include <Qt>

// Mouse pointers.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbSizePointer = 5;
constexpr int vbSizeNESW = 6;
constexpr int vbSizeNS = 7;
constexpr int vbSizeNWSE = 8;
constexpr int vbSizeWE = 9;
constexpr int vbUpArrow = 10;
constexpr int vbHourglass = 11;
constexpr int vbNoDrop = 12;
constexpr int vbArrowHourglass = 13;
constexpr int vbArrowQuestion = 14;
constexpr int vbSizeAll = 15;
constexpr int vbCustom = 99;

// The pointer of the whole program (VB's Screen.MousePointer): anything but vbDefault shows that
// pointer over every window until it is set back to vbDefault.
namespace Screen {
int MousePointer();
void setMousePointer(int pointer);
}

// Shows the busy pointer while it lives and puts back the pointer that was in force.
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    int m_previous;
};

// The pointer shape for a pointer value; used by Screen and by Form::setMousePointer.
Qt::CursorShape CursorShapeFor(int pointer);
