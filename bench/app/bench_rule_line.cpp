// Timings of the rule dialog's live line: the search for a rule's next three days over ten years,
// for rules that never fall in that time and so walk all of it (the worst case on every change of
// a control).
#include <benchmark/benchmark.h>

#include "app/rule_dialog/rule_preview.h"
#include "common/clock.h"
#include "common/date_serial.h"
#include "rules/holiday_op.h"
#include "rules/rule_codes.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

// A rule of every month and day with no end, then the case's own fields.
test::TRuleBuilder LineRule() {
  test::TRuleBuilder rule;
  rule.Until(kOpenEndYM).Set(rfMonthMode, mmEveryMonth).Set(rfMonthMask, kAllMonths);
  return rule;
}

void RunLine(benchmark::State& state, THolidayData rule) {
  THolidayOp op(&rule);
  const DateSerial today = EncodeDate(2026, 6, 1);
  const DateSerial last = YearsLater(today, kPreviewYears);
  for (auto _ : state) benchmark::DoNotOptimize(NextDates(op, today, last, 3));
}

// Day 31 of every old-calendar month: old months have at most 30 days, so it never comes.
void BM_RuleLine_OldCalendarNever(benchmark::State& state) {
  RunLine(state, LineRule().Flag(flOldCalendar).Days(DayBit(31)));
}
BENCHMARK(BM_RuleLine_OldCalendarNever)->Unit(benchmark::kMillisecond);

// A solar term index no term has: every day asks for the term.
void BM_RuleLine_SolarTermNever(benchmark::State& state) {
  RunLine(state, LineRule()
                     .DayMode(dmSolarTerm)
                     .Set({{rfSubType, ttAfter}, {rfShiftDays, 15}, {rfNumber, 30}}));
}
BENCHMARK(BM_RuleLine_SolarTermNever)->Unit(benchmark::kMillisecond);

// Doyo by weekday with no weekday: every day asks whether it lies in doyo.
void BM_RuleLine_DoyoNever(benchmark::State& state) {
  RunLine(state, LineRule().DayMode(dmDoyo).Set(rfSubType, dyWeekdays));
}
BENCHMARK(BM_RuleLine_DoyoNever)->Unit(benchmark::kMillisecond);

// A plain yearly day: the common case, found within three years.
void BM_RuleLine_YearlyDay(benchmark::State& state) { RunLine(state, LineRule().OnDate(1, 1)); }
BENCHMARK(BM_RuleLine_YearlyDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hol
