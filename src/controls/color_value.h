// Colour values of the core (0x00BBGGRR) and the named system colours, mapped to QColor.
#pragma once

#include <QColor>
#include <cstdint>

namespace hol {

// A colour value: 0x00BBGGRR for a plain colour, 0xFF0000nn for a named system colour.
using TColor = uint32_t;

// Named system colours, resolved through the application palette when drawn.
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clBtnHighlight = 0xFF000014;
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;

// Plain colours the calendars draw their texts and frames in.
inline constexpr TColor kPlainRed = 0x000000FF;   // RGB(255, 0, 0)
inline constexpr TColor kPlainGrey = 0x00808080;  // RGB(128, 128, 128)
inline constexpr TColor kPlainBlack = 0x00000000;

// The QColor of a colour value (system colours from the application palette).
QColor ToQColor(TColor color);

// The colour value of a QColor (alpha dropped).
TColor FromQColor(const QColor& color);

// The text colour of a weekday's name and day numbers (0 = Sunday .. 6 = Saturday) in the
// calendars: Sunday red, Saturday blue, the other days black.
TColor WeekdayTextColor(int w);

}  // namespace hol
