// Where each field and flag of a rule lives in the packed words of its record: the one table the
// accessor (THolidayOp), the evaluator and the collection read the words by.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "rules/holiday_data.h"
#include "rules/rule_codes.h"

namespace hol {

// Field indices of THolidayOp::GetField / SetField; their values are named in rule_codes.h.
enum TRuleField : int {
  rfKind = 0,
  rfSubstType = 1,
  rfSize = 2,
  rfBackMode = 3,
  rfColor = 4,
  rfBlockDays = 5,
  rfStart = 6,
  rfEnd = 7,
  rfYearType = 8,
  rfYearInterval = 9,
  rfYearExcept = 10,
  rfMonthMode = 11,
  rfMonthMask = 12,
  rfWeekNo = 13,
  rfWeekdays = 14,
  rfDayMode = 15,
  rfDayMask = 16,
  rfSubType = 17,
  rfFromDay = 18,
  rfSpanDays = 19,
  rfNumber = 20,
  rfBranch = 21,
  rfShiftDays = 22,
  rfOccurrence = 23,
};
inline constexpr int kFieldCount = 24;

// Flag indices of THolidayOp::GetFlag / SetFlag.
enum TRuleFlag : int {
  flBold = 0,
  flItalic = 1,
  flAnniversary = 2,  // read only: the kind is 年数付
  flHasWeekdays = 3,  // read only: the weekday mask is not empty
  flDayMode = 4,
  flOldCalendar = 5,
  flNationalHoliday = 6,  // read only: a 祝日 by month and day (month mode 0 or 1)
};

// The packed words of a rule record.
enum class TRuleWord : uint8_t { Attr, MonthSpec, DaySpec, Weekdays, StartYM, EndYM, YearSpec };

// Where a field lives: its word, its lowest bit, and the bits read and the bits written (both
// shifted down to bit 0).
struct TFieldBits {
  TRuleWord Word;
  int Shift;
  uint32_t ReadMask;
  uint32_t WriteMask;
};

// Indexed by TRuleField. rfMonthMode holds the stored code (the accessor reads modes 0 and 1 from
// the month mask); rfYearExcept, rfMonthMode and rfMonthMask have side effects when written.
inline constexpr std::array<TFieldBits, kFieldCount> kFieldBits = {{
    {TRuleWord::Attr, 28, 0x7, 0x7},                  // rfKind
    {TRuleWord::Attr, 26, 0x3, 0x3},                  // rfSubstType
    {TRuleWord::Attr, 20, 0x3, 0x3},                  // rfSize
    {TRuleWord::Attr, 22, 0x3, 0x3},                  // rfBackMode
    {TRuleWord::Attr, 8, 0xFFF, 0xFFF},               // rfColor
    {TRuleWord::Attr, 0, 0xFF, 0xFF},                 // rfBlockDays
    {TRuleWord::StartYM, 0, 0xFFFFFFFF, 0xFFFFFFFF},  // rfStart
    {TRuleWord::EndYM, 0, 0xFFFFFFFF, 0xFFFFFFFF},    // rfEnd
    {TRuleWord::YearSpec, 30, 0x3, 0x3},              // rfYearType
    {TRuleWord::YearSpec, 0, 0xFFFF, 0xFFF},          // rfYearInterval
    {TRuleWord::YearSpec, 16, 0xFFF, 0xFFF},          // rfYearExcept
    {TRuleWord::MonthSpec, 12, 0x3, 0x3},             // rfMonthMode (the stored code)
    {TRuleWord::MonthSpec, 0, 0xFFF, 0xFFF},          // rfMonthMask
    {TRuleWord::MonthSpec, 0, 0x7F, 0x7F},            // rfWeekNo
    {TRuleWord::Weekdays, 0, 0xFF, 0xFF},             // rfWeekdays
    {TRuleWord::DaySpec, 28, 0x7, 0x7},               // rfDayMode
    {TRuleWord::DaySpec, 0, 0x7FFFFFFF, 0x7FFFFFFF},  // rfDayMask
    {TRuleWord::DaySpec, 25, 0x7, 0x7},               // rfSubType
    {TRuleWord::DaySpec, 20, 0x1F, 0x1F},             // rfFromDay
    {TRuleWord::DaySpec, 11, 0x1FF, 0x1FF},           // rfSpanDays
    {TRuleWord::DaySpec, 0, 0x1F, 0x1F},              // rfNumber
    {TRuleWord::DaySpec, 0, 0xF, 0xF},                // rfBranch
    {TRuleWord::DaySpec, 8, 0xF, 0xF},                // rfShiftDays
    {TRuleWord::DaySpec, 4, 0x7, 0xF},                // rfOccurrence
}};

// The stored bits of a field in the value of its word.
constexpr uint32_t FieldBits(uint32_t word, TRuleField field) {
  const TFieldBits& f = kFieldBits[static_cast<size_t>(field)];
  return (word >> f.Shift) & f.ReadMask;
}

// Bits of the flags and markers in their words.
inline constexpr uint32_t kBoldBit = 1u << 25;                  // Attr: flBold
inline constexpr uint32_t kItalicBit = 1u << 24;                // Attr: flItalic
inline constexpr uint32_t kDayModeBit = 0x80000000u;            // DaySpec: flDayMode
inline constexpr uint32_t kOldCalendarBit = 0x8000u;            // MonthSpec: flOldCalendar
inline constexpr uint32_t kMonthCodeBits = 0x3000u;             // MonthSpec: the stored month mode
inline constexpr uint32_t kYearExceptMarkerBits = 0x30000000u;  // YearSpec: bits 28-29
inline constexpr uint32_t kYearExceptMarker = 0x10000000u;      // YearSpec: an exclusion is set

// The kind of a record, read straight from its word (for loops over many rules).
constexpr uint32_t KindOf(const THolidayData& rec) { return FieldBits(rec.Attr, rfKind); }

// The month mode of a record as read (TMonthMode): the stored code 0 is every month when the
// month mask is empty or full and listed months otherwise; codes 1..3 are modes 2..4.
constexpr uint32_t MonthModeOfSpec(uint32_t month_spec) {
  const uint32_t code = FieldBits(month_spec, rfMonthMode);
  if (code != 0) return code + 1;
  const uint32_t mask = FieldBits(month_spec, rfMonthMask);
  return (mask == 0 || mask == kAllMonths) ? mmEveryMonth : mmListedMonths;
}
constexpr uint32_t MonthModeOf(const THolidayData& rec) { return MonthModeOfSpec(rec.MonthSpec); }

}  // namespace hol
