// The rules of a collection sorted into the days they can fall on, so that a day is answered from
// the rules that can fall on it instead of from every rule.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/date_serial.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"

namespace hol {

// Rule indices (list positions) by the Gregorian days a rule can fall on. Each rule is kept by
// the finest key its fields allow: month and day for day-mask rules, month and twelve-branch day
// for branch-day rules, the month for every other rule. A rule is kept in every month it can
// reach: old-calendar months in the Gregorian months they overlap, solar terms in the months
// around their term, doyo rules in the doyo months, periods in the months they span; a rule
// whose months cannot be bounded is kept in all twelve. Never missing a rule matters more than
// keeping few.
class TDayBuckets {
 public:
  TDayBuckets();
  // Adds a rule; rules must come in ascending index order.
  void Add(const THolidayData& rule, uint32_t index);
  // Appends, in ascending order, the index of every rule that may fall on the date.
  void Collect(DateSerial date, std::vector<uint32_t>& out) const;
  // Whether no rule was added.
  bool Empty() const { return empty_; }

 private:
  static constexpr int kDayKeys = 12 * 31;
  static constexpr int kBranchKeys = 12 * 12;
  std::vector<std::vector<uint32_t>> buckets_;  // day keys, then branch keys, then months
  bool empty_ = true;
};

// The rules a substitution can move (later or earlier) across days blocked by one mask.
struct TMovedRules {
  int Step = 0;        // -1: moved later, so they come from earlier days; +1: moved earlier
  uint32_t Block = 0;  // the blocked-day mask they share
  TDayBuckets Rules;   // by the days they fall on before moving
};

// The index of one state of a collection.
class TDayIndex {
 public:
  // Indexes the rules, given in list order.
  explicit TDayIndex(const std::vector<const THolidayData*>& rules);

  // National holiday rules (flNationalHoliday) by the days they fall on.
  const TDayBuckets& National() const { return national_; }
  // Every other rule by the days it falls on.
  const TDayBuckets& Others() const { return others_; }
  // The other rules that move when blocked, grouped by direction and blocked-day mask.
  const std::vector<TMovedRules>& Moved() const { return moved_; }
  // The words of rule i as they were indexed.
  const TRuleWords& Words(uint32_t i) const { return words_[i]; }

 private:
  std::vector<TRuleWords> words_;
  TDayBuckets national_;
  TDayBuckets others_;
  std::vector<TMovedRules> moved_;
};

// The Gregorian months (bit m-1 for month m) on which a rule can fall, before any move.
uint32_t MonthsOfRule(const THolidayData& rule);

}  // namespace hol
