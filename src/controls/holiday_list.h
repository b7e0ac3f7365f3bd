// The month grid's own compact list of holiday records (no user-interface dependency).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/date_serial.h"

namespace hol {

// One compact holiday record of the month grid's list.
struct THolidayRec {
  // 0, 1: a day off; 2: listed only; 3: listed only when AllKinds is set.
  uint8_t Kind = 0;
  // Week rule: weekday mask (bit 0 = Sunday); solar-term rule: the term index 0..23.
  uint8_t Param = 0;
  // month*256+day, day alone (every month), month*256 (solar-term day) or a week rule (bit 7).
  uint16_t DateCode = 0;
  // First and last year in which the record applies.
  int32_t StartYear = 0;
  int32_t EndYear = 0;
  // Name (code page 932).
  std::string Name;
};

// An owned list of holiday records that answers whether a day is a holiday.
class THolidayList {
 public:
  THolidayList();
  THolidayList(const THolidayList&) = delete;
  THolidayList& operator=(const THolidayList&) = delete;

  // Appends a copy of the record; returns the stored record.
  THolidayRec* Add(const THolidayRec& rec);
  // Number of records.
  int Count() const { return static_cast<int>(items_.size()); }
  // Record i, 0 .. Count()-1.
  THolidayRec* Items(int i) const { return items_[static_cast<size_t>(i)].get(); }
  // Frees every record; DayHolidays and SubstituteRec stay as they are.
  void Clear();

  // Does the record fall on the date, given the solar term beginning on it (-1 for none)?
  static bool Matches(const THolidayRec& rec, int term, DateSerial date);
  // Does any record of kind 0 or 1 fall on the date?
  bool IsHoliday(DateSerial date) const;
  // Is the date a holiday (a substitute Monday included)? Fills DayHolidays, sorted.
  bool CheckDay(DateSerial date);

  // The records that matched the date of the last CheckDay: higher kind first, then by name.
  const std::vector<const THolidayRec*>& DayHolidays() const { return day_holidays_; }
  // The built-in substitute holiday record ("振替休日"), never part of the list.
  const THolidayRec& SubstituteRec() const { return substitute_; }
  // When set, records of kind 3 take part in CheckDay.
  bool AllKinds = false;

 private:
  std::vector<std::unique_ptr<THolidayRec>> items_;
  std::vector<const THolidayRec*> day_holidays_;
  THolidayRec substitute_;
};

}  // namespace hol
