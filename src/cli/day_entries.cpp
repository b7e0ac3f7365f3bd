/*
 * Classifies an entry of a day's answer by address: the answer's substitute holiday, the
 * collection's citizens' holiday, or else a rule; and names each class for output.
 */
#include "cli/day_entries.h"

namespace hol {

TEntrySource EntrySource(const THolidays& holidays, const TDayAnswer& day,
                         const THolidayData* entry) {
  if (entry == day.Substitute.get()) return TEntrySource::Substitute;
  if (entry == &holidays.CitizensHoliday) return TEntrySource::Citizens;
  return TEntrySource::Rule;
}

const char* EntrySourceText(TEntrySource source) {
  switch (source) {
    case TEntrySource::Substitute: return "substitute";
    case TEntrySource::Citizens: return "citizens";
    case TEntrySource::Rule: break;
  }
  return "rule";
}

}  // namespace hol
