// Timings of the rule dialog's live line: the search for a rule's next three days over ten years,
// for rules that never fall in that time and so walk all of it (the worst case on every change of
// a control).
#include <benchmark/benchmark.h>

#include <functional>

#include "app/rule_preview.h"
#include "common/clock.h"
#include "common/date_serial.h"
#include "rules/holiday_op.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

THolidayData LineRule(const std::function<void(THolidayOp&)>& fill) {
  THolidayData rule;
  THolidayOp op(&rule);
  op.SetField(rfEnd, kOpenEndYM);
  op.SetField(rfMonthMode, mmEveryMonth);
  op.SetField(rfMonthMask, kAllMonths);
  fill(op);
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
  RunLine(state, LineRule([](THolidayOp& op) {
            op.SetFlag(flOldCalendar, true);
            op.SetField(rfDayMask, DayBit(31));
          }));
}
BENCHMARK(BM_RuleLine_OldCalendarNever)->Unit(benchmark::kMillisecond);

// A solar term index no term has: every day asks for the term.
void BM_RuleLine_SolarTermNever(benchmark::State& state) {
  RunLine(state, LineRule([](THolidayOp& op) {
            op.SetFlag(flDayMode, true);
            op.SetField(rfDayMode, dmSolarTerm);
            op.SetField(rfSubType, ttAfter);
            op.SetField(rfShiftDays, 15);
            op.SetField(rfNumber, 30);
          }));
}
BENCHMARK(BM_RuleLine_SolarTermNever)->Unit(benchmark::kMillisecond);

// Doyo by weekday with no weekday: every day asks whether it lies in doyo.
void BM_RuleLine_DoyoNever(benchmark::State& state) {
  RunLine(state, LineRule([](THolidayOp& op) {
            op.SetFlag(flDayMode, true);
            op.SetField(rfDayMode, dmDoyo);
            op.SetField(rfSubType, dyWeekdays);
          }));
}
BENCHMARK(BM_RuleLine_DoyoNever)->Unit(benchmark::kMillisecond);

// A plain yearly day: the common case, found within three years.
void BM_RuleLine_YearlyDay(benchmark::State& state) {
  RunLine(state, LineRule([](THolidayOp& op) {
            op.SetField(rfMonthMode, mmListedMonths);
            op.SetField(rfMonthMask, MonthBit(1));
            op.SetField(rfDayMask, DayBit(1));
          }));
}
BENCHMARK(BM_RuleLine_YearlyDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hol
