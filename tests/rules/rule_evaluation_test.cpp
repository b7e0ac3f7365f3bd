// Whether a rule falls on a day: spans, years, months, weeks, old-calendar days and day modes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "common/date_serial.h"
#include "rules/holiday_op.h"
#include "support/rule_builder.h"
#include "support/test_dates.h"

// Counts the allocations made while g_count_allocations is set (to show that Matches makes none).
namespace {
// Counting is switched on only around the loop in MatchesAllocatesNothing, so allocations made by
// gtest, the rule builders and the vectors before that loop stay out of the tally.
bool g_count_allocations = false;
// Set to zero right before counting starts and read right after it stops, so it holds only the
// allocations made by SetDate and Matches inside the loop.
long g_allocations = 0;
}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // malloc and free on both sides
#endif
// Replaces the global throwing operator new for the whole test binary; allocations are counted
// only while the flag is set, and memory comes from malloc so that the replaced deletes below can
// free it.
void* operator new(std::size_t size) {
  if (g_count_allocations) ++g_allocations;
  // A zero-byte request is raised to one byte because malloc(0) may return null, which would
  // otherwise be reported here as bad_alloc.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer), so that every plain delete frees memory
// that came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // Counted like the throwing form, so an allocation made through nothrow new cannot slip past the
  // tally while counting is on.
  if (g_count_allocations) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
// Each delete form frees with free, which pairs with the malloc in both forms of new; the size and
// nothrow arguments are ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace hol {
namespace {

using test::RuleOf;

using Fields = test::TFieldValues;

using testing::D;

// Works on a copy of the rule, so the op and any edits through it never touch the caller's record,
// and one shared rule can serve many cases in a row.
bool MatchesOn(const THolidayData& rule, DateSerial date) {
  THolidayData copy = rule;
  THolidayOp op(&copy);
  op.SetDate(date);
  return op.Matches();
}

// The days of [from, to] on which the rule falls.
std::vector<DateSerial> MatchingDays(const THolidayData& rule, DateSerial from, DateSerial to) {
  // A single op is reused for the whole range and only its date changes; because d only grows, the
  // days come back in ascending order, and from > to gives an empty vector.
  THolidayData copy = rule;
  THolidayOp op(&copy);
  std::vector<DateSerial> days;
  // Both ends are inclusive: MatchingDays(r, x, x) tests exactly one day.
  for (DateSerial d = from; d <= to; ++d) {
    op.SetDate(d);
    if (op.Matches()) days.push_back(d);
  }
  return days;
}

// One expected answer for one rule on one day; the label is streamed into the failure message so a
// failing case can be told apart from the others.
struct MatchCase {
  const char* label;
  THolidayData rule;
  DateSerial date;
  bool expected;
};

// Uses EXPECT rather than ASSERT so that one failing case does not hide the ones after it.
void CheckCases(const std::vector<MatchCase>& cases) {
  for (const MatchCase& c : cases) EXPECT_EQ(MatchesOn(c.rule, c.date), c.expected) << c.label;
}

TEST(RuleEvaluation, SpanAndYears) {
  // The cases read these values as year*100+month, with month 00 meaning the whole year: 202400 is
  // all of 2024 and 202403 is March 2024.
  const THolidayData end_2024 = RuleOf(rkGeneral, "").Set({{rfEnd, 202400}});
  const THolidayData end_march = RuleOf(rkGeneral, "").Set({{rfEnd, 202403}});
  const THolidayData start_2024 = RuleOf(rkGeneral, "").Set({{rfStart, 202400}});
  const THolidayData start_feb = RuleOf(rkGeneral, "").Set({{rfStart, 202402}});
  // An end of 0 is not read as "no end": the case below expects it never to match.
  const THolidayData end_zero = RuleOf(rkGeneral, "").Set({{rfEnd, 0}});
  // Year types by the case labels: 1 keeps even years and 2 keeps odd years.
  const THolidayData even = RuleOf(rkGeneral, "").Set({{rfYearType, 1}});
  const THolidayData odd = RuleOf(rkGeneral, "").Set({{rfYearType, 2}});
  // Year type 3 counts years by rfYearInterval; an interval of 0 is expected never to match rather
  // than to divide by zero or match every year.
  const THolidayData interval0 = RuleOf(rkGeneral, "").Set({{rfYearType, 3}, {rfYearInterval, 0}});
  // The interval counts from the start year: 2000, 2004 and 2008 match, while 2001 (one year on)
  // does not.
  const THolidayData every4 = RuleOf(rkGeneral, "").Set({{rfStart, 200004}, {rfYearType, 3}, {rfYearInterval, 4}});
  // The excluded years are counted from the start year 2010. The start year itself and 2011 are
  // kept, while 2013 (2010+3) and 2016 (2010+6) drop out.
  const THolidayData except3 = RuleOf(rkGeneral, "").Set({{rfStart, 201001}, {rfYearExcept, 3}});
  THolidayData wide_interval = RuleOf(rkGeneral, "").Set({{rfStart, 200000}, {rfYearType, 3}});
  // Without this bit the interval field would stay 0, which never matches (see interval0). With
  // 4096 the start year 2000 matches and 2096, only 96 years on, does not.
  wide_interval.YearSpec |= 0x1000;  // interval 4096 from a file: bits 12-15 count when read

  // Span cases come in pairs: the last day a bound accepts and the first day it rejects, so a
  // bound that is off by one day fails one case of the pair.
  CheckCases({
      {"whole-year end covers December", end_2024, D(2024, 12, 31), true},
      {"whole-year end stops at the year", end_2024, D(2025, 1, 1), false},
      {"month end accepts its month", end_march, D(2024, 3, 31), true},
      {"month end rejects the next month", end_march, D(2024, 4, 1), false},
      {"whole-year start accepts January", start_2024, D(2024, 1, 1), true},
      {"whole-year start rejects the year before", start_2024, D(2023, 12, 31), false},
      {"month start rejects the month before", start_feb, D(2024, 1, 31), false},
      {"month start accepts its month", start_feb, D(2024, 2, 1), true},
      {"end 0 never matches", end_zero, D(2024, 1, 1), false},
      {"even years: 2024", even, D(2024, 6, 1), true},
      {"even years: 2023", even, D(2023, 6, 1), false},
      {"odd years: 2023", odd, D(2023, 6, 1), true},
      {"odd years: 2024", odd, D(2024, 6, 1), false},
      {"interval 0 never matches", interval0, D(2024, 6, 1), false},
      {"interval 4: the start year", every4, D(2000, 5, 1), true},
      {"interval 4: 2004", every4, D(2004, 1, 1), true},
      {"interval 4: 2008", every4, D(2008, 12, 31), true},
      {"interval 4: 2001", every4, D(2001, 6, 1), false},
      {"exclusion 3: the start year is kept", except3, D(2010, 6, 1), true},
      {"exclusion 3: 2011 kept", except3, D(2011, 6, 1), true},
      {"exclusion 3: 2013 excluded", except3, D(2013, 6, 1), false},
      {"exclusion 3: 2016 excluded", except3, D(2016, 6, 1), false},
      {"16-bit interval: start year", wide_interval, D(2000, 6, 1), true},
      {"16-bit interval: 2096 is not 4096 years on", wide_interval, D(2096, 6, 1), false},
  });
}

TEST(RuleEvaluation, MonthsWeeksAndDayMasks) {
  // Month mode 1 keeps only the months in rfMonthMask, and the day mask then picks days within
  // them: July 1 matches, July 2 and February 1 do not.
  const THolidayData jan_jul_1 =
      RuleOf(rkGeneral, "").Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(1) | MonthBit(7)}, {rfDayMask, DayBit(1)}});
  // With no day mask set, every day of a listed month matches, as the March 17 case shows.
  const THolidayData every_day_of_march = RuleOf(rkGeneral, "").Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(3)}});
  // No month mode is set here, so only the day mask counts; April has no 31st, so no April day
  // matches and the 30th is rejected.
  const THolidayData day_31 = RuleOf(rkGeneral, "").Set({{rfDayMask, DayBit(31)}});
  // In 2024, whose January 1 is a Monday, the cases show weeks running Monday to Sunday. The 7th
  // (a Sunday) is week 1 and the 8th is week 2, the 29th of December is week 52, and the 30th to
  // the 31st is week 53.
  const THolidayData week1 = RuleOf(rkGeneral, "").Set({{rfMonthMode, 2}, {rfWeekNo, 1}});
  const THolidayData week2 = RuleOf(rkGeneral, "").Set({{rfMonthMode, 2}, {rfWeekNo, 2}});
  const THolidayData week53 = RuleOf(rkGeneral, "").Set({{rfMonthMode, 2}, {rfWeekNo, 53}});
  // Modes 3 and 4 keep odd and even week numbers. January 10 is in week 2, so it is even, and
  // December 31 is in week 53, so it is odd.
  const THolidayData odd_weeks = RuleOf(rkGeneral, "").Set({{rfMonthMode, 3}});
  const THolidayData even_weeks = RuleOf(rkGeneral, "").Set({{rfMonthMode, 4}});

  CheckCases({
      {"listed month and day", jan_jul_1, D(2024, 7, 1), true},
      {"listed month, other day", jan_jul_1, D(2024, 7, 2), false},
      {"unlisted month", jan_jul_1, D(2024, 2, 1), false},
      {"empty day mask: every day of the month", every_day_of_march, D(2024, 3, 17), true},
      {"empty day mask: other month", every_day_of_march, D(2024, 4, 17), false},
      {"day 31", day_31, D(2024, 1, 31), true},
      {"day 31 in a 30-day month", day_31, D(2024, 4, 30), false},
      {"2024-01-07 is week 1", week1, D(2024, 1, 7), true},
      {"2024-01-08 is not week 1", week1, D(2024, 1, 8), false},
      {"2024-01-08 is week 2", week2, D(2024, 1, 8), true},
      {"2024-12-31 is week 53", week53, D(2024, 12, 31), true},
      {"2024-12-29 is week 52", week53, D(2024, 12, 29), false},
      {"odd weeks: week 1", odd_weeks, D(2024, 1, 1), true},
      {"odd weeks: week 2", odd_weeks, D(2024, 1, 10), false},
      {"even weeks: week 2", even_weeks, D(2024, 1, 10), true},
      {"even weeks: week 53", even_weeks, D(2024, 12, 31), false},
  });
}

