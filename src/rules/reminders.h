// The reminders of a day: the events of that day and of the days ahead, each kind of rule as far
// ahead as its reminder days say (textfiles/reminder_settings.h), as lines that name the day
// (今日, 明日, 12月20日(日)) and the event with its count of years. Texts are code page 932.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/date_serial.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "textfiles/reminder_settings.h"

namespace hol {

static_assert(kReminderKindCount == kKindCount, "one reminder number per kind of rule");

// What to remind of.
struct TReminderRequest {
  DateSerial Day = 0;                              // the day the reminders are for ("today")
  TReminderDays DaysAhead = kDefaultReminderDays;  // per kind: 0 the day itself, -1 never
  uint8_t Kinds = 0xFF;                            // the kinds listed (bit k = kind k)
};

// One event to remind of.
struct TReminder {
  DateSerial Date = 0;           // the event's day
  int DaysAhead = 0;             // Date minus the request's Day: 0 today, 1 tomorrow, ...
  int Kind = 0;                  // rfKind
  std::string Name;              // the rule's name (a substitute holiday: its name of the day)
  std::optional<int64_t> Years;  // the count of years in Date's year, for a rule with years

  bool operator==(const TReminder&) const = default;
};

// The reminders, by date and in each day's own order (national holidays first). An event of
// kind k on day E is listed when Day <= E <= Day + DaysAhead[k]; moved rules, substitute and
// citizens' holidays are listed on the day they fall on, as the calendar shows them.
std::vector<TReminder> RemindersOf(const THolidays& rules, const TReminderRequest& request);

// The day of an event seen from the day of the reminders: 今日, 明日, else 12月20日(日).
std::string ReminderDayLabel(DateSerial date, DateSerial day);

// The event: its name, with the count of years in brackets for a rule with years
// ("花子の誕生日 (36)").
std::string ReminderTitle(const TReminder& reminder);

// One line of the list: the day label, a blank and the title ("12月20日(日) 花子の誕生日 (36)").
std::string ReminderLine(const TReminder& reminder);

// The summary of a list: how many today and tomorrow and later, "今日の予定 2 件、明日 1 件"
// (a part without events left out except today's when all are; later days are "近日").
std::string ReminderSummary(const std::vector<TReminder>& reminders);

// A number that tells reminders apart by their day, kind and title (a changed name or a new count
// of years is another reminder): what a notice remembers it has shown.
uint64_t ReminderFingerprint(const TReminder& reminder);

}  // namespace hol
