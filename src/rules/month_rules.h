// The rules of a collection that have a day in one month: the event list's month filter.
#pragma once

#include <cstdint>
#include <vector>

namespace hol {

class THolidays;

// For each row of the collection, 1 when the calendar lists its rule on a day of month (1..12)
// of year, else 0: where the rule falls, or where a substitution moves it, within its span and
// its years (a rule that is cancelled on a day does not count for it). Asks the collection's
// day index for each day of the month (TDayQuery::Entries), so it costs about a month of the
// calendar page. No row counts for a month that does not exist.
std::vector<uint8_t> RowsWithDayIn(const THolidays& rules, int year, int month);

}  // namespace hol
