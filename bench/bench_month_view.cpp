// Timings of the day answers: the 42 day cells of a month over the national holidays plus 1,000
// generated rules, for a month already shown and for months never shown; and every day of a year
// over large collections.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "almanac/almanac_cache.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "common/date_serial.h"
#include "generated_rules.h"
#include "rules/holidays.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

using bench::AddGeneratedRules;
using test::RuleOf;

void AddNationalHolidays(THolidays& days) {
  const auto fixed = [&](const char* name, int m, int d) {
    days.AddOrReplace(RuleOf(rkHoliday, name)
                          .Set({{rfSubstType, stLater},
                                {rfStart, 194807},
                                {rfMonthMode, mmListedMonths},
                                {rfMonthMask, MonthBit(m)},
                                {rfDayMask, DayBit(d)}}));
  };
  const auto monday = [&](const char* name, int m, uint32_t week) {
    days.AddOrReplace(RuleOf(rkHoliday, name)
                          .Set({{rfSubstType, stLater},
                                {rfStart, 200000},
                                {rfMonthMode, mmListedMonths},
                                {rfMonthMask, MonthBit(m)},
                                {rfDayMode, dmNthWeek},
                                {rfNumber, week},
                                {rfWeekdays, WeekdayBit(wdMonday)}})
                          .Flag(flDayMode));
  };
  const auto term = [&](const char* name, int m, uint32_t t) {
    days.AddOrReplace(RuleOf(rkHoliday, name)
                          .Set({{rfSubstType, stLater},
                                {rfStart, 194807},
                                {rfMonthMode, mmListedMonths},
                                {rfMonthMask, MonthBit(m)},
                                {rfDayMode, dmSolarTerm},
                                {rfNumber, t}})
                          .Flag(flDayMode));
  };
  fixed("元日", 1, 1);
  monday("成人の日", 1, 0x08);
  fixed("建国記念の日", 2, 11);
  fixed("天皇誕生日", 2, 23);
  term("春分の日", 3, 0);
  fixed("昭和の日", 4, 29);
  fixed("憲法記念日", 5, 3);
  fixed("みどりの日", 5, 4);
  fixed("こどもの日", 5, 5);
  monday("海の日", 7, 0x04);
  fixed("山の日", 8, 11);
  monday("敬老の日", 9, 0x04);
  term("秋分の日", 9, 12);
  monday("スポーツの日", 10, 0x08);
  fixed("文化の日", 11, 3);
  fixed("勤労感謝の日", 11, 23);
}

THolidays& Collection() {
  static THolidays* days = [] {
    auto* d = new THolidays;
    AddNationalHolidays(*d);
    AddGeneratedRules(*d);
    return d;
  }();
  return *days;
}

// The 42 day cells of a month view: six weeks from the Sunday on or before the 1st.
DateSerial FirstCell(int year, int month) {
  const DateSerial first = EncodeDate(year, month, 1);
  return first - WeekdayIndex(DayOfWeek(first));
}

int64_t ShowMonth(THolidays& days, DateSerial first_cell) {
  TDayQuery query(days);
  int64_t entries = 0;
  for (DateSerial d = first_cell; d < first_cell + 42; ++d)
    entries += static_cast<int64_t>(query.Day(d).Entries.size());
  return entries;
}

// A month already shown once.
void BM_MonthViewWarm(benchmark::State& state) {
  ScopedToday today(EncodeDate(2024, 8, 15));
  THolidays& days = Collection();
  const DateSerial first = FirstCell(2024, 8);
  ShowMonth(days, first);
  int64_t entries = 0;
  for (auto _ : state) {
    entries = ShowMonth(days, first);
    benchmark::DoNotOptimize(entries);
  }
  state.counters["rules"] = days.Count();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_MonthViewWarm)->Unit(benchmark::kMicrosecond);

// A month never shown: each iteration takes the next month and forgets the almanac's memo first.
void BM_MonthViewCold(benchmark::State& state) {
  ScopedToday today(EncodeDate(2024, 8, 15));
  THolidays& days = Collection();
  int year = 1990;
  int month = 1;
  for (auto _ : state) {
    state.PauseTiming();
    DropAlmanacCaches();
    if (++month > 12) {
      month = 1;
      if (++year > 2090) year = 1990;
    }
    const DateSerial first = FirstCell(year, month);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ShowMonth(days, first));
  }
  state.counters["rules"] = days.Count();
}
BENCHMARK(BM_MonthViewCold)->Unit(benchmark::kMicrosecond);

// The national holidays and n generated rules, made once per size.
const THolidays& LargeCollection(int n) {
  static std::map<int, std::unique_ptr<THolidays>> made;
  std::unique_ptr<THolidays>& days = made[n];
  if (days == nullptr) {
    days = std::make_unique<THolidays>();
    AddNationalHolidays(*days);
    bench::AddManyGeneratedRules(*days, n);
    days->DayIndex();  // built with the collection, as the first day shown builds it
  }
  return *days;
}

// Every day of 2024 answered, as the day table of a year: entries, colour and old calendar.
void BM_YearDays(benchmark::State& state) {
  ScopedToday today(EncodeDate(2024, 8, 15));
  const THolidays& days = LargeCollection(static_cast<int>(state.range(0)));
  int64_t entries = 0;
  for (auto _ : state) {
    TDayQuery query(days);
    entries = 0;
    for (DateSerial d = EncodeDate(2024, 1, 1); d <= EncodeDate(2024, 12, 31); ++d)
      entries += static_cast<int64_t>(query.Day(d).Entries.size());
    benchmark::DoNotOptimize(entries);
  }
  state.counters["rules"] = days.Count();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_YearDays)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hol
