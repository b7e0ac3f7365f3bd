// Reading and writing definition files of 10,000 and 100,000 rules.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>

#include "rule_file.h"
#include "rules/holidays.h"

namespace {

namespace fs = std::filesystem;
using hol::bench::TTempDir;
using hol::bench::WriteRuleFile;

// Counts only glibc's ordinary allocated bytes (uordblks), leaving out blocks it maps separately
// (hblkhd).
size_t HeapInUse() { return mallinfo2().uordblks; }

// Each round times one load of the n-rule file into a fresh collection; the count is read and the
// collection freed with timing paused, so its destruction is not counted as load time.
void BM_LoadDefinitionFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TTempDir dir;
  const std::string path = dir.File("rules.def");
  WriteRuleFile(path, n);
  int count = 0;
  for (auto _ : state) {
    auto h = std::make_unique<hol::THolidays>();
    h->LoadFromFile(path);
    state.PauseTiming();
    count = h->Count();
    h.reset();
    state.ResumeTiming();
  }
  // The heap held by a loaded collection, measured outside the timed loop.
  const size_t before = HeapInUse();
  auto held = std::make_unique<hol::THolidays>();
  held->LoadFromFile(path);
  // The difference covers the collection object itself and everything its load allocated.
  const size_t memory = HeapInUse() - before;
  held.reset();
  if (count != n) state.SkipWithError("rules lost while loading");
  // With the two sizes, 10,000 and 100,000, the library fits the times to the O(n) curve asked for
  // below.
  state.SetComplexityN(n);
  state.counters["rules"] = count;
  state.counters["collection_MB"] = static_cast<double>(memory) / (1024.0 * 1024.0);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadDefinitionFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SaveDefinitionFile(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TTempDir dir;
  const std::string path = dir.File("rules.def");
  WriteRuleFile(path, n);
  hol::THolidays h;
  h.LoadFromFile(path);
  if (h.Count() != n) state.SkipWithError("rules lost while loading");
  for (auto _ : state) {
    // Each round overwrites the file it was loaded from, so file_MB afterwards is the size of the
    // saved output.
    h.SaveToFile(path);
  }
  state.SetComplexityN(n);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveDefinitionFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
