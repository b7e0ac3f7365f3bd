// Steps of the rule collection for undo and redo.
#include "app/document/rule_history.h"

#include <algorithm>
#include <unordered_map>

#include "rules/holidays.h"
#include "rules/rule_identity.h"

namespace hol {
namespace {

// Positions (into values) of a longest strictly increasing run of values, ascending.
std::vector<size_t> LongestIncreasing(const std::vector<int>& values) {
  // When the values already ascend, every position is kept and the search below is skipped.
  if (std::is_sorted(values.begin(), values.end())) {
    std::vector<size_t> all(values.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
  }
  // Each tail's value is the smallest end among runs of its length, so tails stay ascending and
  // lower_bound finds where a value extends a run. For values 2, 0, 1: tails becomes [0], then
  // [1], then [1, 2], and the walk back yields positions 1 and 2.
  std::vector<size_t> tails;  // tails[k]: position of the smallest end of a run of length k + 1
  std::vector<size_t> before(values.size(), SIZE_MAX);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                     [&](size_t p, int v) { return values[p] < v; });
    // before links each position to the end of the shorter run it extends, so the chain read back
    // from the last tail is one longest run.
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<size_t> run;
  for (size_t p = tails.empty() ? SIZE_MAX : tails.back(); p != SIZE_MAX; p = before[p]) {
    run.push_back(p);
  }
  std::reverse(run.begin(), run.end());
  return run;
}

}  // namespace

TRuleState::TRuleState(const THolidays& rules) {
  const auto n = static_cast<size_t>(rules.Count());
  addresses_.reserve(n);
  content_of_.reserve(n);
  contents_.reserve(n);
  for (int i = 0; i < rules.Count(); ++i) {
    const THolidayData* rule = rules.Items(i);
    addresses_.push_back(rule);
    content_of_.push_back(static_cast<int32_t>(contents_.size()));
    contents_.push_back(*rule);
  }
}

// Rules whose identity hash is outside may_change get -1 and no copy; Between then takes them as
// unchanged wherever their address is still present.
TRuleState::TRuleState(const THolidays& rules, const std::unordered_set<size_t>& may_change) {
  const auto n = static_cast<size_t>(rules.Count());
  addresses_.reserve(n);
  content_of_.reserve(n);
  for (int i = 0; i < rules.Count(); ++i) {
    const THolidayData* rule = rules.Items(i);
    addresses_.push_back(rule);
    if (may_change.contains(IdentityHash(*rule))) {
      content_of_.push_back(static_cast<int32_t>(contents_.size()));
      contents_.push_back(*rule);
    } else {
      content_of_.push_back(-1);
    }
  }
}

std::optional<TRuleStep> TRuleStep::Between(TRuleState&& before, const THolidays& after) {
  const std::vector<const THolidayData*>& old = before.Addresses();
  std::unordered_map<const THolidayData*, int> old_rows;
  old_rows.reserve(old.size());
  for (size_t i = 0; i < old.size(); ++i) old_rows.emplace(old[i], static_cast<int>(i));

  // The rules still there unchanged, as (row after, row before).
  std::vector<int> new_rows, from_rows;
  // Rules are matched by record address, so a rule counts as still there only if the same record
  // survived. A matching record whose copied content differs is left to count as taken out and put
  // in.
  for (int j = 0; j < after.Count(); ++j) {
    const THolidayData* rule = after.Items(j);
    const auto found = old_rows.find(rule);
    if (found == old_rows.end()) continue;
    const THolidayData* kept = before.Content(static_cast<size_t>(found->second));
    if (kept != nullptr && *kept != *rule) continue;
    new_rows.push_back(j);
    from_rows.push_back(found->second);
  }
  // Of those, the most that kept their order stay; the others count as taken out and put in.
  std::vector<bool> stays_before(old.size(), false),
      stays_after(static_cast<size_t>(after.Count()), false);
  // Only the kept rules whose old rows stay ascending are left in place. For from_rows 2, 0, 1,
  // the rules from old rows 0 and 1 stay, and the one from old row 2 is recorded as removed and
  // added.
  for (size_t p : LongestIncreasing(from_rows)) {
    stays_before[static_cast<size_t>(from_rows[p])] = true;
    stays_after[static_cast<size_t>(new_rows[p])] = true;
  }

  TRuleStep step;
  step.count_before_ = static_cast<int>(old.size());
  step.count_after_ = after.Count();
  for (size_t i = 0; i < old.size(); ++i) {
    if (stays_before[i]) continue;
    // A copied content is moved out of the consumed state. Otherwise the live record is copied,
    // since an uncopied rule can only have moved.
    THolidayData* content = before.Content(i);
    // A rule not copied leaves its place only by moving (its record is still there).
    step.removed_.emplace_back(static_cast<int>(i),
                               content != nullptr ? std::move(*content) : *old[i]);
  }
  for (int j = 0; j < after.Count(); ++j) {
    if (!stays_after[static_cast<size_t>(j)]) step.added_.emplace_back(j, *after.Items(j));
  }
  if (step.removed_.empty() && step.added_.empty()) return std::nullopt;
  return step;
}

TChangedRows TRuleStep::Undo(THolidays& rules) const {
  return Apply(rules, added_, removed_, count_after_, count_before_);
}

TChangedRows TRuleStep::Redo(THolidays& rules) const {
  return Apply(rules, removed_, added_, count_before_, count_after_);
}

TChangedRows TRuleStep::Apply(THolidays& rules, const TPlaced& out, const TPlaced& in,
                              int count_from, int count_to) {
  TChangedRows changed;
  // A collection of another size is left untouched, and the returned rows are empty.
  if (rules.Count() != count_from) return changed;  // not the collection this step knows
  std::vector<int> out_rows;
  out_rows.reserve(out.size());
  for (const auto& placed : out) out_rows.push_back(placed.first);
  // Out rows count in the current collection and in rows in the result, so removal must come
  // first.
  rules.TakeRows(out_rows);
  rules.InsertRows(in);
  changed.Rows.reserve(in.size());
  for (const auto& placed : in) changed.Rows.push_back(placed.first);
  // FirstChange is the earliest row touched, clamped to the result. Taking rows 5 and 6 out of 7
  // gives min(5, 5, 4) = 4; an empty result gives 0.
  const int first_out = out.empty() ? count_to : out.front().first;
  const int first_in = in.empty() ? count_to : in.front().first;
  changed.FirstChange = std::max(0, std::min({first_out, first_in, count_to - 1}));
  return changed;
}

}  // namespace hol
