// Timings of the almanac: the literal old-calendar computation, a cold and a warm memo, a whole
// calendar range (solar term, doyo, old-calendar date and rokuyo of every day) and the seasonal
// days of the same range.
#include <benchmark/benchmark.h>

#include "almanac/almanac_cache.h"
#include "almanac/kyureki.h"
#include "almanac/seasonal_days.h"
#include "almanac/solar_terms.h"
#include "common/date_serial.h"

namespace hol {
namespace {

const DateSerial kSampleDate = EncodeDate(2024, 3, 20);

// The literal computation of one date, no memo involved.
void BM_KyurekiComputeUncached(benchmark::State& state) {
  TKyureki k;
  for (auto _ : state) {
    k.ComputeUncached(kSampleDate);
    benchmark::DoNotOptimize(k.Day);
  }
}
BENCHMARK(BM_KyurekiComputeUncached);

// One date with nothing memoized: fills the solar block and the window of the date.
void BM_KyurekiComputeCold(benchmark::State& state) {
  TKyureki k;
  for (auto _ : state) {
    state.PauseTiming();
    DropAlmanacCaches();
    state.ResumeTiming();
    k.Compute(kSampleDate);
    benchmark::DoNotOptimize(k.Day);
  }
}
BENCHMARK(BM_KyurekiComputeCold);

// A date already asked.
void BM_KyurekiComputeWarm(benchmark::State& state) {
  TKyureki k;
  k.Compute(kSampleDate);
  for (auto _ : state) {
    k.Compute(kSampleDate);
    benchmark::DoNotOptimize(k.Day);
  }
}
BENCHMARK(BM_KyurekiComputeWarm);

// Solar term, doyo, old-calendar date and rokuyo of every day 1900-01-01 .. 2100-12-31, cold.
void BM_AlmanacAllDays1900To2100(benchmark::State& state) {
  const DateSerial first = EncodeDate(1900, 1, 1);
  const DateSerial last = EncodeDate(2100, 12, 31);
  TKyureki k;
  for (auto _ : state) {
    state.PauseTiming();
    DropAlmanacCaches();
    state.ResumeTiming();
    int64_t sum = 0;
    for (DateSerial d = first; d <= last; ++d) {
      sum += SolarTermOfDay(d) + DoyoOfDay(d);
      k.Compute(d);
      sum += k.RokuyoIndex() + static_cast<int64_t>(k.RokuyoName().size());
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["days"] = last - first + 1;
  state.counters["cache_bytes"] = static_cast<double>(AlmanacCacheBytes());
}
BENCHMARK(BM_AlmanacAllDays1900To2100)->Unit(benchmark::kMillisecond);

// The seasonal days of every day 1900-01-01 .. 2100-12-31: each year's days computed once, as the
// calendar asks them day by day.
void BM_SeasonalDays1900To2100(benchmark::State& state) {
  const DateSerial first = EncodeDate(1900, 1, 1);
  const DateSerial last = EncodeDate(2100, 12, 31);
  for (auto _ : state) {
    int64_t sum = 0;
    for (DateSerial d = first; d <= last; ++d) sum += SeasonalDaysOf(d).Bits;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["days"] = last - first + 1;
}
BENCHMARK(BM_SeasonalDays1900To2100)->Unit(benchmark::kMillisecond);

// The rule evaluator's question for a day already asked.
void BM_SolarDayIndexWarm(benchmark::State& state) {
  const DateSerial date = kSampleDate;
  benchmark::DoNotOptimize(SolarDayIndex(date, 0));
  for (auto _ : state) benchmark::DoNotOptimize(SolarDayIndex(date, 0) + SolarDayIndex(date, 1));
}
BENCHMARK(BM_SolarDayIndexWarm);

}  // namespace
}  // namespace hol
