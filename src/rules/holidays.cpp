// THolidays: the list of rules, its order and the definition file.
#include "rules/holidays.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>
#include <utility>

#include "common/cp932.h"
#include "common/japanese_collator.h"
#include "common/safe_file.h"
#include "common/text_bytes.h"
#include "rules/day_index.h"
#include "rules/definition_format.h"
#include "rules/identity_index.h"
#include "rules/rule_identity.h"
#include "textfiles/text_line_reader.h"

namespace hol {
namespace {

// True when hay holds needle starting at a character boundary (a match never starts on the
// second byte of a two-byte character). Every text contains the empty text.
bool ContainsText(std::string_view hay, std::string_view needle) {
  if (needle.empty()) return true;
  if (needle.size() > hay.size()) return false;
  const size_t last = hay.size() - needle.size();
  size_t i = 0;
  while (i <= last) {
    if (hay[i] == needle[0] && std::memcmp(hay.data() + i, needle.data(), needle.size()) == 0) {
      return true;
    }
    i += IsLeadByte(static_cast<unsigned char>(hay[i])) ? 2 : 1;
  }
  return false;
}

// True when the rule's name immediately followed by its comment holds text; hay is the buffer
// the two are joined in (kept by a caller that asks of many rules).
bool NameCommentHolds(const THolidayData& rule, std::string_view text, std::string& hay) {
  hay.assign(rule.Name);
  hay += rule.Comment;
  return ContainsText(hay, text);
}

// --- sorting -----------------------------------------------------------------------------

// One rule's keys, computed once per sort.
struct TSortEntry {
  uint32_t KindMonths;  // kind, then the complement of the month mask
  uint32_t DayKey;      // NOT DaySpec, so that ascending order is DaySpec descending
  uint32_t KeyOffset;   // collation key of the name in the shared buffer
  uint32_t KeyLength;
  THolidayData* Rec;
};

}  // namespace

// Rules by (kind, StartYM, name), kept only while a file is being read.
struct THolidays::SameIndex : TIdentityIndex {};

THolidays::TLoadingScope::~TLoadingScope() {
  if (finished_) return;
  try {
    owner_.EndLoading();
  } catch (...) {
    // Leaving because of another error: that one is what the caller gets.
  }
}

void THolidays::TLoadingScope::Finish() {
  finished_ = true;
  owner_.EndLoading();
}

namespace {

// A built-in day off of kind 祝日 from a year-month on.
THolidayData BuiltInDayOff(uint32_t start_ym, const char* utf8_name) {
  THolidayData rule;
  rule.StartYM = start_ym;
  rule.EndYM = kOpenEndYM;
  rule.Name = Sjis(utf8_name);
  return rule;
}

}  // namespace

THolidays::THolidays()
    : SubstHoliday(BuiltInDayOff(197404, "振替休日")),
      CitizensHoliday(BuiltInDayOff(198512, "国民の休日")),
      share_(std::make_shared<TSnapshotShare>()) {}

// No notification here: whoever listens may already be gone.
THolidays::~THolidays() { Retire(items_); }

void THolidays::Changed() {
  ++revision_;
  if (OnChanging) OnChanging();
}

void THolidays::RulesEdited() { Changed(); }

// --- records and snapshots -------------------------------------------------------------------

THolidays::TRecordPtr THolidays::MakeRecord(const THolidayData& rule) {
  return std::make_unique<THolidayData>(rule);
}

THolidays::TRecordPtr THolidays::MakeRecord(THolidayData&& rule) {
  return std::make_unique<THolidayData>(std::move(rule));
}

bool THolidays::Shared() const {
  // Under the lock: what a snapshot's thread read happens before the records are written again.
  const std::lock_guard<std::mutex> hold(share_->Lock);
  return share_->Alive > 0;
}

THolidayData& THolidays::Writable(size_t i) {
  TRecordPtr& slot = items_[i];
  if (Shared()) {
    TRecordPtr copy = std::make_unique<THolidayData>(*slot);
    std::swap(slot, copy);
    Retire(std::move(copy));
    Changed();  // the day index names the record left to the snapshots
  }
  return *slot;
}

void THolidays::Retire(std::vector<TRecordPtr>& records) {
  if (records.empty()) return;
  {
    const std::lock_guard<std::mutex> hold(share_->Lock);
    if (share_->Alive > 0) {
      share_->Retired.reserve(share_->Retired.size() + records.size());
      for (TRecordPtr& record : records) {
        if (record) share_->Retired.push_back(std::move(record));
      }
      records.clear();
      return;
    }
  }
  records.clear();  // freed after the lock
}

void THolidays::Retire(TRecordPtr record) {
  if (!record) return;
  const std::lock_guard<std::mutex> hold(share_->Lock);
  if (share_->Alive > 0) share_->Retired.push_back(std::move(record));
  // else freed on leaving, after the lock
}

THolidayData* THolidays::EditItem(int i) {
  if (i < 0 || i >= Count()) return nullptr;
  return &Writable(static_cast<size_t>(i));
}

TRuleSnapshot THolidays::Snapshot() const {
  std::vector<const THolidayData*> rules;
  rules.reserve(items_.size());
  for (const TRecordPtr& item : items_) rules.push_back(item.get());
  {
    const std::lock_guard<std::mutex> hold(share_->Lock);
    ++share_->Alive;
  }
  return TRuleSnapshot(std::move(rules), share_);
}

std::shared_ptr<const TDayIndex> THolidays::DayIndex() const {
  const std::lock_guard<std::mutex> lock(day_index_.Lock);
  const uint64_t writes = THolidayOp::WriteCount();
  if (day_index_.Index == nullptr || day_index_.Revision != revision_ ||
      day_index_.RuleWrites != writes) {
    day_index_.Index.reset();  // freed before the new one is built
    std::vector<const THolidayData*> rules;
    rules.reserve(items_.size());
    for (const auto& item : items_) rules.push_back(item.get());
    day_index_.Index = std::make_shared<const TDayIndex>(rules);
    day_index_.Revision = revision_;
    day_index_.RuleWrites = writes;
  }
  return day_index_.Index;
}

void THolidays::Notify() {
  Changed();
  if (OnChange) OnChange(*this, Count());
}

void THolidays::Clear() {
  Changed();
  Retire(items_);
  if (same_index_) same_index_->Reset(0);
  Notify();
}

int THolidays::FindText(int from, const std::string& text) const {
  if (from < 0) from = 0;
  std::string hay;
  for (int i = from; i < Count(); ++i) {
    if (NameCommentHolds(*items_[static_cast<size_t>(i)], text, hay)) return i;
  }
  return -1;
}

bool THolidays::HoldsText(int i, const std::string& text) const {
  if (i < 0 || i >= Count()) return false;
  std::string hay;
  return NameCommentHolds(*items_[static_cast<size_t>(i)], text, hay);
}

int THolidays::FindSameIndex(const THolidayData& rec) const {
  if (same_index_) {
    return same_index_->Find(SameIndex::TagOf(rec),
                             [&](size_t i) { return SameIdentity(*items_[i], rec); });
  }
  for (size_t i = 0; i < items_.size(); ++i) {
    if (SameIdentity(*items_[i], rec)) return static_cast<int>(i);
  }
  return -1;
}

const THolidayData* THolidays::FindSame(const THolidayData& rec) const {
  const int i = FindSameIndex(rec);
  return i < 0 ? nullptr : Items(i);
}

int THolidays::AddOrReplace(const THolidayData& rec) {
  THolidayData copy = rec;
  return StoreRule(std::move(copy));
}

int THolidays::StoreRule(THolidayData&& rec) {
  Changed();
  int index = FindSameIndex(rec);
  if (index >= 0) {
    Writable(static_cast<size_t>(index)) = std::move(rec);
  } else {
    items_.push_back(MakeRecord(std::move(rec)));
    index = Count() - 1;
    if (same_index_) same_index_->Insert(SameIndex::TagOf(*items_.back()), items_.size() - 1);
  }
  if (loading_) return index;
  const THolidayData* stored = items_[static_cast<size_t>(index)].get();
  if (auto_sort_) Sort();
  Notify();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == stored) return static_cast<int>(i);
  }
  return -1;  // the change handler removed it
}

