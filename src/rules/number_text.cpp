#include "rules/number_text.h"

#include "common/text_bytes.h"

namespace hol {

uint32_t ParseNumber(std::string_view text) {
  uint32_t base = 10;
  size_t i = 0;
  if (!text.empty()) {
    switch (text[0]) {
      case '$': base = 16; i = 1; break;
      case '%': base = 2; i = 1; break;
      case '&': base = 8; i = 1; break;
      default: break;
    }
  }
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = UpperHexDigitValue(text[i]);
    if (digit < 0 || static_cast<uint32_t>(digit) >= base) break;
    value = value * base + static_cast<uint32_t>(digit);  // unsigned: wraps in 32 bits
  }
  return value;
}

std::string NumberText(uint32_t value, int base) {
  if (value == 0) return "0";
  const char* prefix = "";
  uint32_t b = 10;
  switch (base) {
    case 2: b = 2; prefix = "%"; break;
    case 8: b = 8; prefix = "&"; break;
    case 16: b = 16; prefix = "$"; break;
    default: break;  // anything else is written in decimal
  }
  char digits[33];
  int n = 0;
  while (value != 0) {
    digits[n++] = "0123456789ABCDEF"[value % b];
    value /= b;
  }
  std::string text(prefix);
  while (n > 0) text += digits[--n];
  return text;
}

}  // namespace hol
