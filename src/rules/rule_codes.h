// Named codes of a rule's fields and the bit layouts of its masks. Every user of a field value
// (evaluation, texts, imports, the day table, the checker, the windows) names it from here.
#pragma once

#include <cstdint>

namespace hol {

// Kinds (rfKind), in the order of KindNames.
enum TRuleKind : uint32_t {
  rkHoliday = 0,      // 祝日: a national holiday
  rkDayOff = 1,       // 休日
  rkPeriodic = 2,     // 定期
  rkFunction = 3,     // 行事
  rkMemorial = 4,     // 記念日
  rkGeneral = 5,      // 一般
  rkAnniversary = 6,  // 年数付: the name shows the count of years
  rkSpecial = 7,      // 特殊
};
inline constexpr int kKindCount = 8;

// Substitution types (rfSubstType), in the order of SubstMarks.
enum TSubstType : uint32_t {
  stNone = 0,     // －  stays where it falls
  stLater = 1,    // >>  moves to a later day
  stEarlier = 2,  // <<  moves to an earlier day
  stCancel = 3,   // !!  is cancelled
};

// Display sizes (rfSize), in the order of SizeNames and FontSizes.
enum TDisplaySize : uint32_t {
  dsLarge = 0,     // 大, 12 points
  dsMedium = 1,    // 中, 10 points
  dsSmall = 2,     // 小, 8 points
  dsSmallest = 3,  // 最小, 6 points
};

// Colour codes (rfColor): 0 is the kind's own text colour, 1..15 the basic colours (bit 0 red,
// bit 1 green, bit 2 blue, bit 3 darker), 16 and above hues (see EventTextColor).
inline constexpr uint32_t kColorOfKind = 0;
inline constexpr uint32_t kColorRed = 1;

// Cell background modes (rfBackMode).
enum TBackMode : uint32_t {
  bmNone = 0,           // 指定無し: never colours the cell
  bmAlways = 1,         // イベント色
  bmExceptSunday = 2,   // 日曜除外
  bmExceptWeekend = 3,  // 土日除外
};

// Year patterns (rfYearType).
enum TYearType : uint32_t {
  ytEveryYear = 0,  // 毎年
  ytEvenYears = 1,  // 偶数年
  ytOddYears = 2,   // 奇数年
  ytInterval = 3,   // 間隔: every N years from the start year
};

// Month modes (rfMonthMode as read).
enum TMonthMode : uint32_t {
  mmEveryMonth = 0,    // 毎月
  mmListedMonths = 1,  // 指定月
  mmWeekOfYear = 2,    // 通算指定週
  mmOddWeeks = 3,      // 通算奇数週
  mmEvenWeeks = 4,     // 通算偶数週
};

// Day modes (rfDayMode, with flDayMode set).
enum TDayMode : uint32_t {
  dmMonthEnd = 0,           // 月末
  dmNthWeek = 1,            // N 週目
  dmPeriod = 2,             // 期間
  dmUnusedAfterPeriod = 3,  // never matches
  dmSolarTerm = 4,          // 24節気
  dmBranch = 5,             // 支日
  dmDoyo = 6,               // 土用
  dmUnusedAfterDoyo = 7,    // never matches
};

// Sub-types (rfSubType) of the month-end day mode; any other value means every day.
enum TMonthEndType : uint32_t {
  meLastDay = 0,      // the last day of the month
  meLastWeekday = 7,  // the last listed weekday of the month
};

// Sub-types (rfSubType) of the period day mode; other values mean every day.
enum TPeriodType : uint32_t {
  ptEveryDay = 0,    // 日まで毎日
  ptEveryNDays = 1,  // 日おきに
  ptDigit = 2,       // の付く日: day numbers ending in digit N
  ptBranch = 3,      // days of branch N
  ptWeekdays = 7,    // listed weekdays
};

// Sub-types (rfSubType) of the solar-term day mode.
enum TTermType : uint32_t {
  ttOnDay = 0,   // の日
  ttBefore = 1,  // の前: rfShiftDays before
  ttAfter = 2,   // の後: rfShiftDays after
};

// Which branch days of a month (rfSubType of the branch mode, rfOccurrence of doyo by branch).
enum TOccurrence : uint32_t {
  ocEvery = 0,  // 毎回
  ocFirst = 1,  // 最初
  ocLast = 2,   // 最後
};

// Sub-types (rfSubType) of the doyo day mode.
enum TDoyoType : uint32_t {
  dyEveryDay = 0,    // 毎日
  dyEveryNDays = 1,  // 日付間隔
  dyFirstDay = 2,    // 初日
  dyLastDay = 3,     // 最終日
  dyBranch = 4,      // 支日で指定
  dyWeekdays = 7,    // 曜日指定
};

// Weekdays as numbered in the core: 1 = Sunday ... 7 = Saturday.
enum TWeekday : int {
  wdSunday = 1,
  wdMonday = 2,
  wdTuesday = 3,
  wdWednesday = 4,
  wdThursday = 5,
  wdFriday = 6,
  wdSaturday = 7,
};

// Masks: the first item is the highest bit.
inline constexpr uint32_t kAllMonths = 0xFFFu;            // month mask with all twelve months
inline constexpr uint32_t kAllDays = 0x7FFFFFFFu;         // day mask with all 31 days
inline constexpr uint32_t kAllWeekdays = 0x7Fu;           // weekday mask with all seven days
inline constexpr uint32_t kAllWeeksOfMonth = 0x1Fu;       // week-of-month mask with weeks 1..5
inline constexpr uint32_t kBlockNationalHoliday = 0x80u;  // rfBlockDays: a national holiday

// Month m (1 = January .. 12) in a month mask (January = bit 11); 0 outside 1..12.
constexpr uint32_t MonthBit(int m) { return m >= 1 && m <= 12 ? 0x800u >> (m - 1) : 0u; }
// Day d (1..31) in a day mask (day 1 = bit 30); 0 outside 1..31.
constexpr uint32_t DayBit(int d) { return d >= 1 && d <= 31 ? 0x40000000u >> (d - 1) : 0u; }
// Weekday w (1 = Sunday .. 7) in a weekday or blocked-day mask (Sunday = bit 6); 0 outside 1..7.
constexpr uint32_t WeekdayBit(int w) { return w >= 1 && w <= 7 ? 0x40u >> (w - 1) : 0u; }
// Week n (1..5) of a month in the week-of-month mask (1st week = bit 4); 0 outside 1..5.
constexpr uint32_t WeekOfMonthBit(int n) { return n >= 1 && n <= 5 ? 0x10u >> (n - 1) : 0u; }

}  // namespace hol
