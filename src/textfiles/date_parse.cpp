#include "textfiles/date_parse.h"

#include <array>

#include "common/clock.h"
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

namespace {

// The numbers at the start of a date text: up to three runs of digits, each ended by "/" or ".",
// and how many parts they make (0..3): a text without a separator has none, an empty or zero
// last part is not counted, and a third separator ends the text at two parts.
struct TDateParts {
  int Count = 0;
  std::array<uint32_t, 3> Numbers{};  // wrapping on overflow, as written
};
TDateParts ScanDateParts(std::string_view text) {
  TDateParts parts;
  size_t k = 0;  // the part being read
  for (const char c : text) {
    if (IsDigit(c)) {
      parts.Numbers[k] = parts.Numbers[k] * 10u + static_cast<uint32_t>(c - '0');
    } else if (IsDateSeparator(c)) {
      if (k == 2) {
        parts.Count = 2;
        return parts;
      }
      ++k;
    } else {
      break;
    }
  }
  parts.Count = static_cast<int>(k > 0 && parts.Numbers[k] != 0 ? k + 1 : k);
  return parts;
}

// The year, month and day a date text names: "m/d" in this year or "y/m/d"; nothing for a text
// with another number of parts.
struct TDateNumbers {
  uint32_t Year, Month, Day;
};
std::optional<TDateNumbers> DateNumbers(std::string_view text) {
  const TDateParts parts = ScanDateParts(text);
  const std::array<uint32_t, 3>& n = parts.Numbers;
  switch (parts.Count) {
    case 2:  // month and day only: this year
      return TDateNumbers{static_cast<uint32_t>(DecodeDate(Today()).year), n[0], n[1]};
    case 3: return TDateNumbers{n[0], n[1], n[2]};
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<DateSerial> ParseExactDate(std::string_view text) {
  const std::optional<TDateNumbers> n = DateNumbers(text);
  if (!n) return std::nullopt;
  int64_t year = n->Year;
  const int64_t month = n->Month, day = n->Day;
  if (year < 1900) year = 1900;
  if (year > 9999 || month > 12 || day > 31) return std::nullopt;
  return TryEncodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

namespace {

// A run of decimal digits at the start of a text: its value and length (at most 9 digits).
struct TDigits {
  int Value = 0;
  size_t Length = 0;
};
TDigits LeadingDigits(std::string_view text) {
  TDigits d;
  while (d.Length < text.size() && d.Length < 9 && IsDigit(text[d.Length])) {
    d.Value = d.Value * 10 + (text[d.Length] - '0');
    ++d.Length;
  }
  return d;
}

// True when what follows a date is nothing or a time of day.
bool IsTimeAfterDate(std::string_view rest) {
  if (rest.empty()) return true;
  if (rest[0] != ' ' && rest[0] != 'T') return false;
  size_t i = 1;
  while (i < rest.size() && rest[i] == ' ') ++i;
  return i < rest.size() && IsDigit(rest[i]);
}

std::optional<TWrittenDate> Checked(std::optional<int> year, int month, int day) {
  if (year && (*year < 1 || *year > 9999)) return std::nullopt;
  if (!IsValidDate(year.value_or(2000), month, day)) return std::nullopt;
  return TWrittenDate{year, month, day};
}

// "Y年M月D日" or "M月D日" (code page 932).
std::optional<TWrittenDate> KanjiDate(std::string_view text) {
  static constexpr std::string_view kYear = "\x94\x4E", kMonth = "\x8C\x8E", kDay = "\x93\xFA";
  std::optional<int> year;
  TDigits first = LeadingDigits(text);
  if (first.Length == 0) return std::nullopt;
  text.remove_prefix(first.Length);
  if (text.substr(0, 2) == kYear) {
    if (first.Length > 4) return std::nullopt;
    year = first.Value;
    text.remove_prefix(2);
    first = LeadingDigits(text);
    if (first.Length == 0) return std::nullopt;
    text.remove_prefix(first.Length);
  }
  if (first.Length > 2 || text.substr(0, 2) != kMonth) return std::nullopt;
  text.remove_prefix(2);
  const TDigits day = LeadingDigits(text);
  if (day.Length == 0 || day.Length > 2) return std::nullopt;
  text.remove_prefix(day.Length);
  if (text.substr(0, 2) != kDay || !IsTimeAfterDate(text.substr(2))) return std::nullopt;
  return Checked(year, first.Value, day.Value);
}

}  // namespace

std::optional<TWrittenDate> ParseWrittenDate(std::string_view text, TDateOrder order) {
  const bool dayFirst = order == TDateOrder::DayFirst;
  if (text.substr(0, 2) == "--") {  // --MM-DD or --MMDD
    text.remove_prefix(2);
    const TDigits month = LeadingDigits(text);
    if (month.Length == 4 && IsTimeAfterDate(text.substr(4))) {
      return Checked(std::nullopt, month.Value / 100, month.Value % 100);
    }
    if (month.Length != 2 || text.size() < 3 || text[2] != '-') return std::nullopt;
    const TDigits day = LeadingDigits(text.substr(3));
    if (day.Length != 2 || !IsTimeAfterDate(text.substr(5))) return std::nullopt;
    return Checked(std::nullopt, month.Value, day.Value);
  }
  TDigits parts[3];
  size_t count = 0;
  char separator = 0;
  size_t i = 0;
  while (count < 3) {
    parts[count] = LeadingDigits(text.substr(i));
    if (parts[count].Length == 0) break;
    i += parts[count].Length;
    ++count;
    if (count == 3 || i >= text.size()) break;
    const char c = text[i];
    if (c != '/' && c != '-' && c != '.') break;
    if (separator != 0 && c != separator) return std::nullopt;
    separator = c;
    ++i;
  }
  if (count == 0) return std::nullopt;
  if (count == 1) {
    if (parts[0].Length == 8 && IsTimeAfterDate(text.substr(i))) {  // YYYYMMDD
      return Checked(parts[0].Value / 10000, parts[0].Value / 100 % 100, parts[0].Value % 100);
    }
    return KanjiDate(text);
  }
  if (!IsTimeAfterDate(text.substr(i))) return std::nullopt;
  if (count == 2) {
    if (parts[0].Length > 2 || parts[1].Length > 2) return std::nullopt;
    if (dayFirst) return Checked(std::nullopt, parts[1].Value, parts[0].Value);
    return Checked(std::nullopt, parts[0].Value, parts[1].Value);
  }
  if (parts[0].Length >= 3 && parts[0].Length <= 4 && parts[1].Length <= 2 &&
      parts[2].Length <= 2) {
    return Checked(parts[0].Value, parts[1].Value, parts[2].Value);
  }
  if (parts[0].Length <= 2 && parts[1].Length <= 2 && parts[2].Length == 4) {  // M/D/Y
    if (dayFirst) return Checked(parts[2].Value, parts[1].Value, parts[0].Value);
    return Checked(parts[2].Value, parts[0].Value, parts[1].Value);
  }
  return std::nullopt;
}

TDateOrderFit DateOrderFitOf(std::string_view text) {
  const std::optional<TWrittenDate> monthFirst = ParseWrittenDate(text, TDateOrder::MonthFirst);
  const std::optional<TWrittenDate> dayFirst = ParseWrittenDate(text, TDateOrder::DayFirst);
  if (!monthFirst) return dayFirst ? TDateOrderFit::DayFirstOnly : TDateOrderFit::NoDate;
  if (!dayFirst) return TDateOrderFit::MonthFirstOnly;
  return monthFirst->Month == dayFirst->Month && monthFirst->Day == dayFirst->Day
             ? TDateOrderFit::Same
             : TDateOrderFit::Both;
}

}  // namespace hol
