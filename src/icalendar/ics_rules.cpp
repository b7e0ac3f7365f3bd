#include "icalendar/ics_rules.h"

#include <libical/ical.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "rules/holiday_op.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// The longest stretch, in years, over which a repeat is checked against its rule: enough for
// every arrangement of weekdays and leap years, and for three turns of a yearly interval.
constexpr int kCheckYears = 28;
constexpr int kMaxCheckYears = 400;
constexpr int kMaxYearInterval = 4095;  // what the interval field holds
const DateSerial kLastDate = EncodeDate(9999, 12, 31);

// Owns a component tree of libical.
class TComponentTree {
 public:
  explicit TComponentTree(icalcomponent* root) : root_(root) {}
  ~TComponentTree() {
    if (root_ != nullptr) icalcomponent_free(root_);
  }
  TComponentTree(const TComponentTree&) = delete;
  TComponentTree& operator=(const TComponentTree&) = delete;
  icalcomponent* Get() const { return root_; }

 private:
  icalcomponent* root_;
};

// Owns a recurrence iterator of libical.
class TRecurIterator {
 public:
  TRecurIterator(const icalrecurrencetype& recur, icaltimetype start)
      : it_(icalrecur_iterator_new(recur, start)) {}
  ~TRecurIterator() {
    if (it_ != nullptr) icalrecur_iterator_free(it_);
  }
  TRecurIterator(const TRecurIterator&) = delete;
  TRecurIterator& operator=(const TRecurIterator&) = delete;
  // The next occurrence, or a null time at the end.
  icaltimetype Next() {
    return it_ != nullptr ? icalrecur_iterator_next(it_) : icaltime_null_time();
  }

 private:
  icalrecur_iterator* it_;
};

// The values of one BY list of a recurrence (the list ends at the array's end marker).
std::vector<int> ByValues(const short* values, size_t size) {
  std::vector<int> out;
  for (size_t i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
    out.push_back(values[i]);
  }
  return out;
}

// The date of a time as written (its own time zone); nothing for a null or impossible one.
std::optional<DateSerial> DateOf(const icaltimetype& t) {
  if (icaltime_is_null_time(t)) return std::nullopt;
  return TryEncodeDate(t.year, t.month, t.day);
}

// True when a time value is there but its date lies outside the years a rule can name.
bool OutOfRange(const icaltimetype& t) {
  return !icaltime_is_null_time(t) && (t.year < 1 || t.year > 9999);
}

uint32_t YearMonthOf(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  return static_cast<uint32_t>(ymd.year) * 100u + static_cast<uint32_t>(ymd.month);
}

DateSerial MonthEnd(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  return EncodeDate(ymd.year, ymd.month, DaysInMonth(ymd.year, ymd.month));
}

// The text of a property, or empty.
std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// A rule under construction: what a mapping decided, or why it could not.
struct TMapped {
  std::optional<TIcsSkipReason> Refused;
  THolidayData Rule;
};

TMapped Refuse(TIcsSkipReason reason) {
  TMapped m;
  m.Refused = reason;
  return m;
}

// A rule for listed months over a span, days still to be set.
THolidayData MonthsRule(uint32_t monthMask, uint32_t startYM, uint32_t endYM) {
  THolidayData rec;
  THolidayOp op(&rec);
  op.SetField(rfSubstType, stNone);
  op.SetField(rfStart, startYM);
  op.SetField(rfEnd, endYM);
  op.SetField(rfMonthMode, monthMask == kAllMonths ? mmEveryMonth : mmListedMonths);
  op.SetField(rfMonthMask, monthMask);
  return rec;
}

// The days of a month by BYMONTHDAY: listed days, or -1 alone for the month's last day.
std::optional<TIcsSkipReason> SetMonthDays(THolidayOp& op, const std::vector<int>& days) {
  if (days == std::vector<int>{-1}) {
    op.SetFlag(flDayMode, true);
    op.SetField(rfDayMode, dmMonthEnd);
    op.SetField(rfSubType, meLastDay);
    return std::nullopt;
  }
  uint32_t mask = 0;
  for (int d : days) {
    if (d < 1 || d > 31) return TIcsSkipReason::UnsupportedPart;
    mask |= DayBit(d);
  }
  op.SetField(rfDayMask, mask);
  return std::nullopt;
}

