#include "cli/day_entries.h"

namespace hol {

TEntrySource EntrySource(const THolidays& holidays, const THolidayData* entry) {
  if (entry == &holidays.SubstHoliday) return TEntrySource::Substitute;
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

bool DayListHasHoliday(const THolidays& holidays) {
  for (const THolidayData* entry : holidays.DayList) {
    if (entry != nullptr && KindOf(*entry) == rkHoliday) return true;
  }
  return false;
}

}  // namespace hol
