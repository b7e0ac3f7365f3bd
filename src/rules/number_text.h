// Numbers of the definition file: "$" hexadecimal, "%" binary, "&" octal, else decimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hol {

// Reads a number field as far as its digits go (upper-case hex only); no digits give 0;
// the value wraps in 32 bits.
uint32_t ParseNumber(std::string_view text);

// Writes an unsigned 32-bit value with its base prefix ("%" 2, "&" 8, "$" 16); 0 is "0".
std::string NumberText(uint32_t value, int base);

}  // namespace hol