// The days of a month by BYDAY: weekdays of listed weeks (1..5), every such weekday, or the
// last such weekday (-1). A rule holds weeks and weekdays as two lists, so the pairs must be
// every week with every weekday.
std::optional<TIcsSkipReason> SetWeekdays(THolidayOp& op, const std::vector<int>& byDay) {
  std::set<int> positions;
  std::set<int> weekdays;
  std::set<std::pair<int, int>> pairs;
  for (int code : byDay) {
    const int position = icalrecurrencetype_day_position(static_cast<short>(code));
    const int weekday = icalrecurrencetype_day_day_of_week(static_cast<short>(code));
    if (weekday < wdSunday || weekday > wdSaturday) return TIcsSkipReason::UnsupportedPart;
    positions.insert(position);
    weekdays.insert(weekday);
    pairs.emplace(position, weekday);
  }
  if (pairs.size() != positions.size() * weekdays.size()) return TIcsSkipReason::UnsupportedPart;
  uint32_t weekdayMask = 0;
  for (int w : weekdays) weekdayMask |= WeekdayBit(w);
  op.SetField(rfWeekdays, weekdayMask);
  op.SetFlag(flDayMode, true);
  if (positions == std::set<int>{-1}) {
    op.SetField(rfDayMode, dmMonthEnd);
    op.SetField(rfSubType, meLastWeekday);
    return std::nullopt;
  }
  op.SetField(rfDayMode, dmNthWeek);
  if (positions == std::set<int>{0}) {
    op.SetField(rfNumber, 0);  // every week
    return std::nullopt;
  }
  uint32_t weeks = 0;
  for (int p : positions) {
    if (p < 1 || p > 5) return TIcsSkipReason::UnsupportedPart;
    weeks |= WeekOfMonthBit(p);
  }
  op.SetField(rfNumber, weeks);
  return std::nullopt;
}

// The rule of a repeating one-day event starting on a date, from its RRULE; endYM is the span's
// end (open, or the month of UNTIL).
TMapped MapRecurrence(const icalrecurrencetype& r, DateSerial start, uint32_t endYM) {
  if (r.rscale != nullptr && r.rscale[0] != '\0') return Refuse(TIcsSkipReason::UnsupportedPart);
  if (r.freq == ICAL_SECONDLY_RECURRENCE || r.freq == ICAL_MINUTELY_RECURRENCE ||
      r.freq == ICAL_HOURLY_RECURRENCE) {
    return Refuse(TIcsSkipReason::SubDaily);
  }
  if (r.freq == ICAL_NO_RECURRENCE) return Refuse(TIcsSkipReason::UnsupportedPart);
  if (r.count > 0) return Refuse(TIcsSkipReason::Count);
  if (!ByValues(r.by_second, ICAL_BY_SECOND_SIZE).empty() ||
      !ByValues(r.by_minute, ICAL_BY_MINUTE_SIZE).empty() ||
      !ByValues(r.by_hour, ICAL_BY_HOUR_SIZE).empty() ||
      !ByValues(r.by_year_day, ICAL_BY_YEARDAY_SIZE).empty() ||
      !ByValues(r.by_week_no, ICAL_BY_WEEKNO_SIZE).empty() ||
      !ByValues(r.by_set_pos, ICAL_BY_SETPOS_SIZE).empty()) {
    return Refuse(TIcsSkipReason::UnsupportedPart);
  }
  const std::vector<int> byDay = ByValues(r.by_day, ICAL_BY_DAY_SIZE);
  const std::vector<int> byMonthDay = ByValues(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
  const std::vector<int> byMonth = ByValues(r.by_month, ICAL_BY_MONTH_SIZE);
  if (!byDay.empty() && !byMonthDay.empty()) return Refuse(TIcsSkipReason::UnsupportedPart);
  uint32_t listedMonths = 0;
  for (int code : byMonth) {
    if (icalrecurrencetype_month_is_leap(static_cast<short>(code))) {
      return Refuse(TIcsSkipReason::UnsupportedPart);
    }
    const int month = icalrecurrencetype_month_month(static_cast<short>(code));
    if (month < 1 || month > 12) return Refuse(TIcsSkipReason::UnsupportedPart);
    listedMonths |= MonthBit(month);
  }
  const int interval = r.interval < 1 ? 1 : r.interval;
  const YMD s = DecodeDate(start);
  const uint32_t startYM = YearMonthOf(start);

  uint32_t months = listedMonths != 0 ? listedMonths : kAllMonths;
  switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
    case ICAL_WEEKLY_RECURRENCE:
      if (interval != 1) return Refuse(TIcsSkipReason::Interval);
      if (r.freq == ICAL_WEEKLY_RECURRENCE && !byMonthDay.empty()) {
        return Refuse(TIcsSkipReason::UnsupportedPart);
      }
      break;
    case ICAL_MONTHLY_RECURRENCE: {
      // Every n-th month from the start month is a fixed set of months when n divides 12.
      if (12 % interval != 0) return Refuse(TIcsSkipReason::Interval);
      uint32_t every = 0;
      for (int m = s.month; m <= s.month + 11; m += interval) every |= MonthBit((m - 1) % 12 + 1);
      months = listedMonths != 0 ? (every & listedMonths) : every;
      if (months == 0) return Refuse(TIcsSkipReason::NoOccurrence);
      break;
    }
    case ICAL_YEARLY_RECURRENCE:
      if (interval > kMaxYearInterval) return Refuse(TIcsSkipReason::Interval);
      // Without BYMONTH, BYDAY counts the weeks of the whole year.
      if (!byDay.empty() && listedMonths == 0) return Refuse(TIcsSkipReason::UnsupportedPart);
      months = listedMonths != 0 ? listedMonths : MonthBit(s.month);
      break;
    default: return Refuse(TIcsSkipReason::UnsupportedPart);
  }

  TMapped mapped;
  mapped.Rule = MonthsRule(months, startYM, endYM);
  THolidayOp op(&mapped.Rule);
  if (r.freq == ICAL_YEARLY_RECURRENCE && interval > 1) {
    op.SetField(rfYearType, ytInterval);
    op.SetField(rfYearInterval, static_cast<uint32_t>(interval));
  }
  std::optional<TIcsSkipReason> refused;
  if (!byDay.empty()) {
    refused = SetWeekdays(op, byDay);
  } else if (!byMonthDay.empty()) {
    refused = SetMonthDays(op, byMonthDay);
  } else if (r.freq == ICAL_WEEKLY_RECURRENCE) {
    refused = SetWeekdays(op, {DayOfWeek(start)});
  } else if (r.freq != ICAL_DAILY_RECURRENCE) {
    op.SetField(rfDayMask, DayBit(s.day));  // the day of the start, in every month taken
  }
  if (refused) return Refuse(*refused);
  return mapped;
}

