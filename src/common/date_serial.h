// Date serials: whole days counted from 1899-12-30 (day 0), proleptic Gregorian calendar.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hol {

// A date as a whole number of days; 1899-12-30 is day 0, 2000-01-01 is day 36526.
using DateSerial = int32_t;

// A split Gregorian date.
struct YMD {
  int year = 0;
  int month = 0;
  int day = 0;
};

// A month of a year (month 1..12), ordered by time.
struct TYearMonth {
  int Year = 0;
  int Month = 0;
  auto operator<=>(const TYearMonth&) const = default;
};

// True for a Gregorian leap year.
bool IsLeapYear(int year);

// Number of days of a month (28..31); 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// True when year/month/day name a real date of years 1..9999.
bool IsValidDate(int year, int month, int day);

// Serial of a date; the parts are not checked (days past the month end run on into the next month).
DateSerial EncodeDate(int year, int month, int day);

// Serial of a date; nothing when the date does not exist.
std::optional<DateSerial> TryEncodeDate(int year, int month, int day);

// Splits a serial into year, month and day.
YMD DecodeDate(DateSerial date);

// Weekday of a serial: 1 = Sunday ... 7 = Saturday, the core's weekday numbers.
int DayOfWeek(DateSerial date);

// The date as YYYY-MM-DD.
std::string IsoDateText(DateSerial date);

// Reads a date written YYYY-MM-DD (years 1..9999); nothing when it is malformed or does not exist.
std::optional<DateSerial> ParseIsoDate(std::string_view text);

// Appends the date of a year 1..9999 as YYYY-MM-DD, or as YYYYMMDD without dashes.
void AppendIsoDate(std::string& out, DateSerial date, bool dashes = true);

// The number of weekdays.
inline constexpr int kWeekdayCount = 7;

// The Sunday-first index 0..6 of a weekday 1..7: the position in Sunday-first tables (weekday
// names, colours) and the weekday numbering of the controls.
constexpr int WeekdayIndex(int weekday) { return weekday - 1; }

// The weekday 1..7 of a Sunday-first index 0..6.
constexpr int WeekdayOfIndex(int index) { return index + 1; }

}  // namespace hol
