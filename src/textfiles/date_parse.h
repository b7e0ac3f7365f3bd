// Forgiving number and date parsing of import fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/date_serial.h"

namespace hol {

// The leading decimal number of a text ("-" allowed first, wraps on overflow); 0 when none.
int32_t ParseLeadingInt(std::string_view text);

// The date of a text "m/d" (this year, from hol::Today()) or "y/m/d", its numbers separated by "/"
// or ".", only when it names a real date as written: a month 1-12 and a day its month has, none
// repaired (a year below 1900 is read as 1900); nothing otherwise. Text after the date is passed
// over. The birthday layout of the imports takes dates this way.
std::optional<DateSerial> ParseExactDate(std::string_view text);

// A date as an import file writes it: a month and a day, and the year when it is written.
struct TWrittenDate {
  std::optional<int> Year;  // 1..9999
  int Month = 0;            // 1..12
  int Day = 0;              // a day the month has (29 February whenever no year is written)
};

// Which of two numbers written without a year before them is the month: "3/7" is 7 March
// month first, 3 July day first.
enum class TDateOrder { MonthFirst, DayFirst };

// The date a field of an import file writes, in the forms real files use: "M/D", "Y/M/D",
// "Y-M-D" (ISO), "Y.M.D", "M/D/Y" (a four-digit year last), "YYYYMMDD", "M月D日", "Y年M月D日"
// (code page 932) and "--MM-DD" (vCard, a birthday without a year); a time of day after a blank
// or "T" is passed over. Day first, "M/D" and "M/D/Y" are read "D/M" and "D/M/Y" (also with "-"
// and "."); the forms with the year first and those with 月 and 日 read the same either way.
// Nothing when the text holds no real date as written.
std::optional<TWrittenDate> ParseWrittenDate(std::string_view text,
                                             TDateOrder order = TDateOrder::MonthFirst);

// How a text reads as a date in either order of month and day.
enum class TDateOrderFit {
  NoDate,          // no date either way
  Same,            // the same date either way (the order plays no part, or month and day agree)
  Both,            // a date either way, two different ones (3/7)
  MonthFirstOnly,  // a date only month first (3/25)
  DayFirstOnly,    // a date only day first (25/3)
};
TDateOrderFit DateOrderFitOf(std::string_view text);

}  // namespace hol
