// Rules compared by their whole content: the collection's sort leaves rules of equal sort keys in
// no fixed order, so collections are compared as their rules ordered by content.
#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

#include "rules/holiday_data.h"
#include "rules/holidays.h"

namespace hol::testing {

// Every field and text of a rule as one key.
inline auto ContentKey(const THolidayData& r) {
  return std::tie(r.Attr, r.MonthSpec, r.DaySpec, r.Weekdays, r.StartYM, r.EndYM, r.YearSpec, r.Name, r.Comment);
}

// True when the content of a goes before that of b.
inline bool ContentBefore(const THolidayData& a, const THolidayData& b) { return ContentKey(a) < ContentKey(b); }

// The rules of a collection ordered by their content.
inline std::vector<THolidayData> ContentsInOrder(const THolidays& rules) {
  std::vector<THolidayData> out;
  out.reserve(static_cast<size_t>(rules.Count()));
  for (int i = 0; i < rules.Count(); ++i) out.push_back(*rules.Items(i));
  std::sort(out.begin(), out.end(), ContentBefore);
  return out;
}

}  // namespace hol::testing
