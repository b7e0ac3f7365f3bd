// Numbers of the definition file: "$" hexadecimal, "%" binary, "&" octal, else decimal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hol {

// How a number field was read.
struct TNumberRead {
  uint32_t Value = 0;     // the value, wrapped in 32 bits
  int Base = 10;          // 2, 8, 10 or 16, from the prefix
  size_t DigitsFrom = 0;  // where the digits begin (after the prefix)
  size_t DigitsEnd = 0;   // where they stop: the end of the text or the first byte that is no digit
  bool Wrapped = false;   // the digits make a number above 32 bits
};

// Reads a number field as far as its digits go (upper-case hex only); no digits give 0; the
// value wraps in 32 bits.
TNumberRead ReadNumber(std::string_view text);

// The value of ReadNumber.
inline uint32_t ParseNumber(std::string_view text) { return ReadNumber(text).Value; }

// Writes an unsigned 32-bit value with its base prefix ("%" 2, "&" 8, "$" 16); 0 is "0".
std::string NumberText(uint32_t value, int base);

}  // namespace hol
