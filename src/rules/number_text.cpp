/*
 * Reads and writes definition-file numbers whose base comes from a one-byte prefix.
 */
#include "rules/number_text.h"

#include "common/text_bytes.h"

namespace hol {

TNumberRead ReadNumber(std::string_view text) {
  TNumberRead read;
  if (!text.empty()) {
    switch (text[0]) {
      case '$': read.Base = 16; break;
      case '%': read.Base = 2; break;
      case '&': read.Base = 8; break;
      default: break;
    }
    // The prefix is skipped only when it picked a base.
    if (read.Base != 10) read.DigitsFrom = 1;
  }
  const auto base = static_cast<uint64_t>(read.Base);
  uint32_t value = 0;
  size_t i = read.DigitsFrom;
  for (; i < text.size(); ++i) {
    const int digit = UpperHexDigitValue(text[i]);
    // A digit too large for the base ends the number: "%12" reads 1 and stops at '2'.
    if (digit < 0 || digit >= read.Base) break;
    // Computed in 64 bits so a result above 32 bits is seen before it is cut.
    const uint64_t next = value * base + static_cast<uint64_t>(digit);
    if (next > 0xFFFFFFFFu) read.Wrapped = true;
    value = static_cast<uint32_t>(next);  // wraps in 32 bits
  }
  read.Value = value;
  read.DigitsEnd = i;
  return read;
}

std::string NumberText(uint32_t value, int base) {
  if (value == 0) return "0";
  const char* prefix = "";
  uint32_t b = 10;
  switch (base) {
    case 2:
      b = 2;
      prefix = "%";
      break;
    case 8:
      b = 8;
      prefix = "&";
      break;
    case 16:
      b = 16;
      prefix = "$";
      break;
    default: break;  // anything else is written in decimal
  }
  // 32 binary digits fit.
  char digits[33];
  int n = 0;
  while (value != 0) {
    // Digits come out lowest first: 255 in base 16 gives 'F', then 'F'.
    digits[n++] = "0123456789ABCDEF"[value % b];
    value /= b;
  }
  std::string text(prefix);
  while (n > 0) text += digits[--n];
  return text;
}

}  // namespace hol