void THolidays::ReplaceItem(int i, const THolidayData& rec) {
  if (i < 0 || i >= Count()) return;
  Changed();
  Writable(static_cast<size_t>(i)) = rec;
  if (same_index_) RebuildSameIndex();
}

void THolidays::MoveItem(int from, int to, const THolidayData& rec) {
  if (from < 0 || from >= Count()) return;
  to = std::clamp(to, 0, Count() - 1);
  Changed();
  Writable(static_cast<size_t>(from)) = rec;
  const auto rows = items_.begin();
  if (from < to) {
    std::rotate(rows + from, rows + from + 1, rows + to + 1);
  } else if (to < from) {
    std::rotate(rows + to, rows + from, rows + from + 1);
  }
  if (same_index_) RebuildSameIndex();
}

void THolidays::TakeRulesFrom(THolidays& source) {
  if (&source == this) return;
  Changed();
  source.Changed();
  if (source.Shared()) {
    // The source's snapshots keep reading its records: this collection takes copies.
    for (TRecordPtr& record : source.items_) {
      TRecordPtr copy = std::make_unique<THolidayData>(*record);
      std::swap(record, copy);
      source.Retire(std::move(copy));
    }
  }
  Retire(items_);
  items_ = std::move(source.items_);
  source.items_.clear();
  if (source.same_index_) source.same_index_->Reset(0);
  if (same_index_) RebuildSameIndex();
  Notify();
}