TEST(RuleEvaluation, MonthEndAndWeekOfMonth) {
  // Day mode 0 applies only with flDayMode set. By the cases, sub-type 0 is the month's last day
  // and 7 is the last of the given weekdays, which never matches with an empty weekday mask, while
  // other sub-types match every day.
  const auto month_end = [](uint32_t sub, uint32_t weekdays) {
    return RuleOf(rkGeneral, "").Set({{rfDayMode, 0}, {rfSubType, sub}, {rfWeekdays, weekdays}}).Flags({flDayMode});
  };
  // January only, day mode 1. rfNumber is a mask of weeks of the month, where the labels read 0x08
  // as the second week and 0x01 as the fifth. A mask of 0 takes every week, and an empty weekday
  // mask matches nothing.
  const auto nth_week = [](uint32_t weeks, uint32_t weekdays) {
    return RuleOf(rkGeneral, "")
        .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(1)}, {rfDayMode, 1}, {rfNumber, weeks}, {rfWeekdays, weekdays}})
        .Flags({flDayMode});
  };
  // 2024-01-01 is a Monday, so the Mondays of January 2024 fall on the 1st, 8th, 15th, 22nd and
  // 29th; the 29th is the fifth.
  CheckCases({
      {"last day of a leap February", month_end(0, 0), D(2024, 2, 29), true},
      {"Feb 28 of a leap year", month_end(0, 0), D(2024, 2, 28), false},
      {"last day of a common February", month_end(0, 0), D(2023, 2, 28), true},
      {"last Friday of May 2024", month_end(7, WeekdayBit(wdFriday)), D(2024, 5, 31), true},
      {"a Friday one week earlier", month_end(7, WeekdayBit(wdFriday)), D(2024, 5, 24), false},
      {"last Sunday of June 2024", month_end(7, WeekdayBit(wdSunday)), D(2024, 6, 30), true},
      {"last weekday without weekdays", month_end(7, 0), D(2024, 5, 31), false},
      {"other sub-types: every day", month_end(3, 0), D(2024, 5, 13), true},
      {"second Monday", nth_week(0x08, WeekdayBit(wdMonday)), D(2024, 1, 8), true},
      {"first Monday is not the second", nth_week(0x08, WeekdayBit(wdMonday)), D(2024, 1, 1), false},
      {"second week, but a Tuesday", nth_week(0x08, WeekdayBit(wdMonday)), D(2024, 1, 9), false},
      {"all weeks (0): fifth Monday", nth_week(0, WeekdayBit(wdMonday)), D(2024, 1, 29), true},
      {"fifth week only", nth_week(0x01, WeekdayBit(wdMonday)), D(2024, 1, 29), true},
      {"no weekdays never matches", nth_week(0, 0), D(2024, 1, 8), false},
  });
}

