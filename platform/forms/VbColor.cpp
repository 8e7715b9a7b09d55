#include "platform/forms/VbColor.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {

QColor systemColor(unsigned index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0: return palette.color(QPalette::Mid);                        // scroll bars
    case 1: return palette.color(QPalette::Dark);                       // desktop
    case 2: return palette.color(QPalette::Highlight);                  // active title bar
    case 3: return palette.color(QPalette::Mid);                        // inactive title bar
    case 4: return palette.color(QPalette::Button);                     // menu bar
    case 5: return palette.color(QPalette::Base);                       // window background
    case 6: return palette.color(QPalette::Shadow);                     // window frame
    case 7: return palette.color(QPalette::WindowText);                 // menu text
    case 8: return palette.color(QPalette::Text);                       // window text
    case 9: return palette.color(QPalette::HighlightedText);            // title bar text
    case 10:
    case 11: return palette.color(QPalette::Button);                    // borders
    case 12: return palette.color(QPalette::Dark);                      // application workspace
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);                    // button face
    case 16: return palette.color(QPalette::Dark);                      // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return palette.color(QPalette::Light);                     // 3-D highlight
    case 21: return palette.color(QPalette::Shadow);                    // 3-D dark shadow
    case 22: return palette.color(QPalette::Midlight);                  // 3-D light
    case 23: return palette.color(QPalette::ToolTipText);               // info text
    case 24: return palette.color(QPalette::ToolTipBase);               // info background
    default: return palette.color(QPalette::Button);
    }
}

} // namespace

QColor VbColor(std::uint32_t value)
{
    if (value & 0x80000000u)
        return systemColor(value & 0xFFu);
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

std::uint32_t ToVbColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return std::uint32_t(rgb.red()) | (std::uint32_t(rgb.green()) << 8)
        | (std::uint32_t(rgb.blue()) << 16);
}

void SetBackColor(QWidget &control, std::uint32_t value)
{
    const QColor c = VbColor(value);
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, c);
    if (qobject_cast<QAbstractButton *>(&control))
        palette.setColor(QPalette::Button, c);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}