void THolidays::SetAutoSort(bool value) {
  if (value == auto_sort_) return;
  auto_sort_ = value;
  if (auto_sort_) Sort();
}

void THolidays::Sort() {
  const size_t n = items_.size();
  if (n < 2) return;
  Changed();
  std::vector<TSortEntry> entries;
  entries.reserve(n);
  std::string keys;
  TJapaneseCollator collator;
  for (const auto& item : items_) {
    const THolidayData& r = *item;
    const size_t offset = keys.size();
    collator.AppendSortKey(r.Name, keys);
    entries.push_back({(KindOf(r) << 12) | (~FieldBits(r.MonthSpec, rfMonthMask) & kAllMonths),
                       ~r.DaySpec, static_cast<uint32_t>(offset),
                       static_cast<uint32_t>(keys.size() - offset), item.get()});
  }
  const char* base = keys.data();
  std::sort(entries.begin(), entries.end(), [base](const TSortEntry& a, const TSortEntry& b) {
    if (a.KindMonths != b.KindMonths) return a.KindMonths < b.KindMonths;
    if (a.DayKey != b.DayKey) return a.DayKey < b.DayKey;
    const std::string_view ka(base + a.KeyOffset, a.KeyLength);
    const std::string_view kb(base + b.KeyOffset, b.KeyLength);
    const int c = ka.compare(kb);
    if (c != 0) return c < 0;
    if (a.Rec->Name != b.Rec->Name) return a.Rec->Name < b.Rec->Name;
    return a.Rec->StartYM < b.Rec->StartYM;  // the same order from run to run
  });
  // Reorder the owning pointers; the records themselves stay where they are.
  for (auto& item : items_) item.release();
  for (size_t i = 0; i < n; ++i) items_[i].reset(entries[i].Rec);
  if (same_index_) RebuildSameIndex();
}

namespace {

// The sort keys of one rule compared with another's, computed on the spot (the order of Sort).
int CompareForSort(const THolidayData& a, const THolidayData& b, TJapaneseCollator& collator) {
  const auto kind_months = [](const THolidayData& r) {
    return (KindOf(r) << 12) | (~FieldBits(r.MonthSpec, rfMonthMask) & kAllMonths);
  };
  const uint32_t ka = kind_months(a), kb = kind_months(b);
  if (ka != kb) return ka < kb ? -1 : 1;
  if (a.DaySpec != b.DaySpec) return ~a.DaySpec < ~b.DaySpec ? -1 : 1;
  std::string key_a, key_b;
  collator.AppendSortKey(a.Name, key_a);
  collator.AppendSortKey(b.Name, key_b);
  if (const int c = key_a.compare(key_b); c != 0) return c;
  if (a.Name != b.Name) return a.Name < b.Name ? -1 : 1;
  if (a.StartYM != b.StartYM) return a.StartYM < b.StartYM ? -1 : 1;
  return 0;
}

}  // namespace

bool THolidays::SortsBefore(const THolidayData& a, const THolidayData& b) {
  TJapaneseCollator collator;
  return CompareForSort(a, b, collator) < 0;
}

int THolidays::SortedIndex(const THolidayData& rec) const {
  TJapaneseCollator collator;
  const auto at = std::upper_bound(items_.begin(), items_.end(), rec,
                                   [&](const THolidayData& r, const TRecordPtr& item) {
                                     return CompareForSort(r, *item, collator) < 0;
                                   });
  return static_cast<int>(at - items_.begin());
}

void THolidays::InsertAt(int i, const THolidayData& rec) {
  Changed();
  const size_t at = static_cast<size_t>(std::clamp(i, 0, Count()));
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), MakeRecord(rec));
  if (same_index_) RebuildSameIndex();
}

