// ParseExactDate and ParseLeadingInt on arbitrary texts.
//
// The first input byte picks "today" (a leap day, an ordinary day, the first years of the range
// and a century year that is not a leap year); the rest is the text.
// What must hold:
// - ParseExactDate gives nothing or a date that exists, from 1900-01-01 to 9999-12-31, and
//   nothing for a text whose leading run of digits and separators has no separator;
// - y/m/d and y.m.d written from three numbers read back as that date (a year below 1900 read
//   as 1900) when it exists, else as nothing; m/d reads as that day of today's year;
// - ParseLeadingInt reads an optional "-" and the digits after it, wrapping in 32 bits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/date_serial.h"
#include "fuzz_support.h"
#include "textfiles/date_parse.h"

namespace {

using hol::fuzz::Show;

std::string ShowDate(const std::optional<hol::DateSerial>& d) {
  if (!d) return "nothing";
  const hol::YMD ymd = hol::DecodeDate(*d);
  return std::to_string(*d) + " (" + std::to_string(ymd.year) + "-" + std::to_string(ymd.month) + "-" +
         std::to_string(ymd.day) + ")";
}

// The date year/month/day names as ParseExactDate reads it, or nothing.
std::optional<hol::DateSerial> Expected(int year, int month, int day) {
  if (year < 1900) year = 1900;
  if (year > 9999 || month > 12 || day > 31) return std::nullopt;
  return hol::TryEncodeDate(year, month, day);
}

int32_t LeadingInt(std::string_view t) {
  size_t i = 0;
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) i = 1;
  uint32_t v = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) v = v * 10u + static_cast<uint32_t>(t[i] - '0');
  return static_cast<int32_t>(negative ? 0u - v : v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const hol::DateSerial kTodays[] = {hol::EncodeDate(2024, 2, 29), hol::EncodeDate(2026, 12, 15),
                                            hol::EncodeDate(1900, 3, 1), hol::EncodeDate(2100, 6, 30)};
  const hol::DateSerial today_date = kTodays[data[0] % 4];
  const hol::ScopedToday today(today_date);
  const std::string_view text = hol::fuzz::AsText(data + 1, size - 1);

  FUZZ_CHECK(hol::ParseLeadingInt(text) == LeadingInt(text), Show(text));

  const std::optional<hol::DateSerial> parsed = hol::ParseExactDate(text);
  const std::string what = Show(text) + " gave " + ShowDate(parsed);
  if (parsed) {
    const hol::YMD ymd = hol::DecodeDate(*parsed);
    FUZZ_CHECK(ymd.year >= 1900 && ymd.year <= 9999 && hol::IsValidDate(ymd.year, ymd.month, ymd.day), what);
  }
  const size_t run = text.find_first_not_of("0123456789/.");
  if (text.substr(0, run).find_first_of("/.") == std::string_view::npos) FUZZ_CHECK(!parsed, what);

  // Three numbers from the first bytes of the text, written as a date text.
  if (text.size() >= 6) {
    const auto u16 = [&](size_t i) {
      return static_cast<uint16_t>(static_cast<uint8_t>(text[i]) | (static_cast<uint8_t>(text[i + 1]) << 8));
    };
    const int y = u16(0), m = u16(2), d = u16(4);
    if (d != 0) {
      const std::optional<hol::DateSerial> expected = Expected(y, m, d);
      for (const char* sep : {"/", "."}) {
        const std::string written = std::to_string(y) + sep + std::to_string(m) + sep + std::to_string(d);
        const std::optional<hol::DateSerial> read = hol::ParseExactDate(written);
        FUZZ_CHECK(read == expected, Show(written) + " gave " + ShowDate(read) + ", expected " + ShowDate(expected));
      }
      const std::string month_day = std::to_string(m) + "/" + std::to_string(d);
      const std::optional<hol::DateSerial> read = hol::ParseExactDate(month_day);
      const std::optional<hol::DateSerial> this_year = Expected(hol::DecodeDate(today_date).year, m, d);
      FUZZ_CHECK(read == this_year, Show(month_day) + " gave " + ShowDate(read) + ", expected " + ShowDate(this_year));
    }
  }
  return 0;
}
