// Conversion between code page 932 (Shift-JIS) byte strings and UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace hol {

// Converts UTF-8 to code page 932; throws std::invalid_argument when a character has no mapping.
std::string Utf8ToCp932(std::string_view utf8);

// Converts code page 932 to UTF-8; bytes that are not valid code page 932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

// A literal text of the program in code page 932 (the argument is UTF-8 source text).
// Cheap enough for tables built once; do not call it in hot loops.
std::string Sjis(std::string_view utf8);

}  // namespace hol
