/*
 * Marks each row whose rule the calendar lists on a day of the month: every day's entries go into
 * one record table, and each row's record pointer is then looked up there.
 */
#include "rules/month_rules.h"

#include <optional>

#include "common/date_serial.h"
#include "rules/day_query.h"
#include "rules/holidays.h"
#include "rules/record_table.h"

namespace hol {

std::vector<uint8_t> RowsWithDayIn(const THolidays& rules, int year, int month) {
  std::vector<uint8_t> rows(static_cast<size_t>(rules.Count()), 0);
  const std::optional<DateSerial> first = TryEncodeDate(year, month, 1);
  // An invalid year or month gives all zeros.
  if (!first || rules.Count() == 0) return rows;
  TDayQuery query(rules);
  TRecordTable listed;
  const int days = DaysInMonth(year, month);
  for (int day = 0; day < days; ++day) {
    // Day is an offset from the 1st, so 0 is the first day.
    for (const THolidayData* entry : query.Entries(*first + day).Entries) listed.Insert(entry, 0);
  }
  if (listed.Count() == 0) return rows;
  for (int i = 0; i < rules.Count(); ++i) {
    if (listed.Find(rules.Items(i)) >= 0) rows[static_cast<size_t>(i)] = 1;
  }
  return rows;
}

}  // namespace hol