// The rule of a single event lasting from first to last (the same day or later).
TMapped MapSingle(DateSerial first, DateSerial last) {
  const YMD a = DecodeDate(first);
  const YMD b = DecodeDate(last);
  if (a.year != b.year) return Refuse(TIcsSkipReason::AcrossYears);
  TMapped mapped;
  mapped.Rule = MonthsRule(MonthBit(a.month), YearMonthOf(first), YearMonthOf(last));
  THolidayOp op(&mapped.Rule);
  if (a.month == b.month) {
    uint32_t mask = 0;
    for (int d = a.day; d <= b.day; ++d) mask |= DayBit(d);
    op.SetField(rfDayMask, mask);
  } else {
    // A run of days across months: a period from its first day, anchored in its first month.
    op.SetFlag(flDayMode, true);
    op.SetField(rfDayMode, dmPeriod);
    op.SetField(rfSubType, ptEveryDay);
    op.SetField(rfFromDay, static_cast<uint32_t>(a.day));
    op.SetField(rfSpanDays, static_cast<uint32_t>(last - first + 1));
  }
  return mapped;
}

// The days a rule falls on from one date to another.
std::vector<DateSerial> RuleDays(THolidayData& rule, DateSerial from, DateSerial to) {
  std::vector<DateSerial> days;
  THolidayOp op(&rule);
  for (DateSerial d = from; d <= to; ++d) {
    op.SetDate(d);
    if (op.Matches()) days.push_back(d);
  }
  return days;
}

// A date value of libical (built from its text: libical derives more than the fields).
icaltimetype IcalDate(DateSerial date) {
  const YMD ymd = DecodeDate(date);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", ymd.year, ymd.month, ymd.day);
  return icaltime_from_string(text);
}

// The dates libical gives a repeat from its start up to a date.
std::vector<DateSerial> RecurrenceDays(icalrecurrencetype r, DateSerial start,
                                       std::optional<DateSerial> until, DateSerial to) {
  const icaltimetype dtstart = IcalDate(start);
  r.until = until ? IcalDate(*until) : icaltime_null_time();
  std::vector<DateSerial> days;
  TRecurIterator it(r, dtstart);
  for (;;) {
    const icaltimetype next = it.Next();
    const std::optional<DateSerial> date = DateOf(next);
    if (!date || *date > to) break;
    if (days.empty() || days.back() != *date) days.push_back(*date);
  }
  return days;
}