TEST(RuleEvaluation, Periods) {
  // Day mode 2 runs rfSpanDays days from rfFromDay in each month of the mask. By the cases,
  // sub-type 1 keeps every rfNumber-th day, 2 keeps days by a digit, 3 keeps a day branch, 7 keeps
  // weekdays, and other values keep every day.
  const auto period = [](uint32_t months, uint32_t from, uint32_t span, uint32_t sub = 0, uint32_t number = 0,
                         uint32_t weekdays = 0) {
    return RuleOf(rkGeneral, "")
        .Set({{rfMonthMode, 1},
              {rfMonthMask, months},
              {rfDayMode, 2},
              {rfFromDay, from},
              {rfSpanDays, span},
              {rfSubType, sub},
              {rfNumber, number},
              {rfWeekdays, weekdays}})
        .Flags({flDayMode});
  };
  // Anchored in the current month: the end of March, but not the spill into April.
  EXPECT_EQ(MatchingDays(period(0, 25, 10), D(2024, 3, 20), D(2024, 4, 10)).size(), 7u);
  // From the 25th for 10 days would give 03-25 to 04-03. With a month mask of 0 each day is tested
  // against its own month's period, so the April days before the 25th miss: 03-25 to 03-31 gives
  // the 7 days.
  EXPECT_EQ(MatchingDays(period(0, 25, 10), D(2024, 3, 20), D(2024, 4, 10)).front(), D(2024, 3, 25));
  // Anchored in January: runs on into February.
  const std::vector<DateSerial> january = MatchingDays(period(MonthBit(1), 25, 10), D(2024, 1, 1), D(2024, 3, 31));
  // With the anchor month given as January, the span runs past the month: 01-25 to 01-31 is 7 days
  // plus 02-01 to 02-03 is 3, for 10 in all.
  ASSERT_EQ(january.size(), 10u);
  EXPECT_EQ(january.front(), D(2024, 1, 25));
  EXPECT_EQ(january.back(), D(2024, 2, 3));

  THolidayData week_mode_period = period(0, 1, 10);
  // A temporary op is used only to edit the record in place through its pointer; the record
  // outlives it.
  THolidayOp(&week_mode_period).SetField(rfMonthMode, 2);  // month bits now hold no month
  // Keeps only bits 12-15 of MonthSpec, so none of the low twelve bits is set; the last case below
  // expects such a period never to match.
  week_mode_period.MonthSpec &= 0xF000;

  // From day 31 in April is held to the 30th and a length of 2 reaches May 1. From day 0 acts as
  // the 1st. Every 3 days from the 1st keeps the 1st, 4th, 7th and so on. In the branch case,
  // 2024-01-01 has branch 0 (see DayBranchRunsOnThroughTheCycle) and the 2nd does not.
  CheckCases({
      {"from day 31 in a 30-day month starts on the 30th", period(MonthBit(4), 31, 2), D(2024, 4, 30), true},
      {"... and not before", period(MonthBit(4), 31, 2), D(2024, 4, 29), false},
      {"... and runs into May", period(MonthBit(4), 31, 2), D(2024, 5, 1), true},
      {"length 0 never matches", period(MonthBit(4), 1, 0), D(2024, 4, 1), false},
      {"from day 0 starts on the 1st", period(MonthBit(4), 0, 3), D(2024, 4, 1), true},
      {"from day 0, length 3: the 3rd", period(MonthBit(4), 0, 3), D(2024, 4, 3), true},
      {"from day 0, length 3: the 4th", period(MonthBit(4), 0, 3), D(2024, 4, 4), false},
      {"every 3 days: first day", period(MonthBit(4), 1, 10, 1, 3), D(2024, 4, 1), true},
      {"every 3 days: 4th", period(MonthBit(4), 1, 10, 1, 3), D(2024, 4, 4), true},
      {"every 3 days: 5th", period(MonthBit(4), 1, 10, 1, 3), D(2024, 4, 5), false},
      {"every 0 days never matches", period(MonthBit(4), 1, 10, 1, 0), D(2024, 4, 1), false},
      {"digit 5: the 15th", period(MonthBit(4), 1, 30, 2, 5), D(2024, 4, 15), true},
      {"digit 5: the 16th", period(MonthBit(4), 1, 30, 2, 5), D(2024, 4, 16), false},
      {"branch 子: 2024-01-01", period(MonthBit(1), 1, 31, 3, 0), D(2024, 1, 1), true},
      {"branch 子: 2024-01-02", period(MonthBit(1), 1, 31, 3, 0), D(2024, 1, 2), false},
      {"Saturdays of the period", period(MonthBit(8), 1, 31, 7, 0, WeekdayBit(wdSaturday)), D(2024, 8, 10), true},
      {"a Sunday of the period", period(MonthBit(8), 1, 31, 7, 0, WeekdayBit(wdSaturday)), D(2024, 8, 11), false},
      {"unused sub-type 5: every day", period(MonthBit(8), 1, 31, 5), D(2024, 8, 11), true},
      {"month bits with no month", week_mode_period, D(2024, 1, 1), false},
  });
}

