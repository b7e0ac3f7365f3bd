// The escape codec of free-text fields and the comma-text rule of split and join.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hol {

// The field form of a free text: no comma, blank, double quote, tab or line break remains.
std::string EscapeField(std::string_view text);

// The free text of a field written by EscapeField (and forgiving of anything else).
std::string UnescapeField(std::string_view field);

// Splits a line into items by the comma-text rule of a string list.
std::vector<std::string> SplitCommaText(std::string_view line);

// Splits a line into items by the comma-text rule, reusing the given list (cleared first).
void SplitCommaText(std::string_view line, std::vector<std::string>& items);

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
