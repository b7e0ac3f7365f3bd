// What the day list of a date holds, as the commands describe it.
#pragma once

#include "rules/holidays.h"

namespace hol {

// Where a day-list entry comes from.
enum class TEntrySource { Rule, Substitute, Citizens };

// The source of an entry of a day's answer from the collection.
TEntrySource EntrySource(const THolidays& holidays, const TDayAnswer& day,
                         const THolidayData* entry);

// "rule", "substitute" or "citizens".
const char* EntrySourceText(TEntrySource source);

}  // namespace hol