TEST(RuleEvaluation, SolarTermsAndBranchDays) {
  // Only March is listed, and day mode 4 works from solar terms. rfNumber picks the term (index 0
  // is 2024-03-20 by the labels) and sub-types 0, 1 and 2 mean on, before and after, by
  // rfShiftDays. Sub-type 3 and an index of 24 or more match nothing.
  const auto term = [](uint32_t sub, uint32_t index, uint32_t shift) {
    return RuleOf(rkGeneral, "")
        .Set({{rfMonthMode, 1},
              {rfMonthMask, MonthBit(3)},
              {rfDayMode, 4},
              {rfSubType, sub},
              {rfNumber, index},
              {rfShiftDays, shift}})
        .Flags({flDayMode});
  };
  const auto branch = [](uint32_t sub, uint32_t index) {
    // Day mode 5 works from the twelve day branches, with rfBranch picking one (12 lies outside
    // the cycle). Sub-type 0 keeps every such day, 1 the first in the month and 2 the last; 07-12
    // and 07-24 are twelve days apart, so both are 丑 days.
    return RuleOf(rkGeneral, "").Set({{rfDayMode, 5}, {rfSubType, sub}, {rfBranch, index}}).Flags({flDayMode});
  };
  // Old-calendar months of 2024: month 3 runs from 04-09 to 05-07, month 4 from 05-08.
  const auto old_branch = [](uint32_t sub) {
    // With flOldCalendar, "first" and "last" count within the old-calendar month. 04-19 and 05-01
    // are both in old month 3, so 05-01 is its second and last 丑, and the next one, 05-13, opens
    // old month 4.
    return RuleOf(rkGeneral, "")
        .Set({{rfDayMode, 5}, {rfSubType, sub}, {rfBranch, 1}})
        .Flags({flDayMode, flOldCalendar});
  };
  CheckCases({
      {"春分 2024 begins on 03-20", term(0, 0, 0), D(2024, 3, 20), true},
      {"not on 03-19", term(0, 0, 0), D(2024, 3, 19), false},
      {"2 days before", term(1, 0, 2), D(2024, 3, 18), true},
      {"2 days before: not the day itself", term(1, 0, 2), D(2024, 3, 20), false},
      {"3 days after", term(2, 0, 3), D(2024, 3, 23), true},
      {"unused sub-type never matches", term(3, 0, 0), D(2024, 3, 20), false},
      {"term index beyond the table", term(0, 24, 0), D(2024, 3, 20), false},
      {"丑 day", branch(0, 1), D(2024, 7, 24), true},
      {"the day after is 寅", branch(0, 1), D(2024, 7, 25), false},
      {"first 丑 of July", branch(1, 1), D(2024, 7, 12), true},
      {"second 丑 is not the first", branch(1, 1), D(2024, 7, 24), false},
      {"last 丑 of July", branch(2, 1), D(2024, 7, 24), true},
      {"first 丑 is not the last", branch(2, 1), D(2024, 7, 12), false},
      {"unused branch sub-type", branch(3, 1), D(2024, 7, 24), false},
      {"branch index beyond the cycle", branch(0, 12), D(2024, 7, 24), false},
      {"first 丑 of May", branch(1, 1), D(2024, 5, 1), true},
      {"05-01 is the second 丑 of old month 3", old_branch(1), D(2024, 5, 1), false},
      {"05-13 is the first 丑 of old month 4", old_branch(1), D(2024, 5, 13), true},
      {"05-01 is not the last 丑 of May", branch(2, 1), D(2024, 5, 1), false},
      {"05-01 is the last 丑 of old month 3", old_branch(2), D(2024, 5, 1), true},
  });
}

