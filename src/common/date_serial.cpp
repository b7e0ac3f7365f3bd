/*
 * Converts between calendar dates and day serials counted from 1899-12-30 by shifting the day
 * counts from 1970-01-01 by kSerialEpoch. Weekday, validation and YYYY-MM-DD text are built on top
 * of that. EncodeDate normalises the month but not the day, while TryEncodeDate and ParseIsoDate
 * check IsValidDate first.
 */
#include "common/date_serial.h"

namespace hol {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), valid for any int year. This and
// DecodeDate are Howard Hinnant's days_from_civil and civil_from_days ("chrono-Compatible
// Low-Level Date Algorithms"): years counted from March in 400-year eras of 146097 days.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Counts the year from March, so January and February belong to the year before and the leap day
  // falls at the end of a year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // This is the day of the March-based year, with March 1 giving 0: m=3, d=1 gives (153*0+2)/5+1-1
  // = 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 0000-03-01 to 1970-01-01, which makes 1970-01-01 day 0.
  return era * 146097 + doe - 719468;
}

// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kSerialEpoch = -25569;

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

DateSerial EncodeDate(int year, int month, int day) {
  // Normalise the month so that month arithmetic of callers may step past December or before
  // January.
  int64_t y = year;
  int64_t m = month - 1;
  // Floor division of the month: month 13 of 2024 gives y 2025 and m 0 (January), and month 0
  // gives y 2023 and m 11 (December).
  y += m >= 0 ? m / 12 : (m - 11) / 12;
  m = ((m % 12) + 12) % 12;
  // The day is added to the first of the month, so day 32 runs into the next month. For example,
  // 2000-01-01 gives 10957 + 25569 = 36526.
  return static_cast<DateSerial>(DaysFromCivil(y, m + 1, 1) + (day - 1) - kSerialEpoch);
}

std::optional<DateSerial> TryEncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return EncodeDate(year, month, day);
}

YMD DecodeDate(DateSerial date) {
  // Hinnant's civil_from_days (see DaysFromCivil).
  const int64_t z = static_cast<int64_t>(date) + kSerialEpoch + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // January and February (m <= 2) close the March-based year, so they belong to the next civil
  // year.
  const int64_t y = yoe + era * 400 + (m <= 2);
  return YMD{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

int DayOfWeek(DateSerial date) {
  // Day 0 (1899-12-30) was a Saturday.
  int r = static_cast<int>((static_cast<int64_t>(date) + 6) % 7);
  // % keeps the sign of a negative serial. Serial 0 gives (0+6)%7+1 = 7, Saturday, and serial -1
  // gives 6, Friday.
  if (r < 0) r += 7;
  return r + 1;
}

std::string IsoDateText(DateSerial date) {
  std::string text;
  AppendIsoDate(text, date);
  return text;
}

std::optional<DateSerial> ParseIsoDate(std::string_view text) {
  // Only the exact ten-character form is read. A date such as 2023-02-29 passes the digit checks
  // and fails in TryEncodeDate.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int fields[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (size_t f = 0; f < 3; ++f) {
    for (size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      fields[f] = fields[f] * 10 + (text[i] - '0');
    }
  }
  return TryEncodeDate(fields[0], fields[1], fields[2]);
}

void AppendIsoDate(std::string& out, DateSerial date, bool dashes) {
  const YMD ymd = DecodeDate(date);
  const auto digit = [](int value) { return static_cast<char>('0' + value % 10); };
  const char text[10] = {digit(ymd.year / 1000),
                         digit(ymd.year / 100),
                         digit(ymd.year / 10),
                         digit(ymd.year),
                         '-',
                         digit(ymd.month / 10),
                         digit(ymd.month),
                         '-',
                         digit(ymd.day / 10),
                         digit(ymd.day)};
  if (dashes) {
    out.append(text, sizeof text);
  } else {
    // Without dashes, the parts at offsets 0, 5 and 8 are copied, skipping the dash positions.
    out.append(text, 4).append(text + 5, 2).append(text + 8, 2);
  }
}

}  // namespace hol