// The end of an UNTIL as a date of the event's own time zone.
std::optional<DateSerial> UntilDate(icaltimetype until, const icaltimetype& dtstart) {
  if (!until.is_date && icaltime_is_utc(until)) {
    const icaltimezone* zone = icaltime_get_timezone(dtstart);
    if (zone != nullptr && !icaltime_is_utc(dtstart)) {
      until = icaltime_convert_to_zone(until, const_cast<icaltimezone*>(zone));
    }
  }
  return DateOf(until);
}

// The UIDs of events that change single occurrences of a repeat.
std::set<std::string> ChangedRepeats(const std::vector<icalcomponent*>& events) {
  std::set<std::string> uids;
  for (icalcomponent* event : events) {
    if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr) {
      uids.insert(Text(icalcomponent_get_uid(event)));
    }
  }
  return uids;
}

// The VEVENTs of a parsed text, in their order.
std::vector<icalcomponent*> EventsOf(icalcomponent* root) {
  std::vector<icalcomponent*> events;
  const icalcomponent_kind kind = icalcomponent_isa(root);
  if (kind == ICAL_VEVENT_COMPONENT) {
    events.push_back(root);
    return events;
  }
  std::vector<icalcomponent*> calendars;
  if (kind == ICAL_VCALENDAR_COMPONENT) {
    calendars.push_back(root);
  } else if (kind == ICAL_XROOT_COMPONENT) {
    for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
         c != nullptr; c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT)) {
      calendars.push_back(c);
    }
  }
  if (calendars.empty()) throw EIcsFormatError("no calendar (BEGIN:VCALENDAR) in the text");
  for (icalcomponent* calendar : calendars) {
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
      events.push_back(e);
    }
  }
  return events;
}

// True when libical dropped a repeat property of the event because it could not read its value
// (it leaves an X-LIC-ERROR in its place).
bool HasUnreadableRepeat(icalcomponent* event) {
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
       p != nullptr; p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
    const std::string error = Text(icalproperty_get_xlicerror(p));
    for (const char* property : {" RRULE ", " EXRULE ", " RDATE ", " EXDATE "}) {
      if (error.find(property) != std::string::npos) return true;
    }
  }
  return false;
}

// True when the text begins more calendars than it ends (lines compared without their case and
// the blanks around them).
bool LeavesACalendarOpen(std::string_view text) {
  int open = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line(text.substr(start, end - start));
    start = end + 1;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) continue;
    line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (line == "BEGIN:VCALENDAR") ++open;
    if (line == "END:VCALENDAR" && open > 0) --open;
  }
  return open > 0;
}

