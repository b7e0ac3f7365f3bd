// Readable failure messages for rule records: GoogleTest finds PrintTo beside the record.
#pragma once

#include <ostream>
#include <string>

#include "rules/holiday_data.h"

namespace hol {

// Prints every field of a record in hex, and its texts with the bytes outside printable ASCII
// escaped (code page 932 would show as noise).
inline void PrintTo(const THolidayData& r, std::ostream* os) {
  const auto text = [os](const std::string& s) {
    *os << '"';
    for (unsigned char c : s) {
      if (c >= 0x21 && c < 0x7F && c != '\\' && c != '"') {
        *os << static_cast<char>(c);
      } else {
        static const char kHex[] = "0123456789ABCDEF";
        *os << "\\x" << kHex[c >> 4] << kHex[c & 15];
      }
    }
    *os << '"';
  };
  *os << std::hex << "{Attr " << r.Attr << ", MonthSpec " << r.MonthSpec << ", DaySpec " << r.DaySpec << ", Weekdays "
      << unsigned{r.Weekdays} << std::dec << ", StartYM " << r.StartYM << ", EndYM " << r.EndYM << std::hex
      << ", YearSpec " << r.YearSpec << std::dec << ", Name ";
  text(r.Name);
  *os << ", Comment ";
  text(r.Comment);
  *os << "}";
}

}  // namespace hol
