#include "platform/interaction/Screen.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
int g_pointer = vbDefault;
}

Qt::CursorShape CursorShapeFor(int pointer)
{
    switch (pointer) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizePointer:
    case vbSizeAll: return Qt::SizeAllCursor;
    case vbSizeNESW: return Qt::SizeBDiagCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeNWSE: return Qt::SizeFDiagCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbUpArrow: return Qt::UpArrowCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    case vbArrowQuestion: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

namespace Screen {

int MousePointer()
{
    return g_pointer;
}

void setMousePointer(int pointer)
{
    if (pointer == g_pointer)
        return;
    // One override cursor of our own stands for the whole program's pointer.
    if (pointer == vbDefault)
        QGuiApplication::restoreOverrideCursor();
    else if (g_pointer == vbDefault)
        QGuiApplication::setOverrideCursor(QCursor(CursorShapeFor(pointer)));
    else
        QGuiApplication::changeOverrideCursor(QCursor(CursorShapeFor(pointer)));
    g_pointer = pointer;
}

} // namespace Screen

BusyPointer::BusyPointer() : m_previous(Screen::MousePointer())
{
    Screen::setMousePointer(vbHourglass);
}

BusyPointer::~BusyPointer()
{
    Screen::setMousePointer(m_previous);
}
