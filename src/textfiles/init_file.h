// The settings file as a list of KEY=value lines with typed reads and writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/font_spec.h"
#include "textfiles/placed_window.h"

namespace hol {

// Orders two texts case-insensitively (ASCII letters folded, two-byte characters compared as
// they are); <0, 0 or >0.
int CompareTextNoCase(std::string_view a, std::string_view b);

// Reads an integer item the way the settings file writes it: decimal, or hexadecimal after "$"
// (or "0x"), an optional sign first; throws the integer conversion error for anything else.
int32_t ParseSettingsInt(std::string_view item);

// The lines of a settings file. Keys (the text before the first "=") match case-insensitively;
// other lines are kept as they are. Nothing is written until Flush.
class TInitFile {
 public:
  // Keeps the name and loads the file's lines when it exists (throws EInOutError when it
  // exists but cannot be read).
  explicit TInitFile(std::string file_name);

  // The value of the first line with the key, or the default.
  std::string ReadString(std::string_view key, std::string_view default_value) const;
  // Replaces the first line with the key by KEY=value (the key as given) and drops later lines
  // with that key, or appends one.
  void WriteString(std::string_view key, std::string_view value);
  // TextToFont of the key's value (or of the default).
  void ReadFont(std::string_view key, TFontSpec& font, std::string_view default_value) const;
  // Writes FontToText of the font under the key.
  void WriteFont(std::string_view key, const TFontSpec& font);
  // Reads a state and a rectangle; a value that is not five items gives normal and (0,0,0,0).
  void ReadWindow(std::string_view key, TRect& rect, TWindowState& state) const;
  // Writes "state,left,top,right,bottom" under the key.
  void WriteWindow(std::string_view key, const TRect& rect, TWindowState state);

  // Sorts the lines case-insensitively (lines equal but for case keep their order).
  void Sort();
  // Writes the lines, each ended by CR LF, when the name is set and something changed; the old
  // file is replaced only by a complete new one. Throws EInOutError; Changed is cleared on success.
  void Flush();

  // The font as six comma-text items: name, charset, $colour, style, size, pitch.
  static std::string FontToText(const TFontSpec& font);
  // Takes a font from six comma-text items; any other count leaves the font unchanged. Throws
  // the integer conversion error (font unchanged) when an item is not an integer.
  static void TextToFont(std::string_view text, TFontSpec& font);

  std::string FileName;
  int32_t Changed = 0;             // 0 unchanged; WriteString sets -1
  std::vector<std::string> Lines;  // the file's lines without their line ends

 private:
  // Index of the first line with the key, or -1.
  int IndexOfKey(std::string_view key) const;
};

// Splits a settings text into lines: CR, LF or CR LF ends a line and a 0x00 byte ends the text.
std::vector<std::string> SplitSettingsLines(std::string_view text);

}  // namespace hol
