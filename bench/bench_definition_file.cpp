// Reading and writing definition files of 10,000 and 100,000 rules.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/cp932.h"
#include "common/safe_file.h"
#include "rules/holidays.h"
#include "rules/number_text.h"
#include "rules/rule_codes.h"
#include "textfiles/field_codec.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder removed at the end of a benchmark.
class TTempDir {
 public:
  TTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "holiday-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
    path_ = tmpl;
  }
  ~TTempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Writes a definition file of n distinct rules of every kind, with Japanese names and comments.
void WriteRuleFile(const std::string& path, int n) {
  static const std::string prefixes[] = {hol::Sjis("記念日"),     hol::Sjis("誕生日"),
                                         hol::Sjis("定例会議"),   hol::Sjis("ごみ収集"),
                                         hol::Sjis("カレンダー"), hol::Sjis("春分の日"),
                                         hol::Sjis("打ち合わせ"), "Event"};
  static const std::string comment = hol::EscapeField(hol::Sjis("備考 コメント,カンマ入り"));
  std::string text;
  for (int i = 0; i < n; ++i) {
    const uint32_t u = static_cast<uint32_t>(i);
    const uint32_t attr =
        ((u % 8) << 28) | ((u % 4) << 26) | ((u % 3) << 20) | ((u * 7 % 4096) << 8);
    const uint32_t daySpec = (u % 5 == 0) ? (0x80000000u | ((u % 7) << 28) | (u % 32))
                                          : hol::DayBit(static_cast<int>(u % 31) + 1);
    text += hol::NumberText(attr, 16) + ',' +
            hol::NumberText(hol::MonthBit(static_cast<int>(u % 12) + 1), 16) + ',' +
            hol::NumberText(daySpec, 16) + ',' + hol::NumberText(u % 128, 2) + ',' +
            std::to_string(190001 + (u % 100) * 100) + ",999900," +
            hol::NumberText(u % 4 == 0 ? 0xC0000003u : 0, 16) + ',' + prefixes[u % 8] +
            std::to_string(i) + ',' + (u % 3 == 0 ? comment : std::string()) + "\r\n";
  }
  hol::WriteFileAtomically(path, text);
}

size_t HeapInUse() { return mallinfo2().uordblks; }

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
  const size_t memory = HeapInUse() - before;
  held.reset();
  if (count != n) state.SkipWithError("rules lost while loading");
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
