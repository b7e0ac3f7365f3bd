// The settings file reader (TInitFile, TextToFont, ReadWindow, and TInitParam::Load which uses
// them) on arbitrary file contents.
//
// What must hold:
// - no line read holds CR, LF or 0x00;
// - ReadString of a line's key gives the value of the first line with that key (any case);
// - TextToFont either takes a font or leaves it unchanged, raising only the integer conversion
//   error; a font it took, written with FontToText and read again, is the same font;
// - ReadWindow gives a valid state or raises only the integer conversion error; what it read,
//   written with WriteWindow and read again, is the same;
// - WriteString, Flush and reading the file again give every line back, with the new value;
// - Sort keeps every line and orders them case-insensitively;
// - TInitParam::Load raises nothing but the integer conversion error, and what it loaded (the
//   defaults for lines it could not read), saved and loaded again is the same: saving settings
//   read from any file gives a file that reads back without error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/font_spec.h"
#include "fuzz_support.h"
#include "textfiles/init_file.h"
#include "textfiles/init_param.h"

namespace {

using hol::TFontSpec;
using hol::TInitFile;
using hol::fuzz::Show;

std::string ShowFont(const TFontSpec& f) {
  return Show(f.Name) + "," + std::to_string(f.Charset) + "," + std::to_string(f.Color) + "," +
         std::to_string(f.Style) + "," + std::to_string(f.Size) + "," + std::to_string(f.Pitch);
}

void CheckFont(std::string_view value) {
  TFontSpec font;
  font.Style = 0;  // style bits are added to the font's own, so start from none
  const TFontSpec before = font;
  try {
    TInitFile::TextToFont(value, font);
  } catch (const hol::EConvertError&) {
    FUZZ_CHECK(font == before, "a failed font read changed the font: " + Show(value));
    return;
  }
  if (font == before || !hol::fuzz::WellFormed(font.Name)) return;
  const std::string text = TInitFile::FontToText(font);
  TFontSpec again;
  again.Style = 0;
  TInitFile::TextToFont(text, again);
  FUZZ_CHECK(again == font, Show(value) + " read as " + ShowFont(font) + ", written " + Show(text) + ", read back as " +
                                ShowFont(again));
}

void CheckWindow(TInitFile& file, std::string_view key) {
  hol::TRect rect{1, 2, 3, 4};
  hol::TWindowState state = hol::TWindowState::wsMinimized;
  try {
    file.ReadWindow(key, rect, state);
  } catch (const hol::EConvertError&) {
    return;
  }
  const int code = static_cast<int>(state);
  FUZZ_CHECK(code >= 0 && code <= 2, "state " + std::to_string(code));
  file.WriteWindow("FUZZWINDOW", rect, state);
  hol::TRect rect2;
  hol::TWindowState state2 = hol::TWindowState::wsNormal;
  file.ReadWindow("fuzzwindow", rect2, state2);
  FUZZ_CHECK(rect2 == rect && state2 == state, "window " + Show(file.ReadString("FUZZWINDOW", "")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const hol::fuzz::ScratchFile input_file("input.ini");
  const std::string input(hol::fuzz::AsText(data, size));
  input_file.Write(input);

  TInitFile file(input_file.Path());
  for (const std::string& line : file.Lines) {
    FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos, "line " + Show(line));
  }
  const std::vector<std::string> lines = file.Lines;

  // Every line's key finds the first line with that key; every value is tried as a font.
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t eq = lines[i].find('=');
    if (eq == std::string::npos) continue;
    const std::string key = lines[i].substr(0, eq);
    size_t first = 0;
    while (first < i) {
      const size_t e = lines[first].find('=');
      if (e != std::string::npos && hol::CompareTextNoCase(std::string_view(lines[first]).substr(0, e), key) == 0) {
        break;
      }
      ++first;
    }
    FUZZ_CHECK(file.ReadString(key, "\x01") == lines[first].substr(lines[first].find('=') + 1),
               "key " + Show(key) + " in " + Show(input));
    CheckFont(lines[i].substr(eq + 1));
  }
  CheckFont(input);

  // The window placement, read and written back.
  CheckWindow(file, "WINDOWINFO");

  // A new value written, flushed and read again: every other line comes back as it was.
  std::string value = lines.empty() ? std::string("x") : lines.back();
  if (value.empty()) value = "x";
  TInitFile writer(input_file.Path());
  writer.WriteString("FUZZKEY", value);
  const std::vector<std::string> written = writer.Lines;
  writer.Flush();
  FUZZ_CHECK(writer.Changed == 0, "still changed after Flush");
  const TInitFile reread(input_file.Path());
  FUZZ_CHECK(reread.Lines == written, "wrote " + Show(written) + " read back " + Show(reread.Lines));
  FUZZ_CHECK(reread.ReadString("fuzzkey", "") == value, "value " + Show(value));

  // Sorting keeps every line and orders them.
  TInitFile sorted(input_file.Path());
  sorted.Sort();
  for (size_t i = 1; i < sorted.Lines.size(); ++i) {
    FUZZ_CHECK(hol::CompareTextNoCase(sorted.Lines[i - 1], sorted.Lines[i]) <= 0,
               "unsorted " + Show(sorted.Lines[i - 1]) + " " + Show(sorted.Lines[i]));
  }
  std::vector<std::string> a = sorted.Lines, b = written;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  FUZZ_CHECK(a == b, "sorting changed the lines " + Show(written));

  // The whole settings object: load what was read, save it, load it again.
  input_file.Write(input);
  hol::TInitParam param;
  try {
    param.Load(input_file.Path());
  } catch (const hol::EConvertError&) {
    // A line with a bad number keeps its default; every other line was still read.
  }
  bool names_carried = true;
  for (const TFontSpec& f : param.Fonts) names_carried = names_carried && hol::fuzz::WellFormed(f.Name);
  param.Save();
  hol::TInitParam again;
  again.Load(input_file.Path());
  if (names_carried) {
    for (size_t i = 0; i < param.Fonts.size(); ++i) {
      FUZZ_CHECK(again.Fonts[i] == param.Fonts[i], "font " + std::to_string(i) + " " + ShowFont(param.Fonts[i]) +
                                                       " came back " + ShowFont(again.Fonts[i]));
    }
  }
  FUZZ_CHECK(again.WindowRect == param.WindowRect && again.WindowState == param.WindowState,
             "window came back changed");
  param.FileName.clear();
  again.FileName.clear();
  return 0;
}
