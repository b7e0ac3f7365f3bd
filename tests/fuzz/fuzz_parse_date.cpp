// ParseDate with ScanDateNumbers, ParseLeadingInt and EncodeDateOrDefault on arbitrary texts.
//
// The first input byte picks "today" (a leap day, an ordinary day, the first years of the range
// and a century year that is not a leap year); the rest is the text.
// What must hold:
// - ScanDateNumbers finds 0..3 parts, and none in a text whose leading run of digits and
//   separators has no separator;
// - ParseDate is 0 (and never fails) unless two or three parts were found; otherwise it is the
//   date of EncodeDateOrDefault of the parts cut to 16 bits, the year of two parts being today's;
// - EncodeDateOrDefault raises the year to 1900 and makes a month or day out of range 1; the
//   result decodes to exactly that date, or the date conversion error (with its message) is
//   raised when the date does not exist, and only then;
// - y/m/d and y.m.d written from three numbers read back as that date;
// - ParseLeadingInt reads an optional "-" and the digits after it, wrapping in 32 bits.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/clock.h"
#include "common/date_serial.h"
#include "common/errors.h"
#include "fuzz_support.h"
#include "textfiles/date_parse.h"

namespace {

using hol::fuzz::Show;

// The date, or nothing when the conversion error was raised (any other error escapes).
template <typename F>
std::optional<hol::DateSerial> DateOrError(F&& f) {
  try {
    return f();
  } catch (const hol::EConvertError& e) {
    FUZZ_CHECK(std::string(e.what()) == hol::kDateConvertMessage, std::string("message ") + e.what());
    return std::nullopt;
  }
}

std::string ShowDate(const std::optional<hol::DateSerial>& d) {
  if (!d) return "the conversion error";
  const hol::YMD ymd = hol::DecodeDate(*d);
  return std::to_string(*d) + " (" + std::to_string(ymd.year) + "-" + std::to_string(ymd.month) + "-" +
         std::to_string(ymd.day) + ")";
}

void CheckEncode(uint16_t y, uint16_t m, uint16_t d) {
  const int ny = y < 1900 ? 1900 : y;
  const int nm = (m < 1 || m > 12) ? 1 : m;
  const int nd = (d < 1 || d > 31) ? 1 : d;
  const auto got = DateOrError([&] { return hol::EncodeDateOrDefault(y, m, d); });
  const std::string what =
      std::to_string(y) + "/" + std::to_string(m) + "/" + std::to_string(d) + " gave " + ShowDate(got);
  if (hol::IsValidDate(ny, nm, nd)) {
    FUZZ_CHECK(got.has_value(), what);
    const hol::YMD back = hol::DecodeDate(*got);
    FUZZ_CHECK(back.year == ny && back.month == nm && back.day == nd, what);
  } else {
    FUZZ_CHECK(!got.has_value(), what);
  }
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

  int32_t g0 = -1, g1 = -1, g2 = -1;
  const int parts = hol::ScanDateNumbers(text, g0, g1, g2);
  FUZZ_CHECK(parts >= 0 && parts <= 3, Show(text) + " gave " + std::to_string(parts));
  const size_t run = text.find_first_not_of("0123456789/.");
  if (text.substr(0, run).find_first_of("/.") == std::string_view::npos) {
    FUZZ_CHECK(parts == 0, Show(text) + " gave " + std::to_string(parts));
  }

  const auto parsed = DateOrError([&] { return hol::ParseDate(text); });
  const std::string what = Show(text) + " gave " + ShowDate(parsed);
  if (parts == 2 || parts == 3) {
    const uint32_t year = parts == 2 ? static_cast<uint32_t>(hol::DecodeDate(today_date).year) : uint32_t(g0);
    const uint32_t month = static_cast<uint32_t>(parts == 2 ? g0 : g1);
    const uint32_t day = static_cast<uint32_t>(parts == 2 ? g1 : g2);
    const auto expected = DateOrError([&] {
      return hol::EncodeDateOrDefault(static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                                      static_cast<uint16_t>(day));
    });
    FUZZ_CHECK(parsed == expected, what + ", expected " + ShowDate(expected));
  } else {
    FUZZ_CHECK(parsed.has_value() && *parsed == 0, what);
  }

  // Three numbers from the first bytes of the text, encoded and written as a date text.
  if (text.size() >= 6) {
    const auto u16 = [&](size_t i) {
      return static_cast<uint16_t>(static_cast<uint8_t>(text[i]) | (static_cast<uint8_t>(text[i + 1]) << 8));
    };
    const uint16_t y = u16(0), m = u16(2), d = u16(4);
    CheckEncode(y, m, d);
    if (d != 0) {
      const auto direct = DateOrError([&] { return hol::EncodeDateOrDefault(y, m, d); });
      for (const char* sep : {"/", "."}) {
        const std::string written = std::to_string(y) + sep + std::to_string(m) + sep + std::to_string(d);
        const auto read = DateOrError([&] { return hol::ParseDate(written); });
        FUZZ_CHECK(read == direct, Show(written) + " gave " + ShowDate(read) + ", expected " + ShowDate(direct));
      }
    }
  }
  return 0;
}
