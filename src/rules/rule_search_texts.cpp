#include "rules/rule_search_texts.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>
#include <thread>

#include "rules/holidays.h"
#include "rules/record_table.h"
#include "rules/rule_layout.h"

namespace hol {
namespace {

// Ranges of this many rows or fewer find their records by a plain search.
constexpr size_t kSmallRange = 16;

// Rows a pass over a range reads ahead: the records of the rows this far on are loaded, and the
// texts of the rows half as far, so that the pass does not wait for each in turn.
constexpr size_t kReadAhead = 16;

void Prefetch(const void* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// A collection of this many rules and more is folded first on several threads, at most so many.
constexpr size_t kRulesForThreads = 20000;
constexpr unsigned kMaxThreads = 8;

// Unused bytes of the folded texts are let go once there are this many and more than in use.
constexpr size_t kUnusedBeforeCompacting = 1 << 20;

}  // namespace

uint64_t TRuleSearchTexts::FingerprintOf(const THolidayData& rule) {
  // Eight bytes at a time, multiplied and mixed: every byte counts, and a row's texts cost a few
  // cycles more than reading them.
  const auto mix = [](uint64_t h, std::string_view text) {
    h = (h ^ text.size()) * 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      h = (h ^ word) * 0xFF51AFD7ED558CCDull;
      h ^= h >> 29;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, text.data() + i, text.size() - i);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
  };
  return mix(mix(0, rule.Name), rule.Comment);
}

TRuleSearchTexts::TRow TRuleSearchTexts::FoldInto(const THolidayData& rule, TSearchFolder& folder,
                                                  std::string& texts) {
  TRow row;
  row.Record = &rule;
  row.Fingerprint = FingerprintOf(rule);
  row.Kind = KindOf(rule);
  row.Offset = texts.size();
  folder.AppendFolded(rule.Name, texts);
  texts.push_back('\n');
  folder.AppendFolded(rule.Comment, texts);
  row.Length = static_cast<uint32_t>(texts.size() - row.Offset);
  return row;
}

TRuleSearchTexts::TRow TRuleSearchTexts::Fold(const THolidayData& rule) {
  ++folded_;
  return FoldInto(rule, folder_, texts_);
}

void TRuleSearchTexts::FoldEvery(const THolidays& rules) {
  const auto count = static_cast<size_t>(rules.Count());
  const unsigned threads = std::min(std::thread::hardware_concurrency(), kMaxThreads);
  if (count < kRulesForThreads || threads < 2) {
    Replace(rules, 0, 0, count);
    return;
  }
  // Each thread folds a part of the rows with a folder of its own into texts of its own.
  struct TPart {
    std::vector<TRow> Rows;
    std::string Texts;
    std::exception_ptr Error;
  };
  std::vector<TPart> parts(threads);
  const auto fold_part = [&rules, &parts, count, threads](size_t p) {
    try {
      TSearchFolder folder;
      const size_t begin = count * p / threads;
      const size_t end = count * (p + 1) / threads;
      parts[p].Rows.reserve(end - begin);
      for (size_t i = begin; i < end; ++i)
        parts[p].Rows.push_back(
            FoldInto(*rules.Items(static_cast<int>(i)), folder, parts[p].Texts));
    } catch (...) {
      parts[p].Error = std::current_exception();
    }
  };
  std::vector<std::thread> workers;
  std::vector<size_t> here = {0};  // parts folded on this thread
  for (size_t p = 1; p < threads; ++p) {
    try {
      workers.emplace_back(fold_part, p);
    } catch (const std::system_error&) {
      here.push_back(p);  // no thread to be had: folded here
    }
  }
  for (size_t p : here) fold_part(p);
  for (std::thread& worker : workers) worker.join();
  for (const TPart& part : parts) {
    if (part.Error) std::rethrow_exception(part.Error);
  }
  size_t bytes = 0;
  for (const TPart& part : parts) bytes += part.Texts.size();
  rows_.reserve(count);
  texts_.reserve(bytes);
  for (TPart& part : parts) {
    const size_t base = texts_.size();
    texts_ += part.Texts;
    for (TRow& row : part.Rows) {
      row.Offset += base;
      rows_.push_back(row);
    }
    part = TPart{};
  }
  folded_ += static_cast<int64_t>(count);
}

void TRuleSearchTexts::Replace(const THolidays& rules, size_t first, size_t before, size_t after) {
  const auto old_begin = rows_.begin() + static_cast<std::ptrdiff_t>(first);
  std::vector<TRow> old(old_begin, old_begin + static_cast<std::ptrdiff_t>(before));
  std::vector<bool> kept(before, false);
  // The old rows by their records, made when a record is first not where it was.
  TRecordTable table;
  bool tabled = false;
  const auto find = [&](const THolidayData* record, size_t j) -> int64_t {
    if (j < before && old[j].Record == record) return static_cast<int64_t>(j);
    if (before <= kSmallRange) {
      for (size_t i = 0; i < before; ++i) {
        if (old[i].Record == record) return static_cast<int64_t>(i);
      }
      return -1;
    }
    if (!tabled) {
      table = TRecordTable(before);
      for (size_t i = 0; i < before; ++i) table.Insert(old[i].Record, static_cast<uint32_t>(i));
      tabled = true;
    }
    return table.Find(record);
  };
  std::vector<TRow> made;
  made.reserve(after);
  for (size_t j = 0; j < after; ++j) {
    if (j + kReadAhead < after) Prefetch(rules.Items(static_cast<int>(first + j + kReadAhead)));
    if (j + kReadAhead / 2 < after) {
      const THolidayData* next = rules.Items(static_cast<int>(first + j + kReadAhead / 2));
      Prefetch(next->Name.data());
      Prefetch(next->Comment.data());
      if (tabled) table.Prefetch(next);
    }
    const THolidayData& rule = *rules.Items(static_cast<int>(first + j));
    const int64_t at = find(&rule, j);
    if (at >= 0 && !kept[static_cast<size_t>(at)]) {
      const TRow& held = old[static_cast<size_t>(at)];
      if (held.Kind == KindOf(rule) && held.Fingerprint == FingerprintOf(rule)) {
        kept[static_cast<size_t>(at)] = true;
        made.push_back(held);
        continue;
      }
    }
    made.push_back(Fold(rule));
  }
  for (size_t i = 0; i < before; ++i) {
    if (!kept[i]) unused_ += old[i].Length;
  }
  if (before == after) {
    std::copy(made.begin(), made.end(), rows_.begin() + static_cast<std::ptrdiff_t>(first));
  } else {
    const auto at = rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                                rows_.begin() + static_cast<std::ptrdiff_t>(first + before));
    rows_.insert(at, made.begin(), made.end());
  }
  if (unused_ > kUnusedBeforeCompacting && unused_ > texts_.size() - unused_) Compact();
}

