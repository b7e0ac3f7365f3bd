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

int RuleKind(const THolidayData& rec) {
  // One accessor re-pointed for every call: building one allocates its old-calendar converter.
  thread_local THolidayOp op;
  op.Rec = const_cast<THolidayData*>(&rec);
  const int kind = static_cast<int>(op.GetField(rfKind));
  op.Rec = nullptr;
  return kind;
}

bool DayListHasHoliday(const THolidays& holidays) {
  for (const THolidayData* entry : holidays.DayList) {
    if (entry != nullptr && RuleKind(*entry) == 0) return true;
  }
  return false;
}

}  // namespace hol
