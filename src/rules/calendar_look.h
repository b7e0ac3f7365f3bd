// How the calendar shows its days, apart from the rules: the cells' background colours and the
// nine display fonts. The calendar page changes it, the settings file keeps its fonts, and the
// day cells on the screen and on paper are drawn with it.
#pragma once

#include <array>
#include <cstddef>

#include "common/font_spec.h"
#include "rules/cell_colors.h"

namespace hol {

// The display fonts: 0..5 the rokuyo names (kRokuyoFontCount), then these.
inline constexpr int kRokuyoFontCount = 6;
inline constexpr int kTermFont = 6;   // the solar term and the seasonal days
inline constexpr int kDateFont = 7;   // the day number
inline constexpr int kEventFont = 8;  // the events (each in its rule's size)
inline constexpr int kDisplayFontCount = 9;

using TDisplayFonts = std::array<TFontSpec, kDisplayFontCount>;

// Nine default fonts.
inline TDisplayFonts DefaultDisplayFonts() {
  TDisplayFonts fonts;
  fonts.fill(TFontSpec::Default());
  return fonts;
}

struct TCalendarLook {
  TCellColors Colors;
  TDisplayFonts Fonts = DefaultDisplayFonts();

  // Display font i, 0 .. kDisplayFontCount - 1.
  TFontSpec& Font(int i) { return Fonts[static_cast<size_t>(i)]; }
  const TFontSpec& Font(int i) const { return Fonts[static_cast<size_t>(i)]; }

  bool operator==(const TCalendarLook&) const = default;
};

// The colours and fonts the calendar starts with (those of whoever draws without a look of its
// own: holidef, the year view).
inline const TCalendarLook& DefaultCalendarLook() {
  static const TCalendarLook look;
  return look;
}

}  // namespace hol
