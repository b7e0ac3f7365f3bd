// The escape codec of free-text fields and the comma-text rule of split and join.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hol {

// The field form of a free text: no comma, blank, double quote, tab or line break remains.
std::string EscapeField(std::string_view text);

// What UnescapeField read otherwise than as an escape.
struct TUnescapeNotes {
  // Offset of the first backslash before a byte that is no escape letter, or at the very end;
  // that backslash is dropped (the byte after it is kept).
  std::optional<size_t> DroppedBackslash;
};

// The free text of a field written by EscapeField (and forgiving of anything else). With notes,
// also where it dropped a backslash.
std::string UnescapeField(std::string_view field, TUnescapeNotes* notes = nullptr);

// Where an item of a split ended otherwise than at a comma: at a blank or control byte inside an
// unquoted item, or with more text right after its closing quote. The items after it move up.
struct TItemBreak {
  size_t Item = 0;    // 0-based item that ended there
  size_t Offset = 0;  // offset in the line of that blank or control byte, or of the closing quote
  bool AtQuote = false;  // the item ended at its closing quote
};

// What a split read otherwise than as comma-separated items.
struct TSplitNotes {
  std::optional<size_t> ZeroByte;   // offset of the 0x00 byte that ended the split
  std::optional<TItemBreak> Break;  // the first item that ended otherwise than at a comma
};

// Splits a line into items by the comma-text rule of a string list.
std::vector<std::string> SplitCommaText(std::string_view line);

// Splits a line into items by the comma-text rule, reusing the given list (cleared first). With
// notes, also where the split stopped early or ended an item otherwise than at a comma.
void SplitCommaText(std::string_view line, std::vector<std::string>& items,
                    TSplitNotes* notes = nullptr);

// Joins items into one line by the comma-text rule of a string list.
std::string JoinCommaText(const std::vector<std::string>& items);

// One value of a line built by FormatCsvLine, tagged with its kind.
struct TCsvValue {
  enum class TValueKind { Int32, Int64, Boolean, Char, Float, Text, ZText, Empty };
  TValueKind Kind = TValueKind::Empty;
  int64_t Int = 0;
  double Float = 0;
  std::string Str;  // Text, ZText, Char (one byte)

  static TCsvValue Int32(int32_t v);
  static TCsvValue Int64(int64_t v);
  static TCsvValue Boolean(bool v);
  static TCsvValue Char(char c);
  static TCsvValue Double(double v);
  static TCsvValue Text(std::string_view s);
  static TCsvValue ZText(const char* s);
  static TCsvValue Empty();
};

// One line (without a line end) of the written forms of the values, joined by commas.
std::string FormatCsvLine(const std::vector<TCsvValue>& values);

}  // namespace hol
