// Conversion between code page 932 (Shift-JIS) byte strings and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hol {

// Converts UTF-8 to code page 932; throws std::invalid_argument when a character has no mapping.
std::string Utf8ToCp932(std::string_view utf8);

// Where a UTF-8 text cannot become code page 932.
struct TCp932Failure {
  size_t Offset = 0;      // byte offset in the UTF-8 text
  std::string Character;  // the character code page 932 has no form for (UTF-8); empty when the
                          // bytes there are not UTF-8
};

// A UTF-8 text in code page 932, or why it cannot be.
struct TCp932Conversion {
  std::optional<std::string> Text;  // nothing when the text cannot be converted
  TCp932Failure Failure;            // the first failure, when Text is nothing
};

// Converts UTF-8 to code page 932, naming the first character (or invalid bytes) it fails on.
TCp932Conversion ConvertUtf8ToCp932(std::string_view utf8);

// Converts code page 932 to UTF-8; bytes that are not valid code page 932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// A literal text of the program in code page 932 (the argument is UTF-8 source text).
// Cheap enough for tables built once; do not call it in hot loops.
std::string Sjis(std::string_view utf8);

}  // namespace hol
