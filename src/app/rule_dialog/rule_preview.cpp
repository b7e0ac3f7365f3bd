/*
 * Finds the days a rule falls on by setting op to each day from `from` to `last` in turn and
 * stopping after count matches; YearsLater moves a date by whole years, clamping the day to the
 * month's length.
 */
#include "app/rule_dialog/rule_preview.h"

#include <algorithm>

#include "rules/holiday_op.h"

namespace hol {

DateSerial YearsLater(DateSerial date, int years) {
  const YMD ymd = DecodeDate(date);
  const int year = ymd.year + years;
  return EncodeDate(year, ymd.month, std::min(ymd.day, DaysInMonth(year, ymd.month)));
}

std::vector<DateSerial> NextDates(THolidayOp& op, DateSerial from, DateSerial last, int count) {
  std::vector<DateSerial> dates;
  if (!op.Rec) return dates;
  for (DateSerial day = from; day <= last && static_cast<int>(dates.size()) < count; ++day) {
    op.SetDate(day);
    if (op.Matches()) dates.push_back(day);
  }
  return dates;
}

}  // namespace hol
