// The event list's filter over large collections: a key typed (the typed text folded and every
// prepared rule matched), the one-time folding of every rule, taking a sorted or reset collection
// back without folding, and the month filter's rows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "generated_rules.h"
#include "rules/holidays.h"
#include "rules/month_rules.h"
#include "rules/rule_filter.h"
#include "rules/rule_search_texts.h"

namespace hol {
namespace {

// Names as people's files hold them: kanji family names, given names in either kana, what the
// day is, a number that keeps them apart; a comment on every third.
std::string FilterBenchName(int i) {
  static const std::array<const char*, 8> families = {"山田", "佐藤", "鈴木", "高橋",
                                                      "田中", "渡辺", "伊藤", "中村"};
  static const std::array<const char*, 8> given = {"たろう", "ハナコ", "ｹﾝｼﾞ", "ゆうこ",
                                                   "ジロウ", "さくら", "ﾀｸﾔ",  "みどり"};
  static const std::array<const char*, 8> days = {"の誕生日",     "さんの命日", "結婚記念日",
                                                  "のパーティー", "と会議",     "の発表会",
                                                  "ゴミの日",     "の歓送迎会"};
  return Sjis(std::string(families[static_cast<size_t>(i) % 8]) +
              given[static_cast<size_t>(i / 8) % 8] + days[static_cast<size_t>(i / 64) % 8]) +
         std::to_string(i);
}

// The national holidays' mix of generated rules (bench::GeneratedRules) under such names, made
// once per size and sorted as a loaded file is.
const THolidays& FilterCollection(int n) {
  static std::map<int, std::unique_ptr<THolidays>> made;
  std::unique_ptr<THolidays>& rules = made[n];
  if (rules == nullptr) {
    std::vector<THolidayData> list = bench::GeneratedRules(n);
    for (size_t i = 0; i < list.size(); ++i) {
      list[i].Name = FilterBenchName(static_cast<int>(i));
      if (i % 3 == 0) list[i].Comment = Sjis("ﾌﾟﾚｾﾞﾝﾄを用意する");
    }
    rules = std::make_unique<THolidays>();
    rules->AddRules(std::move(list));
  }
  return *rules;
}

// Its filter with the texts folded, made once per size.
TRuleListFilter& PreparedFilter(int n) {
  static std::map<int, std::unique_ptr<TRuleListFilter>> made;
  std::unique_ptr<TRuleListFilter>& filter = made[n];
  if (filter == nullptr) {
    filter = std::make_unique<TRuleListFilter>(FilterCollection(n));
    filter->Prepare();
  }
  return *filter;
}

// Each iteration one of the typed filters in turn, matched against every rule, with the rows
// shown on average.
template <size_t N>
void TypeKeys(benchmark::State& state, TRuleListFilter& filter,
              const std::array<TRuleFilter, N>& typed) {
  std::vector<int> rows;
  size_t key = 0;
  size_t shown = 0;
  for (auto _ : state) {
    filter.Rows(typed[key++ % typed.size()], rows);
    shown += rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rules"] = static_cast<double>(state.range(0));
  state.counters["rows shown"] = static_cast<double>(shown) / static_cast<double>(key);
}

// One key typed: each iteration a text one key longer (or shorter) than the last, as typed
// in another kana and width than the names hold, folded and matched against every rule.
void BM_FilterRules(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TRuleListFilter& filter = PreparedFilter(n);
  const std::array<TRuleFilter, 4> typed = {TRuleFilter{"ﾀ"}, TRuleFilter{"ﾀﾛ"}, TRuleFilter{"ﾀﾛｳ"},
                                            TRuleFilter{"ﾀﾛｳ ぱーてぃー"}};
  TypeKeys(state, filter, typed);
}
BENCHMARK(BM_FilterRules)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A word with a kind and a month: the month's rows are found once, then each key matches.
void BM_FilterRulesKindAndMonth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  TRuleListFilter& filter = PreparedFilter(n);
  const std::array<TRuleFilter, 2> typed = {TRuleFilter{"はなこ", rkFunction, 5, 2024},
                                            TRuleFilter{"はなこ 会議", rkFunction, 5, 2024}};
  filter.Rows(typed[0]);  // the month's rows
  TypeKeys(state, filter, typed);
}
BENCHMARK(BM_FilterRulesKindAndMonth)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The one-time cost: the name and comment of every rule folded.
void BM_FilterPrepare(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const THolidays& rules = FilterCollection(n);
  size_t bytes = 0;
  for (auto _ : state) {
    auto texts = std::make_unique<TRuleSearchTexts>();
    texts->Reset(rules);
    bytes = texts->HeldBytes();
    state.PauseTiming();  // freeing them is no part of the folding
    texts.reset();
    state.ResumeTiming();
  }
  state.counters["rules"] = n;
  state.counters["bytes per rule"] = static_cast<double>(bytes) / n;
}
BENCHMARK(BM_FilterPrepare)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Every row told changed, as a sort or a reset of the document tells it, with no rule to fold
// again: each row finds its folded text by its record.
void BM_FilterTextsResync(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const THolidays& rules = FilterCollection(n);
  TRuleSearchTexts texts;
  texts.Reset(rules);
  const int64_t folded = texts.Folded();
  for (auto _ : state) texts.Changed(rules, 0, rules.Count() - 1);
  if (texts.Folded() != folded) state.SkipWithError("rules were folded again");
  state.counters["rules"] = n;
}
BENCHMARK(BM_FilterTextsResync)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The month filter's rows, found once for each month chosen (or year shown).
void BM_FilterMonth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const THolidays& rules = FilterCollection(n);
  rules.DayIndex();  // built with the collection, as the calendar's first day builds it
  int month = 0;
  size_t listed = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> rows = RowsWithDayIn(rules, 2024, month++ % 12 + 1);
    listed = static_cast<size_t>(std::count(rows.begin(), rows.end(), 1));
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["rules"] = n;
  state.counters["rules of the month"] = static_cast<double>(listed);
}
BENCHMARK(BM_FilterMonth)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hol