void TRuleSearchTexts::Compact() {
  std::string texts;
  texts.reserve(texts_.size() - unused_);
  for (TRow& row : rows_) {
    const size_t offset = texts.size();
    texts.append(texts_, row.Offset, row.Length);
    row.Offset = offset;
  }
  texts_ = std::move(texts);
  unused_ = 0;
}

void TRuleSearchTexts::Reset(const THolidays& rules) {
  if (rows_.empty()) {
    FoldEvery(rules);
  } else {
    Replace(rules, 0, rows_.size(), static_cast<size_t>(rules.Count()));
  }
}

void TRuleSearchTexts::Inserted(const THolidays& rules, int first, int last) {
  const int count = last - first + 1;
  // A change of several runs is told run by run after all of them were made: rows of later runs
  // may be in the collection already.
  if (first < 0 || count < 1 || first > Count() || Count() + count > rules.Count()) {
    Reset(rules);  // not a change of these rows: every row again
    return;
  }
  Replace(rules, static_cast<size_t>(first), 0, static_cast<size_t>(count));
}

void TRuleSearchTexts::Removed(const THolidays& rules, int first, int last) {
  const int count = last - first + 1;
  if (first < 0 || count < 1 || last >= Count() || Count() - count < rules.Count()) {
    Reset(rules);  // rows of later runs may be out of the collection already
    return;
  }
  Replace(rules, static_cast<size_t>(first), static_cast<size_t>(count), 0);
}

void TRuleSearchTexts::Changed(const THolidays& rules, int first, int last) {
  const int count = last - first + 1;
  if (first < 0 || count < 1 || last >= Count() || Count() != rules.Count()) {
    Reset(rules);
    return;
  }
  Replace(rules, static_cast<size_t>(first), static_cast<size_t>(count),
          static_cast<size_t>(count));
}

bool TRuleSearchTexts::InStep(const THolidays& rules) const {
  if (Count() != rules.Count()) return false;
  for (int i = 0; i < Count(); ++i) {
    const THolidayData& rule = *rules.Items(i);
    const TRow& row = rows_[static_cast<size_t>(i)];
    if (row.Record != &rule || row.Kind != KindOf(rule) || row.Fingerprint != FingerprintOf(rule))
      return false;
  }
  return true;
}

}  // namespace hol