TEST(RuleEvaluation, DayBranchRunsOnThroughTheCycle) {
  // 2024-01-01 and 2024-07-24 anchor the cycle at two known days, 205 days apart; 205 mod 12 is 1,
  // which agrees with branches 0 and 1.
  EXPECT_EQ(THolidayOp::DayBranch(D(2024, 1, 1)), 0);
  EXPECT_EQ(THolidayOp::DayBranch(D(2024, 7, 24)), 1);
  EXPECT_EQ(THolidayOp::DayBranch(D(1900, 1, 1)), 10);  // a 戌 day
  // Runs across serial 0 into negative serials, so a branch must stay in 0..11 and step by exactly
  // one per day even below zero, wrapping from 11 to 0.
  for (DateSerial d = -40; d < 40; ++d) {
    const int b = THolidayOp::DayBranch(d);
    ASSERT_GE(b, 0);
    ASSERT_LT(b, 12);
    ASSERT_EQ(THolidayOp::DayBranch(d + 1), (b + 1) % 12) << d;
  }
}

// Doyo of summer 2024 runs from 07-19 to 08-06; of spring 2024 from 04-16 to 05-04.
TEST(RuleEvaluation, DoyoDays) {
  // Day mode 6 works from the doyo periods. By the checks, sub-type 0 is every day, 1 every
  // rfNumber-th day, 2 the first day, 3 the last day, 4 a branch day by occurrence (0 for all) and
  // 7 the given weekdays.
  const auto doyo = [](uint32_t sub, uint32_t number = 0, uint32_t occurrence = 0, uint32_t weekdays = 0) {
    Fields fields = {{rfDayMode, 6}, {rfSubType, sub}, {rfNumber, number}, {rfWeekdays, weekdays}};
    // Only sub-type 4 reads a branch and an occurrence, so the other sub-types are built without
    // those fields.
    if (sub == 4) {
      fields.push_back({rfBranch, 1});
      fields.push_back({rfOccurrence, occurrence});
    }
    return RuleOf(rkGeneral, "").Set(fields).Flags({flDayMode});
  };
  const DateSerial from = D(2024, 7, 1), to = D(2024, 8, 31);
  const std::vector<DateSerial> every = MatchingDays(doyo(0), from, to);
  // 07-19 to 08-06 is 13 July days plus 6 August days, which makes 19.
  ASSERT_EQ(every.size(), 19u);
  EXPECT_EQ(every.front(), D(2024, 7, 19));
  EXPECT_EQ(every.back(), D(2024, 8, 6));
  EXPECT_EQ(MatchingDays(doyo(2), from, to), std::vector<DateSerial>{D(2024, 7, 19)});
  EXPECT_EQ(MatchingDays(doyo(3), from, to), std::vector<DateSerial>{D(2024, 8, 6)});
  // The 丑 days within summer doyo 2024 are 07-24 and 08-05, twelve days apart; occurrence 1 and 2
  // pick one each, and occurrence 0 keeps both.
  EXPECT_EQ(MatchingDays(doyo(4, 0, 1), from, to), std::vector<DateSerial>{D(2024, 7, 24)});
  EXPECT_EQ(MatchingDays(doyo(4, 0, 2), from, to), std::vector<DateSerial>{D(2024, 8, 5)});
  EXPECT_EQ(MatchingDays(doyo(4, 0, 0), from, to), (std::vector<DateSerial>{D(2024, 7, 24), D(2024, 8, 5)}));
  EXPECT_EQ(MatchingDays(doyo(7, 0, 0, WeekdayBit(wdSunday)), from, to).size(), 3u);  // 07-21, 07-28, 08-04

  // Every N days counts from the first day of the period the date lies in.
  EXPECT_EQ(MatchingDays(doyo(1, 5), from, to),
            (std::vector<DateSerial>{D(2024, 7, 19), D(2024, 7, 24), D(2024, 7, 29), D(2024, 8, 3)}));
  // The count restarts in spring doyo: 04-16, 04-21, 04-26 and 05-01. The next one, 05-06, would
  // fall past the period's end on 05-04.
  EXPECT_EQ(MatchingDays(doyo(1, 5), D(2024, 4, 1), D(2024, 5, 31)),
            (std::vector<DateSerial>{D(2024, 4, 16), D(2024, 4, 21), D(2024, 4, 26), D(2024, 5, 1)}));
  // Every 1 day keeps the whole period, while every 0 days keeps none instead of dividing by zero.
  EXPECT_EQ(MatchingDays(doyo(1, 1), from, to).size(), 19u);
  EXPECT_TRUE(MatchingDays(doyo(1, 0), from, to).empty());
}

