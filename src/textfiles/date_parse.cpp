#include "textfiles/date_parse.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/text_bytes.h"

namespace hol {
namespace {

inline bool IsDateSeparator(char c) { return c == '/' || c == '.'; }

}  // namespace

int32_t ParseLeadingInt(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  uint32_t value = 0;  // unsigned so that overflow wraps without undefined behaviour
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int ScanDateNumbers(std::string_view text, int32_t& g0, int32_t& g1, int32_t& g2) {
  uint32_t g[3] = {0, 0, 0};
  int k = 0;
  auto publish = [&] {
    g0 = static_cast<int32_t>(g[0]);
    g1 = static_cast<int32_t>(g[1]);
    g2 = static_cast<int32_t>(g[2]);
  };
  for (const char c : text) {
    if (IsDigit(c)) {
      g[k] = g[k] * 10u + static_cast<uint32_t>(c - '0');
    } else if (IsDateSeparator(c)) {
      if (k == 2) {
        publish();
        return 2;
      }
      ++k;
      g[k] = 0;
    } else {
      break;
    }
  }
  publish();
  return (k > 0 && g[k] != 0) ? k + 1 : k;
}

DateSerial ParseDate(std::string_view text) {
  uint32_t year = 0, month = 0, day = 0;
  int32_t g0 = 0, g1 = 0, g2 = 0;
  switch (ScanDateNumbers(text, g0, g1, g2)) {
    case 2:
      year = static_cast<uint32_t>(DecodeDate(Today()).year);  // month and day only: this year
      month = static_cast<uint32_t>(g0);
      day = static_cast<uint32_t>(g1);
      break;
    case 3:
      year = static_cast<uint32_t>(g0);
      month = static_cast<uint32_t>(g1);
      day = static_cast<uint32_t>(g2);
      break;
    default: return 0;
  }
  return EncodeDateOrDefault(static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                             static_cast<uint16_t>(day));
}

std::optional<DateSerial> ParseExactDate(std::string_view text) {
  int32_t g0 = 0, g1 = 0, g2 = 0;
  int64_t year = 0, month = 0, day = 0;
  switch (ScanDateNumbers(text, g0, g1, g2)) {
    case 2:
      year = DecodeDate(Today()).year;
      month = static_cast<uint32_t>(g0);
      day = static_cast<uint32_t>(g1);
      break;
    case 3:
      year = static_cast<uint32_t>(g0);
      month = static_cast<uint32_t>(g1);
      day = static_cast<uint32_t>(g2);
      break;
    default: return std::nullopt;
  }
  if (year < 1900) year = 1900;
  if (year > 9999 || month > 12 || day > 31) return std::nullopt;
  return TryEncodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

DateSerial EncodeDateOrDefault(uint16_t year, uint16_t month, uint16_t day) {
  const int y = year < 1900 ? 1900 : year;
  const int m = (month < 1 || month > 12) ? 1 : month;
  const int d = (day < 1 || day > 31) ? 1 : day;
  const std::optional<DateSerial> serial = TryEncodeDate(y, m, d);
  if (!serial) throw EConvertError(kDateConvertMessage);
  return *serial;
}

}  // namespace hol
