// A display font as the core keeps it; the user interface maps it to its own font type.
#pragma once

#include <cstdint>
#include <string>

namespace hol {

// Style bits of a font.
enum TFontStyleBits : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Pitch of a font: 0 default, 1 variable, 2 fixed.
enum TFontPitch : int { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

// Face name (code page 932), character set, colour 0x00BBGGRR, style bits, points and pitch.
struct TFontSpec {
  std::string Name;
  int Charset = 128;
  uint32_t Color = 0;
  int Style = 0;
  int Size = 9;
  int Pitch = fpDefault;

  // The program's default font: a Japanese gothic face, 9 points, black.
  static TFontSpec Default();

  bool operator==(const TFontSpec&) const = default;
};

}  // namespace hol