TEST(RuleEvaluation, OldCalendarMonthsAndDays) {
  // 旧暦 8/15 fell on 2024-09-17; 旧暦 1/1 on 2024-02-10.
  const THolidayData moon = RuleOf(rkGeneral, "")
                                .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(8)}, {rfDayMask, DayBit(15)}})
                                .Flags({flOldCalendar});
  // Scanning the whole year finds exactly one day, so the old-calendar month and day are matched
  // as a pair and not each on their own.
  EXPECT_EQ(MatchingDays(moon, D(2024, 1, 1), D(2024, 12, 31)), std::vector<DateSerial>{D(2024, 9, 17)});
  const THolidayData new_year = RuleOf(rkGeneral, "")
                                    .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(1)}, {rfDayMask, DayBit(1)}})
                                    .Flags({flOldCalendar});
  EXPECT_EQ(MatchingDays(new_year, D(2024, 1, 1), D(2024, 12, 31)), std::vector<DateSerial>{D(2024, 2, 10)});
  // A whole old-calendar month: 29 or 30 days starting on its first day.
  const THolidayData month8 =
      RuleOf(rkGeneral, "").Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(8)}}).Flags({flOldCalendar});
  const std::vector<DateSerial> days = MatchingDays(month8, D(2024, 1, 1), D(2024, 12, 31));
  ASSERT_GE(days.size(), 29u);
  // 8/15 is 09-17, so the first day of old month 8 is 14 days earlier, which is 09-03.
  EXPECT_EQ(days.front(), D(2024, 9, 17) - 14);
  // The matching days must form one unbroken run: the count equals the span from first to last.
  EXPECT_EQ(days.back() - days.front() + 1, static_cast<DateSerial>(days.size()));
}

TEST(RuleEvaluation, UnusedDayModesAndMissingRecordNeverMatch) {
  // Day modes 3 and 7 are expected to match no day of 2024.
  for (uint32_t mode : {3u, 7u}) {
    const THolidayData rule = RuleOf(rkGeneral, "").Set({{rfDayMode, mode}}).Flags({flDayMode});
    EXPECT_TRUE(MatchingDays(rule, D(2024, 1, 1), D(2024, 12, 31)).empty()) << mode;
  }
  // An op built without a record is expected to answer false.
  THolidayOp op;
  op.SetDate(D(2024, 1, 1));
  EXPECT_FALSE(op.Matches());
}

