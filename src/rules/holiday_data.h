// The rule record: one holiday, event, anniversary or reminder, with its packed fields.
#pragma once

#include <cstdint>
#include <string>

namespace hol {

// One rule. The packed words are the definition file's format; use THolidayOp to read or write
// them by field index rather than touching bits.
struct THolidayData {
  uint32_t Attr = 0;       // kind, substitution, style, size, colour, blocked days
  uint16_t MonthSpec = 0;  // old-calendar flag, month mode, month mask or week number
  uint32_t DaySpec = 0;    // day mask, or a day mode with its parameters
  uint8_t Weekdays = 0;    // weekday mask: bit 6 = Sunday ... bit 0 = Saturday
  uint32_t StartYM = 0;    // first year-month (year * 100 + month); 0 = no lower limit
  uint32_t EndYM = 0;      // last year-month; 999900 = open end
  uint32_t YearSpec = 0;   // year pattern and exclusion
  std::string Name;        // code page 932
  std::string Comment;     // code page 932

  bool operator==(const THolidayData&) const = default;
};

// The open end of a rule's span.
inline constexpr uint32_t kOpenEndYM = 999900;

}  // namespace hol
