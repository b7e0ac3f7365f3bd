// Fonts of the core (TFontSpec) at the Qt edge.
#pragma once

#include <QFont>

#include "common/font_spec.h"

namespace hol {

// The QFont of a font value; Windows Japanese face names map to the IPA fonts of this machine.
QFont ToQFont(const TFontSpec& spec);

// The font value of a QFont with the given colour.
TFontSpec FromQFont(const QFont& font, uint32_t color);

// The program's default user-interface font: IPAPGothic, 9 points.
QFont DefaultUiFont();

// Height of a font's characters in pixels (the |Height| of a font value, 12 for 9 points).
int FontPixelHeight(const QFont& font);

}  // namespace hol
