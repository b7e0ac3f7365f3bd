// iCalendar (.ics) events as rules: each event becomes a rule when a rule can hold exactly the
// days the event falls on, and is skipped with its reason otherwise. Parsed with libical.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/date_serial.h"
#include "rules/holiday_data.h"

namespace hol {

// Why an event did not become a rule.
enum class TIcsSkipReason {
  NoStart,           // no usable DTSTART
  NoSummary,         // no SUMMARY: a rule needs a name
  Cancelled,         // STATUS:CANCELLED
  SubDaily,          // repeats every hour, minute or second
  Count,             // ends after a COUNT of occurrences
  UntilInsideMonth,  // ends (UNTIL) inside a month in which it would still fall after that day
  Exceptions,        // EXDATE, RDATE, EXRULE, a changed occurrence (RECURRENCE-ID), or more RRULEs
  MultiDayRepeat,    // repeats and lasts more than one day
  AcrossYears,       // a single event that runs into another year
  Interval,          // an interval no rule can hold (every 2 weeks, every 5 months, ...)
  UnsupportedPart,   // a part of the repeat no rule can hold (BYSETPOS, BYWEEKNO, times, ...)
  NotExact,          // the rule would fall on other days than the event
  NoOccurrence,      // ends before it starts
  OutOfRange,        // a date outside the years 1-9999
  NotCp932,          // the name or comment holds a character code page 932 cannot hold
  SameRule,          // an earlier event of the file made a rule with the same kind, start and name
  BadRepeat,         // its repeat (RRULE, EXRULE, RDATE or EXDATE) cannot be read
};

// An event that was skipped.
struct TIcsSkipped {
  std::string Summary;  // UTF-8, as in the file (may be empty)
  std::optional<DateSerial> Start;
  TIcsSkipReason Reason = TIcsSkipReason::NoStart;
};

// An event as a rule. The rule's kind is left 0 and its texts empty: the caller chooses the
// kind and converts the texts to code page 932.
struct TIcsRule {
  THolidayData Rule;
  std::string Summary;      // UTF-8
  std::string Description;  // UTF-8
  std::string Categories;   // UTF-8, every CATEGORIES value joined by ","
  DateSerial Start = 0;     // the first day of the event
};

// The 0x00 bytes of a file: libical cannot read past one, so they are dropped before it reads
// the text, and counted.
struct TIcsZeroBytes {
  int Count = 0;      // how many were dropped
  int FirstLine = 0;  // the 1-based line of the first (0 when none)
};

// The events of a file.
struct TIcsConversion {
  std::vector<TIcsRule> Rules;  // in the order of the file
  std::vector<TIcsSkipped> Skipped;
  TIcsZeroBytes ZeroBytes;
};

// The text is not an iCalendar file.
class EIcsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text begins a calendar (BEGIN:VCALENDAR) that it never ends (END:VCALENDAR): it may be cut
// off, and what follows the last event read is unknown.
class EIcsUnendedCalendar : public EIcsFormatError {
 public:
  EIcsUnendedCalendar() : EIcsFormatError("the calendar does not end (no END:VCALENDAR)") {}
};

// Converts every VEVENT of an iCalendar text (its 0x00 bytes dropped and counted); throws
// EIcsFormatError when libical finds no calendar in it, EIcsUnendedCalendar when a calendar begun
// is not ended. Times of day are dropped:
// an event falls on the dates of its DTSTART (and DTEND) as written, in its own time zone.
TIcsConversion ConvertIcsText(std::string_view text);

}  // namespace hol
