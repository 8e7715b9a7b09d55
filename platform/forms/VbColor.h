#pragma once

#include <QColor>
#include <cstdint>

class QWidget;

// Colour values as the program writes them: &H00BBGGRR& (red + 256 × green + 65536 × blue).
// A value with the top bit set (&H8000000F&) names a system colour by its index (15: button face);
// those come from the application palette.
QColor VbColor(std::uint32_t value);

// The colour value of a colour (the alpha channel is dropped).
std::uint32_t ToVbColor(const QColor &color);

// Sets a control's back colour (and a button's face) and has its background painted with it.
void SetBackColor(QWidget &control, std::uint32_t value);

// The system colour indexes the program uses.
constexpr std::uint32_t vbScrollBars = 0x80000000;
constexpr std::uint32_t vbDesktop = 0x80000001;
constexpr std::uint32_t vbActiveTitleBar = 0x80000002;
constexpr std::uint32_t vbWindowBackground = 0x80000005;
constexpr std::uint32_t vbWindowText = 0x80000008;
constexpr std::uint32_t vbHighlight = 0x8000000D;
constexpr std::uint32_t vbHighlightText = 0x8000000E;
constexpr std::uint32_t vbButtonFace = 0x8000000F;
constexpr std::uint32_t vbButtonShadow = 0x80000010;
constexpr std::uint32_t vbGrayText = 0x80000011;
constexpr std::uint32_t vbButtonText = 0x80000012;
constexpr std::uint32_t vbInfoText = 0x80000017;
constexpr std::uint32_t vbInfoBackground = 0x80000018;