// Converts one event: a rule, or the reason it is skipped.
void ConvertEvent(icalcomponent* event, const std::set<std::string>& changedRepeats,
                  TIcsConversion& out) {
  TIcsSkipped skipped;
  skipped.Summary = Text(icalcomponent_get_summary(event));
  auto skip = [&](TIcsSkipReason reason) {
    skipped.Reason = reason;
    out.Skipped.push_back(std::move(skipped));
  };

  icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  const icaltimetype dtstart =
      startProperty != nullptr ? icalcomponent_get_dtstart(event) : icaltime_null_time();
  if (OutOfRange(dtstart)) return skip(TIcsSkipReason::OutOfRange);
  const std::optional<DateSerial> first = DateOf(dtstart);
  skipped.Start = first;
  if (icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) {
    return skip(TIcsSkipReason::Cancelled);
  }
  if (!first) return skip(TIcsSkipReason::NoStart);
  if (skipped.Summary.empty()) return skip(TIcsSkipReason::NoSummary);
  if (HasUnreadableRepeat(event)) return skip(TIcsSkipReason::BadRepeat);
  if (icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY) != nullptr ||
      icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) != nullptr ||
      icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY) != nullptr ||
      icalcomponent_get_first_property(event, ICAL_EXRULE_PROPERTY) != nullptr ||
      icalcomponent_count_properties(event, ICAL_RRULE_PROPERTY) > 1 ||
      changedRepeats.count(Text(icalcomponent_get_uid(event))) != 0) {
    return skip(TIcsSkipReason::Exceptions);
  }

  // The last day: DTEND is the day after an all-day event, and a timed event ending at
  // midnight ends the day before.
  DateSerial last = *first;
  const bool hasEnd = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY) != nullptr ||
                      icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY) != nullptr;
  if (hasEnd) {
    const icaltimetype dtend = icalcomponent_get_dtend(event);
    if (OutOfRange(dtend)) return skip(TIcsSkipReason::OutOfRange);
    if (const std::optional<DateSerial> end = DateOf(dtend); end && *end > *first) {
      const bool atMidnight =
          dtend.is_date || (dtend.hour == 0 && dtend.minute == 0 && dtend.second == 0);
      last = atMidnight ? *end - 1 : *end;
    }
  }

  icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
  TMapped mapped;
  std::optional<DateSerial> until;
  DateSerial checkTo = last;
  std::vector<DateSerial> eventDays;
  if (rrule == nullptr) {
    mapped = MapSingle(*first, last);
    for (DateSerial d = *first; d <= last; ++d) eventDays.push_back(d);
  } else {
    if (last != *first) return skip(TIcsSkipReason::MultiDayRepeat);
    const icalrecurrencetype recur = icalproperty_get_rrule(rrule);
    uint32_t endYM = kOpenEndYM;
    if (!icaltime_is_null_time(recur.until)) {
      if (OutOfRange(recur.until)) return skip(TIcsSkipReason::OutOfRange);
      until = UntilDate(recur.until, dtstart);
      if (!until) return skip(TIcsSkipReason::UnsupportedPart);
      if (*until < *first) return skip(TIcsSkipReason::NoOccurrence);
      endYM = YearMonthOf(*until);
    }
    mapped = MapRecurrence(recur, *first, endYM);
    if (mapped.Refused) return skip(*mapped.Refused);
    int years = kCheckYears;
    THolidayOp op(&mapped.Rule);
    if (op.GetField(rfYearType) == ytInterval) {
      years = std::min(kMaxCheckYears,
                       std::max(years, 3 * static_cast<int>(op.GetField(rfYearInterval))));
    }
    const YMD s = DecodeDate(*first);
    checkTo = s.year + years <= 9999 ? EncodeDate(s.year + years, s.month, 1) - 1 : kLastDate;
    if (until) checkTo = std::min(checkTo, MonthEnd(*until));
    eventDays = RecurrenceDays(recur, *first, until, checkTo);
    if (eventDays.empty()) return skip(TIcsSkipReason::NoOccurrence);
  }
  if (mapped.Refused) return skip(*mapped.Refused);

  // The rule must fall on exactly the event's days: from the first of its first month (a rule
  // holds whole months) over the stretch checked.
  const YMD s = DecodeDate(*first);
  const std::vector<DateSerial> ruleDays =
      RuleDays(mapped.Rule, EncodeDate(s.year, s.month, 1), checkTo);
  if (ruleDays != eventDays) {
    // Only days after UNTIL in its own month: the span cannot end there.
    const bool afterUntil =
        until &&
        std::includes(ruleDays.begin(), ruleDays.end(), eventDays.begin(), eventDays.end()) &&
        std::all_of(ruleDays.begin(), ruleDays.end(), [&](DateSerial d) {
          return std::binary_search(eventDays.begin(), eventDays.end(), d) || d > *until;
        });
    return skip(afterUntil ? TIcsSkipReason::UntilInsideMonth : TIcsSkipReason::NotExact);
  }

  TIcsRule rule;
  rule.Rule = std::move(mapped.Rule);
  rule.Summary = std::move(skipped.Summary);
  rule.Description = Text(icalcomponent_get_description(event));
  for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY);
       p != nullptr; p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
    if (!rule.Categories.empty()) rule.Categories += ',';
    rule.Categories += Text(icalproperty_get_categories(p));
  }
  rule.Start = *first;
  out.Rules.push_back(std::move(rule));
}

}  // namespace

TIcsConversion ConvertIcsText(std::string_view text) {
  icalerror_set_errors_are_fatal(0);
  TIcsConversion out;
  // libical reads up to a 0x00 byte: a stray one (in a SUMMARY, say) would cut the calendar off
  // there. It is a bad byte like any other, dropped and counted; the events around it are read.
  std::string terminated;
  terminated.reserve(text.size());
  int line = 1;
  for (const char c : text) {
    if (c == '\0') {
      if (out.ZeroBytes.Count++ == 0) out.ZeroBytes.FirstLine = line;
      continue;
    }
    if (c == '\n') ++line;
    terminated.push_back(c);
  }
  if (LeavesACalendarOpen(terminated)) throw EIcsUnendedCalendar();
  TComponentTree tree(icalparser_parse_string(terminated.c_str()));
  if (tree.Get() == nullptr) throw EIcsFormatError("no calendar (BEGIN:VCALENDAR) in the text");
  const std::vector<icalcomponent*> events = EventsOf(tree.Get());
  const std::set<std::string> changed = ChangedRepeats(events);
  for (icalcomponent* event : events) ConvertEvent(event, changed, out);
  icalerror_clear_errno();
  return out;
}

}  // namespace hol
