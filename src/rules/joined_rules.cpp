/*
 * Gathers the rules of one import by identity: Add asks the tag index for an earlier rule with the
 * same kind, start and name, and then either ORs the new day mask into that rule, reports it as
 * blocking, or appends the new rule. TakeRules hands the vector over and empties the index so that
 * gathering can begin again.
 */
#include "rules/joined_rules.h"

#include <utility>

#include "rules/holiday_op.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// True for a rule on the days of a day mask (no day mode), with at least one day.
bool OnMaskDays(const THolidayData& rec) {
  // THolidayOp takes a writable pointer; only GetFlag and GetField are called here.
  THolidayOp op(const_cast<THolidayData*>(&rec));
  return !op.GetFlag(flDayMode) && op.GetField(rfDayMask) != 0;
}

}  // namespace

bool CanJoinDays(const THolidayData& a, const THolidayData& b) {
  if (!OnMaskDays(a) || !OnMaskDays(b)) return false;
  // With a's days copied onto b, the equality test ignores only DaySpec: a on the 3rd and b on the
  // 5th of one month, equal otherwise, compare equal.
  THolidayData withDaysOfA = b;
  withDaysOfA.DaySpec = a.DaySpec;
  return withDaysOfA == a;
}

TJoinedRules::TJoinedRules(std::function<bool(const THolidayData&)> may_join)
    : may_join_(std::move(may_join)) {}

TJoinedRules::TAddition TJoinedRules::Add(THolidayData&& rec) {
  const uint32_t tag = TIdentityIndex::TagOf(rec);
  const int same = index_.Find(tag, [&](size_t i) { return SameIdentity(rules_[i], rec); });
  if (same >= 0) {
    THolidayData& earlier = rules_[static_cast<size_t>(same)];
    if ((!may_join_ || may_join_(earlier)) && CanJoinDays(earlier, rec)) {
      // The union of the masks, so the rule falls on the days of both.
      earlier.DaySpec |= rec.DaySpec;
      return {TAdded::Joined, static_cast<size_t>(same)};
    }
    return {TAdded::SameIdentity, static_cast<size_t>(same)};
  }
  // The position is recorded before the push, so it equals the new rule's index.
  index_.Insert(tag, rules_.size());
  rules_.push_back(std::move(rec));
  return {TAdded::New, rules_.size() - 1};
}

std::vector<THolidayData> TJoinedRules::TakeRules() {
  // Positions would name moved-out rules, so the index is emptied too.
  index_.Reset(0);
  std::vector<THolidayData> taken = std::move(rules_);
  rules_.clear();
  return taken;
}

}  // namespace hol