void THolidays::InsertRows(std::vector<std::pair<int, THolidayData>> rules) {
  if (rules.empty()) return;
  Changed();
  if (rules.size() == 1) {
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(rules.front().first, 0, Count()));
    items_.insert(items_.begin() + at, MakeRecord(std::move(rules.front().second)));
    if (same_index_) RebuildSameIndex();
    return;
  }
  std::vector<TRecordPtr> result;
  result.reserve(items_.size() + rules.size());
  size_t next = 0;
  auto old = items_.begin();
  while (old != items_.end() || next < rules.size()) {
    if (next < rules.size() && rules[next].first == static_cast<int>(result.size())) {
      result.push_back(MakeRecord(std::move(rules[next++].second)));
    } else if (old != items_.end()) {
      result.push_back(std::move(*old++));
    } else {
      break;  // a row past the end: the rest goes last, in order
    }
  }
  for (; next < rules.size(); ++next) result.push_back(MakeRecord(std::move(rules[next].second)));
  items_ = std::move(result);
  if (same_index_) RebuildSameIndex();
}

std::vector<THolidayData> THolidays::TakeRows(const std::vector<int>& rows) {
  std::vector<THolidayData> taken;
  if (rows.empty()) return taken;
  Changed();
  // A record a snapshot may read is copied out and kept for it; any other gives its rule up and
  // goes at once.
  const bool shared = Shared();
  std::vector<TRecordPtr> kept_for_snapshots;
  if (shared) kept_for_snapshots.reserve(rows.size());
  const auto take = [&](TRecordPtr& record) {
    if (shared) {
      taken.push_back(*record);
      kept_for_snapshots.push_back(std::move(record));
    } else {
      taken.push_back(std::move(*record));
      record.reset();
    }
  };
  if (rows.size() == 1 && rows.front() >= 0 && rows.front() < Count()) {
    const auto at = items_.begin() + rows.front();
    take(*at);
    items_.erase(at);
  } else {
    taken.reserve(rows.size());
    size_t next = 0, kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (next < rows.size() && rows[next] == static_cast<int>(i)) {
        ++next;
        take(items_[i]);
        continue;
      }
      if (kept != i) items_[kept] = std::move(items_[i]);
      ++kept;
    }
    items_.resize(kept);
  }
  Retire(kept_for_snapshots);
  if (same_index_) RebuildSameIndex();
  return taken;
}

void THolidays::BeginLoading() {
  if (loading_depth_++ > 0) return;
  loading_ = true;
  same_index_ = std::make_unique<SameIndex>();
  RebuildSameIndex();
}

void THolidays::EndLoading() {
  if (loading_depth_ == 0) return;
  if (--loading_depth_ > 0) return;
  loading_ = false;
  same_index_.reset();
  Sort();
  Notify();
}

void THolidays::RebuildSameIndex() {
  same_index_->Reset(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    same_index_->Insert(SameIndex::TagOf(*items_[i]), i);
  }
}

void THolidays::LoadFromFile(const std::string& path, TDefinitionObserver* observer) {
  Clear();
  MergeFromFile(path, observer);
}

void THolidays::MergeFromFile(const std::string& path, TDefinitionObserver* observer) {
  if (!FileExists(path)) return;
  TTextLineReader reader(path);  // throws before anything changed when the file is unreadable
  MergeLines(reader, observer);
}

void THolidays::MergeFromText(std::string text, TDefinitionObserver* observer) {
  TTextLineReader reader = TTextLineReader::FromText(std::move(text));
  MergeLines(reader, observer);
}

void THolidays::MergeLines(TTextLineReader& reader, TDefinitionObserver* observer) {
  TLoadingScope scope(*this);
  TDefinitionLineReader lines(observer);
  // With an observer: the line each rule came from (0 for rules from before this file), so that
  // a replaced rule can be named by its line.
  std::vector<int> rule_lines;
  if (observer != nullptr) rule_lines.assign(items_.size(), 0);
  while (const std::optional<std::string_view> line = reader.NextLine()) {
    THolidayData rec;
    if (lines.Read(*line, reader.LineNumber(), rec) != TDefinitionLineReader::TLineKind::Rule)
      continue;
    if (observer == nullptr) {
      StoreRule(std::move(rec));
      continue;
    }
    const int line_no = reader.LineNumber();
    if (const int same = FindSameIndex(rec); same >= 0) {
      TReadNote note;
      note.Problem = TReadProblem::Replaces;
      note.Line = line_no;
      note.Text = rec.Name;
      note.EarlierLine = rule_lines[static_cast<size_t>(same)];
      observer->Noted(note);
    }
    const int index = StoreRule(std::move(rec));
    rule_lines.resize(items_.size(), 0);
    rule_lines[static_cast<size_t>(index)] = line_no;
  }
  lines.Finish(reader);
  scope.Finish();
}

void THolidays::SaveToFile(const std::string& path) const {
  // The whole file is built in memory and then replaces the target in one step, so that a
  // failed write leaves the old file as it was.
  WriteFileAtomically(path, Snapshot().DefinitionText());
}

}  // namespace hol
