/*
 * Steps op through the days from `from`, keeping those its rule matches, until count are found or
 * days run out.
 */
#include "app/rule_preview.h"

#include "rules/holiday_op.h"

namespace hol {

std::vector<DateSerial> NextDates(THolidayOp& op, DateSerial from, int count, int days) {
  std::vector<DateSerial> dates;
  if (!op.Rec || count <= 0) return dates;
  for (int i = 0; i < days && static_cast<int>(dates.size()) < count; ++i) {
    op.SetDate(from + i);
    if (op.Matches()) dates.push_back(from + i);
  }
  return dates;
}

}  // namespace hol
