/*
 * Keeps an owned list of compact holiday records and tests dates against them. Matches reads a
 * record's DateCode as a fixed month and day, a day of every month, a solar-term day or a week
 * rule. IsHoliday and CheckDay run the records through it, computing the date's solar term once
 * per call. CheckDay also adds the built-in substitute record for a Monday after a holiday, and it
 * leaves the matched records in day_holidays_, sorted, until the next CheckDay or Clear.
 */
#include "controls/holiday_list.h"

#include <algorithm>

#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "common/japanese_collator.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// Locale-aware, case-sensitive order of two code page 932 names (the bytes decide ties).
bool NameLess(const std::string& a, const std::string& b) {
  // One collator per thread, built once and reused by every comparison in the sort.
  thread_local TJapaneseCollator collator;
  return collator.Compare(a, b) < 0;
}

}  // namespace

THolidayList::THolidayList() {
  substitute_.Kind = 0;
  substitute_.Param = 2;
  substitute_.DateCode = 0;
  substitute_.StartYear = 0;
  substitute_.EndYear = 0;
  substitute_.Name = Sjis("振替休日");
}

THolidayRec* THolidayList::Add(const THolidayRec& rec) {
  // Records live on the heap, so the returned pointer and those in day_holidays_ stay valid when
  // the vector grows.
  items_.push_back(std::make_unique<THolidayRec>(rec));
  return items_.back().get();
}

void THolidayList::Clear() {
  // DayHolidays may point at the records about to go; it only describes the last CheckDay,
  // so it must not keep dangling pointers.
  day_holidays_.erase(std::remove_if(day_holidays_.begin(), day_holidays_.end(),
                                     [this](const THolidayRec* r) { return r != &substitute_; }),
                      day_holidays_.end());
  items_.clear();
}

bool THolidayList::Matches(const THolidayRec& rec, int term, DateSerial date) {
  const YMD ymd = DecodeDate(date);
  if (ymd.year < rec.StartYear || ymd.year > rec.EndYear) return false;
  const int code = rec.DateCode;
  const int low = code & 0xFF;
  if ((low & 0x80) == 0) {
    // A plain code matches month*256+day, a bare day in any month, or month*256 with Param equal
    // to the date's solar term.
    if (code == ymd.month * 256 + ymd.day) return true;
    if (code == ymd.day) return true;
    if (code == ymd.month * 256 && rec.Param == term) return true;
    return false;
  }
  const int month = code >> 8;
  if (month != 0 && month != ymd.month) return false;
  const int block = (ymd.day - 1) / 7;  // 0..4
  // With bit 6 clear, the low six bits give one week number, so 0x82 means days 8 to 14; with bit
  // 6 set, bits 0..4 are a mask of weeks, block 0 being days 1..7 and block 4 days 29..31.
  const bool hit = (low & 0x40) == 0 ? block + 1 == (low & 0x3F) : ((low >> block) & 1) != 0;
  const int weekday = WeekdayIndex(DayOfWeek(date));  // 0 = Sunday
  return hit && ((rec.Param >> weekday) & 1) != 0;
}

bool THolidayList::IsHoliday(DateSerial date) const {
  if (items_.empty()) return false;
  const int term = SolarTermOfDay(date);
  for (const auto& rec : items_) {
    if (rec->Kind < 2 && Matches(*rec, term, date)) return true;
  }
  return false;
}

bool THolidayList::CheckDay(DateSerial date) {
  day_holidays_.clear();
  bool holiday = false;
  if (!items_.empty()) {
    const int term = SolarTermOfDay(date);
    for (const auto& rec : items_) {
      if (rec->Kind == 3 && !AllKinds) continue;
      if (Matches(*rec, term, date)) {
        day_holidays_.push_back(rec.get());
        if (rec->Kind < 2) holiday = true;
      }
    }
    // A Monday with no day off of its own gets the substitute record when the Sunday before is a
    // holiday under kinds 0 and 1.
    if (!holiday && DayOfWeek(date) == wdMonday && IsHoliday(date - 1)) {
      day_holidays_.push_back(&substitute_);
      holiday = true;
    }
  }
  // The stable sort keeps list order for records of equal kind and equal name.
  std::stable_sort(day_holidays_.begin(), day_holidays_.end(),
                   [](const THolidayRec* a, const THolidayRec* b) {
                     if (a->Kind != b->Kind) return a->Kind > b->Kind;
                     return NameLess(a->Name, b->Name);
                   });
  return holiday;
}

}  // namespace hol
