// Steps of the rule collection for undo and redo.
#include "app/rule_history.h"

#include <algorithm>
#include <unordered_map>

#include "rules/holidays.h"

namespace hol {
namespace {

// The rule as it is compared and kept: its mark (the list's selection) does not count.
THolidayData Unmarked(const THolidayData& rule) {
  THolidayData copy = rule;
  copy.Mark = 0;
  return copy;
}

bool SameContent(const THolidayData& kept, const THolidayData& now) {
  return kept.Attr == now.Attr && kept.MonthSpec == now.MonthSpec && kept.DaySpec == now.DaySpec &&
         kept.Weekdays == now.Weekdays && kept.StartYM == now.StartYM && kept.EndYM == now.EndYM &&
         kept.YearSpec == now.YearSpec && kept.Name == now.Name && kept.Comment == now.Comment;
}

// Positions (into values) of a longest strictly increasing run of values, ascending.
std::vector<size_t> LongestIncreasing(const std::vector<int>& values) {
  if (std::is_sorted(values.begin(), values.end())) {
    std::vector<size_t> all(values.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    return all;
  }
  std::vector<size_t> tails;  // tails[k]: position of the smallest end of a run of length k + 1
  std::vector<size_t> before(values.size(), SIZE_MAX);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                     [&](size_t p, int v) { return values[p] < v; });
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

// A stand-in rule whose kind, start and name no other stand-in shares.
THolidayData StandIn(int i) {
  THolidayData rule;
  rule.StartYM = static_cast<uint32_t>(i);
  return rule;
}

}  // namespace

TRuleState::TRuleState(const THolidays& rules) {
  entries_.reserve(static_cast<size_t>(rules.Count()));
  for (int i = 0; i < rules.Count(); ++i) {
    const THolidayData* rule = rules.Items(i);
    entries_.push_back({rule, Unmarked(*rule)});
  }
}

std::optional<TRuleStep> TRuleStep::Between(TRuleState&& before, const THolidays& after) {
  std::vector<TRuleState::TEntry>& old = before.Entries();
  std::unordered_map<const THolidayData*, int> old_rows;
  old_rows.reserve(old.size());
  for (size_t i = 0; i < old.size(); ++i) old_rows.emplace(old[i].Address, static_cast<int>(i));

  // The rules still there unchanged, as (row after, row before).
  std::vector<int> new_rows, from_rows;
  for (int j = 0; j < after.Count(); ++j) {
    const THolidayData* rule = after.Items(j);
    const auto found = old_rows.find(rule);
    if (found == old_rows.end()) continue;
    if (!SameContent(old[static_cast<size_t>(found->second)].Content, *rule)) continue;
    new_rows.push_back(j);
    from_rows.push_back(found->second);
  }
  // Of those, the most that kept their order stay; the others count as taken out and put in.
  std::vector<bool> stays_before(old.size(), false),
      stays_after(static_cast<size_t>(after.Count()), false);
  for (size_t p : LongestIncreasing(from_rows)) {
    stays_before[static_cast<size_t>(from_rows[p])] = true;
    stays_after[static_cast<size_t>(new_rows[p])] = true;
  }

  TRuleStep step;
  step.count_before_ = static_cast<int>(old.size());
  step.count_after_ = after.Count();
  for (size_t i = 0; i < old.size(); ++i) {
    if (!stays_before[i])
      step.removed_.emplace_back(static_cast<int>(i), std::move(old[i].Content));
  }
  for (int j = 0; j < after.Count(); ++j) {
    if (!stays_after[static_cast<size_t>(j)])
      step.added_.emplace_back(j, Unmarked(*after.Items(j)));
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
  if (rules.Count() != count_from) return changed;  // not the collection this step knows
  std::vector<THolidayData> result;
  result.reserve(static_cast<size_t>(count_to));
  size_t next_out = 0, next_in = 0;
  int from = 0;
  for (int row = 0; row < count_to; ++row) {
    if (next_in < in.size() && in[next_in].first == row) {
      result.push_back(in[next_in++].second);
      changed.Rows.push_back(row);
      continue;
    }
    while (next_out < out.size() && out[next_out].first == from) {
      ++next_out;
      ++from;
    }
    result.push_back(Unmarked(*rules.Items(from++)));
  }
  const int first_out = out.empty() ? count_to : out.front().first;
  const int first_in = in.empty() ? count_to : in.front().first;
  changed.FirstChange = std::max(0, std::min({first_out, first_in, count_to - 1}));
  ReplaceAllRules(rules, std::move(result));
  return changed;
}

void ReplaceAllRules(THolidays& holidays, std::vector<THolidayData>&& rules) {
  // The collection announces once, at the end, whatever it takes to get there.
  struct TQuiet {
    THolidays& Rules;
    std::function<void(THolidays&, int)> OnChange;
    explicit TQuiet(THolidays& rules) : Rules(rules), OnChange(std::move(rules.OnChange)) {
      Rules.OnChange = nullptr;
    }
    ~TQuiet() { Rules.OnChange = std::move(OnChange); }
  };
  {
    TQuiet quiet(holidays);
    const int count = static_cast<int>(rules.size());
    holidays.ClearMarks();
    if (holidays.Count() > count) {
      for (int i = count; i < holidays.Count(); ++i) holidays.SetMarked(i, 1);
      holidays.DeleteMarked();
    }
    if (holidays.Count() < count) {
      // Stand-ins fill the missing places; every rule becomes one first, so that none of
      // them replaces a rule.
      const bool auto_sort = holidays.AutoSort();
      holidays.SetAutoSort(false);
      for (int i = 0; i < holidays.Count(); ++i) *holidays.Items(i) = StandIn(i);
      for (int i = holidays.Count(); i < count; ++i) holidays.AddOrReplace(StandIn(i));
      holidays.SetAutoSort(auto_sort);
    }
    for (int i = 0; i < count; ++i) {
      THolidayData& rule = *holidays.Items(i);
      rule = std::move(rules[static_cast<size_t>(i)]);
      rule.Mark = 0;
    }
    holidays.RulesEdited();  // the rules were written through their pointers
  }
  if (holidays.OnChange) holidays.OnChange(holidays, holidays.Count());
}

}  // namespace hol
