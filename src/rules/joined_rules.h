// The rules one import makes, gathered by identity (kind, start, name): a rule with the identity
// of an earlier one gives its days to that one when one rule can hold both, so that lines or
// events of one month with one name (a meeting listed day by day, an orientation over three
// days) make one rule and none replaces another.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "rules/holiday_data.h"
#include "rules/identity_index.h"

namespace hol {

// True when b can be joined into a: both fall on days of a day mask and differ in nothing else
// (kind, look, months, weekdays, span, years, name and comment). The rule with the days of both
// then falls on exactly the days either falls on.
bool CanJoinDays(const THolidayData& a, const THolidayData& b);

class TJoinedRules {
 public:
  // may_join, when given, says which earlier rules may take the days of a later one (the
  // iCalendar import joins single events of one month only).
  explicit TJoinedRules(std::function<bool(const THolidayData&)> may_join = {});

  // What Add did.
  enum class TAdded {
    New,           // the rule was added
    Joined,        // its days were joined into the earlier rule with its identity
    SameIdentity,  // an earlier rule has its identity and cannot take its days: not added
  };
  struct TAddition {
    TAdded How = TAdded::New;
    size_t Rule = 0;  // the rule added, joined into, or with the identity
  };
  // Adds a rule (unmarked) unless one with its identity is there; a rule not added is left as
  // it was.
  TAddition Add(THolidayData&& rec);

  // The rules, in the order they were first added.
  const std::vector<THolidayData>& Rules() const { return rules_; }
  // Takes the rules out (the gathering is empty afterwards).
  std::vector<THolidayData> TakeRules();

 private:
  std::function<bool(const THolidayData&)> may_join_;
  std::vector<THolidayData> rules_;
  TIdentityIndex index_;
};

}  // namespace hol
