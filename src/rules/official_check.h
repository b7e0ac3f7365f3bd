// The days off of a collection (national holidays, substitute and citizens' holidays) compared
// with the government's list, and the rules that add the days the collection lacks.
#pragma once

#include <string>
#include <vector>

#include "common/date_serial.h"
#include "rules/holiday_data.h"
#include "rules/official_list.h"

namespace hol {

class THolidays;

// A date on which the list and the collection differ, with both names (code page 932; empty
// for the side that has no day off there).
struct TOfficialDifference {
  DateSerial Date = 0;
  std::string ListName;
  std::string OurName;
};

// The outcome of a comparison over the years the list covers.
struct TOfficialComparison {
  int FirstYear = 0;
  int LastYear = 0;
  int ListDays = 0;                          // days off in the list
  int OurDays = 0;                           // days off of the collection in those years
  std::vector<TOfficialDifference> Missing;  // in the list, not a day off of ours
  std::vector<TOfficialDifference> Excess;   // a day off of ours, not in the list
  std::vector<TOfficialDifference> Renamed;  // both have the date under other names

  // True when both have the same dates (names do not count).
  bool DatesAgree() const { return Missing.empty() && Excess.empty(); }
};

// Compares the days off of the rules with a readable list, date by date from 1 January of its
// first year to 31 December of its last. The list's "休日" matches a substitute or citizens'
// holiday of ours under any name. The collection is not changed.
TOfficialComparison CompareWithOfficialList(const THolidays& rules, const TOfficialList& list);

// The rules that would add the missing days.
struct TMissingDayRules {
  std::vector<THolidayData> Rules;        // one-off 祝日 rules, one per month and name
  std::vector<TOfficialDifference> Held;  // days not added: a rule of that kind, start and
                                          // name is already there and would be replaced
};

// One-off 祝日 rules for the missing days of a comparison: that month only, those days, no
// substitution, named as in the list; missing days of one month with the same name share a rule
// (a rule is known by kind, start and name). A day whose rule would replace a rule of the
// collection is held back instead.
TMissingDayRules RulesForMissingDays(const TOfficialComparison& comparison, const THolidays& rules);

}  // namespace hol
