// Importing an event file of n lines into an empty collection.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "common/cp932.h"
#include "common/safe_file.h"
#include "rule_file.h"
#include "rules/holiday_import.h"
#include "rules/holidays.h"

namespace {

// Writes an event file of n lines (month/day, subject, year, comment) in a folder and returns its
// path.
std::string WriteEventFile(const hol::bench::TTempDir& dir, int n) {
  const std::string path = dir.File("events_" + std::to_string(n) + ".csv");
  const std::string subject = hol::Sjis("予定");
  const std::string note = hol::Sjis("メモ\\s欄");
  std::string content;
  content.reserve(static_cast<size_t>(n) * 48);
  char head[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(head, sizeof head, "%d/%d,", i % 12 + 1, i % 28 + 1);
    content += head;
    content += subject + std::to_string(i) + ',' + std::to_string(1950 + i % 70) + ',';
    content += note + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

void BM_ImportEvents(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const hol::bench::TTempDir dir;
  const std::string path = WriteEventFile(dir, n);
  for (auto _ : state) {
    auto list = std::make_unique<hol::THolidays>();
    const hol::TImportResult result = list->ImportEvents(6, path);
    benchmark::DoNotOptimize(result);
    if (list->Count() != n) state.SkipWithError("not every line became a rule");
    state.PauseTiming();  // freeing the collection is no part of the import
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ImportEvents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Writes a spreadsheet export of n lines in UTF-8: a header, ISO dates, names with blanks,
// quoted comments with commas.
std::string WriteExportFile(const hol::bench::TTempDir& dir, int n) {
  const std::string path = dir.File("export_" + std::to_string(n) + ".csv");
  std::string content = "\xEF\xBB\xBF日付,件名,区分,備考\r\n";
  content.reserve(static_cast<size_t>(n) * 64);
  char head[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(head, sizeof head, "%d-%02d-%02d,", 1950 + i % 70, i % 12 + 1, i % 28 + 1);
    content += head;
    content += "予定 " + std::to_string(i) + ",x,\"メモ, 欄 " + std::to_string(i) + "\"\r\n";
  }
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// The mapping proposed for the file, then the import through it.
void BM_ImportCsvMapped(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const hol::bench::TTempDir dir;
  const std::string path = WriteExportFile(dir, n);
  for (auto _ : state) {
    auto list = std::make_unique<hol::THolidays>();
    const hol::TImportMapping mapping = hol::ProposeImportMapping(hol::ReadWholeFile(path), 6);
    const hol::TImportResult result = list->ImportCsv(path, mapping);
    benchmark::DoNotOptimize(result);
    if (list->Count() != n) state.SkipWithError("not every line became a rule");
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ImportCsvMapped)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Writes the export of a holiday list in UTF-8 whose every line costs the slow way: a name with
// a letter code page 932 lacks (its nearest form is taken), an English column that is not read
// with another, and names that repeat within a month (their lines are joined into one rule, or
// numbered when their comments differ).
std::string WriteAwkwardFile(const hol::bench::TTempDir& dir, int n) {
  const std::string path = dir.File("awkward_" + std::to_string(n) + ".csv");
  std::string content = "date,name,english,comment\r\n";
  content.reserve(static_cast<size_t>(n) * 64);
  char head[32];
  for (int i = 0; i < n; ++i) {
    std::snprintf(head, sizeof head, "%d-%02d-%02d,", 1950 + i / 336, i / 28 % 12 + 1, i % 28 + 1);
    content += head;
    content += "Shōwa " + std::to_string(i % 97) + ",Ōsaka,c" + std::to_string(i % 3) + "\r\n";
  }
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// The mapping proposed for such a file, then the import through it.
void BM_ImportCsvNearestFormsAndJoins(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const hol::bench::TTempDir dir;
  const std::string path = WriteAwkwardFile(dir, n);
  for (auto _ : state) {
    auto list = std::make_unique<hol::THolidays>();
    const hol::TImportMapping mapping =
        hol::ProposeImportMapping(hol::ReadWholeFile(path), std::nullopt);
    const hol::TImportResult result = list->ImportCsv(path, mapping);
    benchmark::DoNotOptimize(result);
    if (result.Taken != n) state.SkipWithError("not every line went into a rule");
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ImportCsvNearestFormsAndJoins)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
