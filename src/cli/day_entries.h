// What the day list of a date holds, as the commands describe it.
#pragma once

#include "rules/holidays.h"

namespace hol {

// Where a day-list entry comes from.
enum class TEntrySource { Rule, Substitute, Citizens };

// The source of an entry of the collection's day list.
TEntrySource EntrySource(const THolidays& holidays, const THolidayData* entry);

// "rule", "substitute" or "citizens".
const char* EntrySourceText(TEntrySource source);

// True when the current day list holds an entry of kind 0 (a national holiday, a substitute
// holiday or a citizens' holiday).
bool DayListHasHoliday(const THolidays& holidays);

}  // namespace hol
