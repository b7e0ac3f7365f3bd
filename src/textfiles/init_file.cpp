/*
 * Keeps a settings file in memory as its lines: they are read once at construction and written
 * back whole by Flush. A read finds the first line whose text before "=" matches the key with
 * CompareTextNoCase. That comparison folds ASCII letters but compares the second byte of a
 * two-byte character as it is. WriteString replaces or appends a line, drops later lines with the
 * same key and sets Changed so that Flush writes. Fonts and window placements are stored as
 * comma-text items, read back through ParseSettingsInt, which throws on anything that is not a
 * settings integer.
 */
#include "textfiles/init_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/safe_file.h"
#include "common/text_bytes.h"
#include "textfiles/field_codec.h"

namespace hol {
namespace {

// Only A-Z are lowered; every byte from 0x80 up, and so every lead byte, passes unchanged.
inline unsigned char Fold(unsigned char b) { return (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b; }

// The key of a line: the text before its first "="; nothing for a line without one.
std::optional<std::string_view> KeyOf(std::string_view line) {
  // The first "=" ends the key, so a value may hold "=" itself: "a=b=c" has key "a" and value
  // "b=c".
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return line.substr(0, eq);
}

// True when a line's key is key, letter case aside.
bool HasKey(std::string_view line, std::string_view key) {
  const std::optional<std::string_view> line_key = KeyOf(line);
  return line_key && CompareTextNoCase(*line_key, key) == 0;
}

}  // namespace

int CompareTextNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  bool second_byte = false;  // the byte after a lead byte is compared unfolded
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (!second_byte) {
      x = Fold(x);
      y = Fold(y);
    }
    if (x != y) return x < y ? -1 : 1;
    // A mismatch has already returned, so a's byte equals b's here and one test serves both texts.
    // A byte that ends a pair never starts one, so in 0x81 0x81 the second 0x81 is a second byte.
    second_byte = !second_byte && IsLeadByte(static_cast<unsigned char>(a[i]));
  }
  // Equal up to the shorter length, the shorter text sorts first, so "Key" orders before "key=1".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int32_t ParseSettingsInt(std::string_view item) {
  size_t i = 0;
  while (i < item.size() && item[i] == ' ') ++i;
  bool negative = false;
  if (i < item.size() && (item[i] == '-' || item[i] == '+')) {
    negative = item[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < item.size() && item[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < item.size() && item[i] == '0' && (item[i + 1] == 'x' || item[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Nothing left after the sign and prefix ("", "-", "$", "0x") is no number.
  if (i >= item.size()) throw IntegerConvertError(std::string(item));
  // Decimal must fit a signed 32-bit number; hexadecimal may use all 32 bits ($FFFFFFFF is -1).
  const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  uint64_t value = 0;
  for (; i < item.size(); ++i) {
    const int digit = hex ? HexDigitValue(item[i]) : (IsDigit(item[i]) ? item[i] - '0' : -1);
    if (digit < 0) throw IntegerConvertError(std::string(item));
    value = value * (hex ? 16u : 10u) + static_cast<uint64_t>(digit);
    // Testing after each digit keeps value far below uint64 overflow. "-2147483648" reaches the
    // negative limit 0x80000000, and 0u - 0x80000000 gives INT32_MIN; "-$10" gives 0u - 16, which
    // is -16.
    if (value > limit) throw IntegerConvertError(std::string(item));
  }
  uint32_t bits = static_cast<uint32_t>(value);
  if (negative) bits = 0u - bits;
  return static_cast<int32_t>(bits);
}

std::vector<std::string> SplitSettingsLines(std::string_view text) {
  // Everything from the first 0x00 on is dropped.
  text = BeforeZeroByte(text);
  std::vector<std::string> lines;
  size_t i = 0;
  // A final line break adds no empty line: "a\r\n" gives ["a"], while "\r\n\r\n" gives ["", ""].
  while (i < text.size()) {
    const size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

TInitFile::TInitFile(std::string file_name) : FileName(std::move(file_name)) {
  // With an empty name the list starts empty and Flush never writes.
  if (!FileName.empty() && FileExists(FileName))
    Lines = SplitSettingsLines(ReadWholeFile(FileName));
}

int TInitFile::IndexOfKey(std::string_view key) const {
  for (size_t i = 0; i < Lines.size(); ++i) {
    if (HasKey(Lines[i], key)) return static_cast<int>(i);
  }
  return -1;
}

std::string TInitFile::ReadString(std::string_view key, std::string_view default_value) const {
  const int i = IndexOfKey(key);
  if (i < 0) return std::string(default_value);
  const std::string& line = Lines[static_cast<size_t>(i)];
  // IndexOfKey only returns lines that have "=", so find never gives npos here.
  return line.substr(line.find('=') + 1);
}

void TInitFile::WriteString(std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  line.append(key).append("=").append(value);
  const int i = IndexOfKey(key);
  if (i < 0) {
    Lines.push_back(std::move(line));
  } else {
    Lines[static_cast<size_t>(i)] = std::move(line);
    // Later lines with the same key were never read, but sorting could put one of them first,
    // and the next run would read it instead of the value written now.
    const auto same_key = [key](const std::string& other) { return HasKey(other, key); };
    // Only lines after the first match go; the replaced line keeps its place.
    const auto later = Lines.begin() + i + 1;
    Lines.erase(std::remove_if(later, Lines.end(), same_key), Lines.end());
  }
  Changed = -1;
}

void TInitFile::ReadFont(std::string_view key, TFontSpec& font,
                         std::string_view default_value) const {
  TextToFont(ReadString(key, default_value), font);
}

void TInitFile::WriteFont(std::string_view key, const TFontSpec& font) {
  WriteString(key, FontToText(font));
}

void TInitFile::ReadWindow(std::string_view key, TRect& rect, TWindowState& state) const {
  const std::vector<std::string> items = SplitCommaText(ReadString(key, ""));
  // Any count but five resets both outputs instead of reading part of the value.
  if (items.size() != 5) {
    rect = TRect{};
    state = TWindowState::wsNormal;
    return;
  }
  // Every item is parsed before rect or state is assigned, so a bad item throws and leaves both as
  // they were.
  const int32_t code = ParseSettingsInt(items[0]);
  const TRect read{ParseSettingsInt(items[1]), ParseSettingsInt(items[2]),
                   ParseSettingsInt(items[3]), ParseSettingsInt(items[4])};
  // A state code the file cannot hold (outside 0..2) counts as normal.
  state = (code == 1)   ? TWindowState::wsMinimized
          : (code == 2) ? TWindowState::wsMaximized
                        : TWindowState::wsNormal;
  rect = read;
}

void TInitFile::WriteWindow(std::string_view key, const TRect& rect, TWindowState state) {
  int code = static_cast<int>(state);
  // A state outside 0..2 is written as 0, the code ReadWindow reads as normal.
  if (code < 0 || code > 2) code = 0;
  char buf[64];
  const int len = std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d", code, rect.Left, rect.Top,
                                rect.Right, rect.Bottom);
  WriteString(key, std::string_view(buf, static_cast<size_t>(len)));
}

void TInitFile::Sort() {
  // Whole lines are compared, key and value together; stable_sort keeps lines that differ only by
  // case in the order they had.
  std::stable_sort(Lines.begin(), Lines.end(), [](const std::string& a, const std::string& b) {
    return CompareTextNoCase(a, b) < 0;
  });
}

void TInitFile::Flush() {
  // Changed 0 means nothing was written since the last load or flush.
  if (FileName.empty() || Changed == 0) return;
  size_t size = 0;
  // Each line takes its length plus two bytes for CR LF.
  for (const auto& line : Lines) size += line.size() + 2;
  std::string content;
  content.reserve(size);
  for (const auto& line : Lines) content.append(line).append("\r\n");
  WriteFileAtomically(FileName, content);
  Changed = 0;
}

std::string TInitFile::FontToText(const TFontSpec& font) {
  char colour[16];
  // At least six hex digits after "$" (0xFF becomes "$0000FF"), the hexadecimal form that
  // ParseSettingsInt reads back.
  std::snprintf(colour, sizeof colour, "$%.6X", static_cast<unsigned>(font.Color));
  // Any pitch other than variable or fixed is written as 0, which TextToFont reads as default.
  const int pitch = (font.Pitch == fpVariable || font.Pitch == fpFixed) ? font.Pitch : 0;
  // Joining by the comma-text rule lets a font name with commas or blanks come back as one item.
  return JoinCommaText({font.Name, std::to_string(font.Charset & 0xFF), colour,
                        std::to_string(font.Style & 15), std::to_string(font.Size),
                        std::to_string(pitch)});
}

void TInitFile::TextToFont(std::string_view text, TFontSpec& font) {
  const std::vector<std::string> items = SplitCommaText(text);
  if (items.size() != 6) return;
  // Every item is converted before the font changes, so a bad item leaves it as it was.
  const int32_t charset = ParseSettingsInt(items[1]);
  const int32_t colour = ParseSettingsInt(items[2]);
  const int32_t style = ParseSettingsInt(items[3]);
  const int32_t size = ParseSettingsInt(items[4]);
  const int32_t pitch = ParseSettingsInt(items[5]);
  font.Name = items[0];
  font.Charset = charset & 0xFF;
  font.Color = static_cast<uint32_t>(colour);
  // The style bits are OR'ed in, so bits already set in the font stay set; only the four style
  // bits are taken from the item.
  font.Style |= style & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
  font.Size = size;
  // The item 1 means variable, 2 means fixed, and anything else means default.
  font.Pitch = (pitch == 1) ? fpVariable : (pitch == 2) ? fpFixed : fpDefault;
}

}  // namespace hol