TEST(RuleEvaluation, MatchesLeavesDayAndRecordAlone) {
  // An old-calendar branch rule is used, and Matches must leave the date, the Rec pointer and the
  // record's contents exactly as they were.
  THolidayData rule =
      RuleOf(rkGeneral, "").Set({{rfDayMode, 5}, {rfSubType, 1}, {rfBranch, 1}}).Flags({flDayMode, flOldCalendar});
  const THolidayData before = rule;
  THolidayOp op(&rule);
  op.SetDate(D(2024, 7, 24));
  op.Matches();
  EXPECT_EQ(op.CurrentDate(), D(2024, 7, 24));
  EXPECT_EQ(op.Rec, &rule);
  EXPECT_EQ(rule, before);
}

TEST(RuleEvaluation, EditedRecordIsSeenOnTheSameDay) {
  // 旧暦 8/15 is 2024-09-17; the Gregorian 15th of August is 2024-08-15.
  THolidayData rule = RuleOf(rkGeneral, "")
                          .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(8)}, {rfDayMask, DayBit(15)}})
                          .Flags({flOldCalendar});
  // Edits made through the op must show in the very next Matches on the same date, so no earlier
  // answer may be kept past an edit.
  THolidayOp op(&rule);
  op.SetDate(D(2024, 9, 17));
  EXPECT_TRUE(op.Matches());
  op.SetFlag(flOldCalendar, false);
  EXPECT_FALSE(op.Matches()) << "Gregorian 9/17";
  op.SetFlag(flOldCalendar, true);
  EXPECT_TRUE(op.Matches()) << "old calendar again";
  // With day 16, old 8/16 is 09-18, so the 17th now fails, the 18th matches and going back to the
  // 17th still fails.
  op.SetField(rfDayMask, DayBit(16));
  EXPECT_FALSE(op.Matches()) << "day mask changed";
  op.SetDate(D(2024, 9, 18));
  EXPECT_TRUE(op.Matches()) << "next day";
  op.SetDate(D(2024, 9, 17));
  EXPECT_FALSE(op.Matches()) << "back to 9/17";

  // Re-pointed at another record on the same day, and the record edited into a doyo rule.
  THolidayData other = RuleOf(rkGeneral, "").Set({{rfDayMode, 6}, {rfSubType, 2}}).Flags({flDayMode});
  // Rec is swapped by plain assignment before the next SetDate. 07-19 is the first day of summer
  // doyo, and after sub-type 3 is set only the last day, 08-06, matches.
  op.Rec = &other;
  op.SetDate(D(2024, 7, 19));
  EXPECT_TRUE(op.Matches()) << "first doyo day";
  op.SetField(rfSubType, 3);
  EXPECT_FALSE(op.Matches()) << "now the last doyo day";
  op.SetDate(D(2024, 8, 6));
  EXPECT_TRUE(op.Matches());
}

TEST(RuleEvaluation, MatchesAllocatesNothing) {
  // Ten rules that reach each day mode and the old calendar, so every matching path runs while
  // allocations are counted.
  std::vector<THolidayData> rules = {
      RuleOf(rkGeneral, "")
          .Set({{rfMonthMode, 1}, {rfMonthMask, MonthBit(8)}, {rfDayMask, DayBit(15)}})
          .Flags({flOldCalendar}),
      RuleOf(rkGeneral, "").Set({{rfStart, 200004}, {rfYearType, 3}, {rfYearInterval, 4}, {rfYearExcept, 3}}),
      RuleOf(rkGeneral, "").Set({{rfMonthMode, 2}, {rfWeekNo, 30}}),
      RuleOf(rkGeneral, "")
          .Set({{rfDayMode, 0}, {rfSubType, 7}, {rfWeekdays, WeekdayBit(wdFriday)}})
          .Flags({flDayMode}),
      RuleOf(rkGeneral, "")
          .Set({{rfDayMode, 1}, {rfNumber, 0x08}, {rfWeekdays, WeekdayBit(wdMonday)}})
          .Flags({flDayMode}),
      RuleOf(rkGeneral, "")
          .Set({{rfDayMode, 2}, {rfFromDay, 0}, {rfSpanDays, 40}, {rfSubType, 1}, {rfNumber, 3}})
          .Flags({flDayMode}),
      RuleOf(rkGeneral, "").Set({{rfDayMode, 4}, {rfSubType, 1}, {rfNumber, 3}, {rfShiftDays, 2}}).Flags({flDayMode}),
      RuleOf(rkGeneral, "").Set({{rfDayMode, 5}, {rfSubType, 2}, {rfBranch, 1}}).Flags({flDayMode, flOldCalendar}),
      RuleOf(rkGeneral, "").Set({{rfDayMode, 6}, {rfSubType, 1}, {rfNumber, 4}}).Flags({flDayMode}),
      RuleOf(rkGeneral, "").Set({{rfDayMode, 6}, {rfSubType, 4}, {rfBranch, 1}, {rfOccurrence, 2}}).Flags({flDayMode}),
  };
  // One op is shared, and only Rec changes between rules for the same date, as it does when a
  // calendar checks many rules for one day.
  THolidayOp op;
  int matched = 0;
  g_allocations = 0;
  g_count_allocations = true;
  // June 1 to September 30 is 30+31+31+30 = 122 days; with ten rules that makes 1220 calls to
  // Matches, all counted.
  for (DateSerial d = D(2024, 6, 1); d <= D(2024, 9, 30); ++d) {
    op.SetDate(d);
    for (THolidayData& rule : rules) {
      op.Rec = &rule;
      matched += op.Matches() ? 1 : 0;
    }
  }
  g_count_allocations = false;
  EXPECT_EQ(g_allocations, 0);
  // Ensures the loop really evaluated rules that match, so a zero count of allocations is not just
  // the result of every call failing early.
  EXPECT_GT(matched, 0);
}

