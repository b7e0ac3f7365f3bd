// What the calendar shows for one day, asked of a rule collection without changing it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "almanac/kyureki.h"
#include "almanac/seasonal_days.h"
#include "common/date_serial.h"
#include "rules/calendar_look.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"

namespace hol {

class THolidays;

// One day's answer, a value: the rules listed for the day, the cell's colour, the old calendar's
// date, rokuyo and solar term, and the seasonal days.
struct TDayAnswer {
  DateSerial Date = 0;
  // In the order the day lists them: national holidays, a substitute or citizens' holiday, then
  // every other rule falling on the day or moved onto it. Entries point at rules of the
  // collection (valid while it is unchanged) or at Substitute.
  std::vector<const THolidayData*> Entries;
  uint32_t Color = 0;      // the cell's background
  TKyureki Old;            // computed for the date
  TSeasonalDays Seasonal;  // the seasonal days (雑節) of the date (names: SeasonalDayNames)
  // The substitute holiday (振替休日) of the day with its name for the day, or null.
  std::shared_ptr<const THolidayData> Substitute;

  // The names of the entries, each followed by CR LF.
  std::string Text() const;
  // Whether a national holiday, substitute or citizens' holiday is listed (kind 0).
  bool HasHoliday() const;
  // Whether the day is a day off: a rule of kind 0 (祝日) or 1 (休日) is listed.
  bool HasDayOff() const;
};

// Asks a collection for days. Keeps its own accessor (with the evaluator's memo of the days
// last asked), so a query never moves an accessor anyone else holds. The collection's day index
// is taken afresh for every day, so a query sees the rules as they are.
class TDayQuery {
 public:
  // Cells are coloured with colors, which must outlive the query (the calendar's look; the
  // default colours without one).
  explicit TDayQuery(const THolidays& rules,
                     const TCellColors& colors = DefaultCalendarLook().Colors);
  TDayQuery(const TDayQuery&) = delete;
  TDayQuery& operator=(const TDayQuery&) = delete;

  // The whole answer of a date: entries, colour, old calendar and seasonal days.
  TDayAnswer Day(DateSerial date);
  // Only the entries of a date (the answer's Entries and Substitute; no colour, no old calendar,
  // no seasonal days).
  TDayAnswer Entries(DateSerial date);
  // The first national holiday rule falling on the date, in list order, or null.
  const THolidayData* NationalHolidayOn(DateSerial date);

  // The same entries evaluated rule by rule over the whole list, without the index (for tests
  // that compare the two).
  TDayAnswer EntriesWithoutIndex(DateSerial date);

 private:
  // The entries of a date, with or without the index; attrs, when given, receives the attribute
  // word of each entry (for the cell colour).
  TDayAnswer Build(DateSerial date, bool use_index, std::vector<uint32_t>* attrs);

  const THolidays& rules_;
  const TCellColors& colors_;
  THolidayOp op_;
};

}  // namespace hol