TEST(RuleEvaluation, FirstDate) {
  struct Case {
    const char* label;
    THolidayData rule;
    DateSerial expected;
  };
  // Cases without a start year fall back on this date's year, 2024, and the unused-day-mode case
  // keeps its day number, 13.
  const DateSerial today = D(2024, 5, 13);
  // In the first case only the start year counts, as the expected June 1948 comes before July
  // 194807. An empty mask gives the first day and day 31 is held to the month's end. A start of
  // 4000000000 is held to 9999-01-01.
  const std::vector<Case> cases = {
      {"listed month and day",
       RuleOf(rkGeneral, "")
           .Set({{rfStart, 194807},
                 {rfMonthMode, 1},
                 {rfMonthMask, MonthBit(6) | MonthBit(9)},
                 {rfDayMask, DayBit(15)}}),
       D(1948, 6, 15)},
      {"no start year: the current year", RuleOf(rkGeneral, "").Set({{rfDayMask, DayBit(3) | DayBit(9)}}),
       D(2024, 1, 3)},
      {"empty day mask: the 1st", RuleOf(rkGeneral, "").Set({{rfStart, 200000}}), D(2000, 1, 1)},
      {"month end of February",
       RuleOf(rkGeneral, "")
           .Set({{rfStart, 202400}, {rfMonthMode, 1}, {rfMonthMask, MonthBit(2)}, {rfDayMode, 0}})
           .Flags({flDayMode}),
       D(2024, 2, 29)},
      {"period from the 20th",
       RuleOf(rkGeneral, "")
           .Set({{rfStart, 202400}, {rfMonthMode, 1}, {rfMonthMask, MonthBit(4)}, {rfDayMode, 2}, {rfFromDay, 20}})
           .Flags({flDayMode}),
       D(2024, 4, 20)},
      {"period from day 0: the 1st",
       RuleOf(rkGeneral, "")
           .Set({{rfStart, 202400}, {rfMonthMode, 1}, {rfMonthMask, MonthBit(4)}, {rfDayMode, 2}, {rfFromDay, 0}})
           .Flags({flDayMode}),
       D(2024, 4, 1)},
      {"period from the 31st of April: the 30th",
       RuleOf(rkGeneral, "")
           .Set({{rfStart, 202400}, {rfMonthMode, 1}, {rfMonthMask, MonthBit(4)}, {rfDayMode, 2}, {rfFromDay, 31}})
           .Flags({flDayMode}),
       D(2024, 4, 30)},
      {"day 31 of February: its last day",
       RuleOf(rkGeneral, "")
           .Set({{rfStart, 202300}, {rfMonthMode, 1}, {rfMonthMask, MonthBit(2)}, {rfDayMask, DayBit(31)}}),
       D(2023, 2, 28)},
      {"solar term: the 1st",
       RuleOf(rkGeneral, "")
           .Set({{rfStart, 202400}, {rfMonthMode, 1}, {rfMonthMask, MonthBit(3)}, {rfDayMode, 4}})
           .Flags({flDayMode}),
       D(2024, 3, 1)},
      {"unused day mode: the current day",
       RuleOf(rkGeneral, "").Set({{rfStart, 202400}, {rfDayMode, 3}}).Flags({flDayMode}), D(2024, 1, 13)},
      {"week modes start in January", RuleOf(rkGeneral, "").Set({{rfStart, 202400}, {rfMonthMode, 2}, {rfWeekNo, 20}}),
       D(2024, 1, 1)},
      {"start year beyond 9999", RuleOf(rkGeneral, "").Set({{rfStart, 4000000000u}}), D(9999, 1, 1)},
  };
  for (const Case& c : cases) {
    // A copy is needed because the case list is const and the op takes a non-const record pointer.
    THolidayData copy = c.rule;
    THolidayOp op(&copy);
    op.SetDate(today);
    EXPECT_EQ(op.FirstDate(), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace hol
