// iCalendar events as rules: one small calendar per form, checked through the day table on
// chosen dates, and the forms no rule can hold, checked by their reason.

#include "icalendar/ics_import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/date_serial.h"
#include "icalendar/ics_rules.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"

namespace hol {
namespace {

// A calendar around events (lines joined by CR LF).
std::string Calendar(const std::string& events) {
  // Splits events at each LF and ends every piece with CR LF; when no LF follows, std::min caps
  // npos at the size, so a last line without LF is still taken. For example "A\nB" becomes
  // "A\r\nB\r\n", and a trailing LF adds no empty line because start then equals the size and the
  // loop stops.
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n";
  for (size_t start = 0; start < events.size();) {
    const size_t end = std::min(events.find('\n', start), events.size());
    text += events.substr(start, end - start) + "\r\n";
    start = end + 1;
  }
  return text + "END:VCALENDAR\r\n";
}

// One event named Ev with more lines.
std::string Event(const std::string& lines, const std::string& summary = "Ev") {
  // The summary is also the UID's prefix, so events with different names get different UIDs, and
  // any byte in the name, such as a 0x00, appears twice: in UID and SUMMARY.
  return "BEGIN:VEVENT\nUID:" + summary + "-uid\nDTSTAMP:20240101T000000Z\nSUMMARY:" + summary + "\n" + lines +
         "\nEND:VEVENT\n";
}

// True when an entry of the day's answer on the date is named name (UTF-8).
bool Falls(const THolidays& holidays, int y, int m, int d, const std::string& name = "Ev") {
  // Names are stored in code page 932, so each entry's name is converted back to UTF-8 before it
  // is compared with the expected text.
  for (const THolidayData* entry : holidays.Day(EncodeDate(y, m, d)).Entries) {
    if (Cp932ToUtf8(entry->Name) == name) return true;
  }
  return false;
}

// A calendar date by year, month and day, as given to EncodeDate.
struct TDay {
  int y, m, d;
};

// One event form: on holds dates the imported rule must fall on, off holds dates it must not, such
// as the next day or the same date in another year.
struct TFormCase {
  const char* label;
  std::string lines;  // the event's lines after its SUMMARY
  std::vector<TDay> on;
  std::vector<TDay> off;
};

// Each case imports one event with the kind rkFunction given, and must yield exactly one rule of
// that kind that matches all the on and off dates.
TEST(IcsImport, EveryFormARuleCanHold) {
  const TFormCase cases[] = {
      {"single all-day event",
       "DTSTART;VALUE=DATE:20240315\nDTEND;VALUE=DATE:20240316",
       {{2024, 3, 15}},
       {{2024, 3, 14}, {2024, 3, 16}, {2025, 3, 15}, {2023, 3, 15}}},
      {"all-day event without DTEND", "DTSTART;VALUE=DATE:20240315", {{2024, 3, 15}}, {{2024, 3, 16}}},
      {"timed event: its date in its own time zone",
       "DTSTART;TZID=Asia/Tokyo:20240315T090000\nDTEND;TZID=Asia/Tokyo:20240315T100000",
       {{2024, 3, 15}},
       {{2024, 3, 14}, {2024, 3, 16}}},
      {"timed event in UTC keeps its UTC date",
       "DTSTART:20240315T230000Z\nDURATION:PT1H",
       {{2024, 3, 15}},
       {{2024, 3, 16}}},
      {"timed event ending at midnight",
       "DTSTART:20240315T200000\nDTEND:20240316T000000",
       {{2024, 3, 15}},
       {{2024, 3, 16}}},
      {"days of one month",
       "DTSTART;VALUE=DATE:20240503\nDTEND;VALUE=DATE:20240506",
       {{2024, 5, 3}, {2024, 5, 4}, {2024, 5, 5}},
       {{2024, 5, 2}, {2024, 5, 6}, {2025, 5, 3}}},
      {"days across months",
       "DTSTART;VALUE=DATE:20240429\nDTEND;VALUE=DATE:20240503",
       {{2024, 4, 29}, {2024, 4, 30}, {2024, 5, 1}, {2024, 5, 2}},
       {{2024, 4, 28}, {2024, 5, 3}, {2025, 4, 29}, {2025, 5, 1}}},
      {"yearly on a date",
       "DTSTART;VALUE=DATE:20000707\nRRULE:FREQ=YEARLY",
       {{2000, 7, 7}, {2024, 7, 7}, {2100, 7, 7}},
       {{1999, 7, 7}, {2024, 7, 8}, {2024, 8, 7}}},
      {"yearly every 4 years",
       "DTSTART;VALUE=DATE:20200724\nRRULE:FREQ=YEARLY;INTERVAL=4",
       {{2020, 7, 24}, {2024, 7, 24}, {2028, 7, 24}},
       {{2021, 7, 24}, {2025, 7, 24}, {2016, 7, 24}}},
      {"yearly on 29 February",
       "DTSTART;VALUE=DATE:20000229\nRRULE:FREQ=YEARLY",
       {{2004, 2, 29}, {2024, 2, 29}},
       {{2023, 2, 28}, {2023, 3, 1}}},
      {"yearly on the N-th weekday",
       "DTSTART;VALUE=DATE:20000110\nRRULE:FREQ=YEARLY;BYMONTH=1;BYDAY=2MO",
       {{2024, 1, 8}, {2025, 1, 13}},
       {{2024, 1, 15}, {2024, 2, 12}}},
      {"yearly on the last weekday",
       "DTSTART;VALUE=DATE:20240527\nRRULE:FREQ=YEARLY;BYMONTH=5;BYDAY=-1MO",
       {{2024, 5, 27}, {2025, 5, 26}},
       {{2025, 5, 19}, {2024, 6, 24}}},
      {"monthly on the N-th weekday",
       "DTSTART;VALUE=DATE:20240117\nRRULE:FREQ=MONTHLY;BYDAY=3WE",
       {{2024, 1, 17}, {2024, 2, 21}, {2024, 12, 18}},
       {{2024, 2, 14}, {2024, 2, 28}}},
      {"monthly on the 31st skips short months",
       "DTSTART;VALUE=DATE:20240131\nRRULE:FREQ=MONTHLY",
       {{2024, 1, 31}, {2024, 3, 31}},
       {{2024, 2, 29}, {2024, 4, 30}, {2024, 5, 1}}},
      {"monthly on the last day",
       "DTSTART;VALUE=DATE:20240131\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1",
       {{2024, 2, 29}, {2024, 4, 30}},
       {{2024, 4, 29}, {2024, 3, 30}}},
      {"every third month",
       "DTSTART;VALUE=DATE:20240215\nRRULE:FREQ=MONTHLY;INTERVAL=3",
       {{2024, 2, 15}, {2024, 5, 15}, {2025, 2, 15}},
       {{2024, 3, 15}, {2024, 1, 15}}},
      {"weekly on listed weekdays",
       "DTSTART;VALUE=DATE:20240101\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH",
       {{2024, 1, 1}, {2024, 1, 4}, {2024, 6, 3}},
       {{2024, 1, 2}, {2023, 12, 28}}},
      {"weekly on the start's weekday",
       "DTSTART;VALUE=DATE:20240103\nRRULE:FREQ=WEEKLY",
       {{2024, 1, 3}, {2024, 1, 31}},
       {{2024, 1, 4}}},
      {"UNTIL on a month's end",
       "DTSTART;VALUE=DATE:20240102\nRRULE:FREQ=WEEKLY;BYDAY=TU;UNTIL=20240630",
       {{2024, 6, 25}},
       {{2024, 7, 2}}},
      {"UNTIL after the month's last occurrence",
       "DTSTART:20240105T090000\nRRULE:FREQ=WEEKLY;BYDAY=FR;UNTIL=20240628T235959Z",
       {{2024, 6, 28}},
       {{2024, 7, 5}}},
      {"daily", "DTSTART;VALUE=DATE:20240101\nRRULE:FREQ=DAILY", {{2024, 1, 1}, {2030, 5, 5}}, {{2023, 12, 31}}},
  };
  // A fresh table per case, so that no rule from an earlier case can answer a Falls check.
  for (const TFormCase& c : cases) {
    THolidays holidays;
    const TIcsImportResult r = ImportIcsText(holidays, Calendar(Event(c.lines)), rkFunction);
    // When the event was not taken, the message adds the first skip reason as its enum's integer
    // value, to show why the form was refused.
    ASSERT_EQ(r.Taken, 1) << c.label
                          << (r.Skipped.empty()
                                  ? ""
                                  : ": skipped, reason " + std::to_string(static_cast<int>(r.Skipped[0].Event.Reason)));
    // A taken event must leave no skip behind either, or a form would count as both taken and
    // skipped.
    EXPECT_TRUE(r.Skipped.empty()) << c.label;
    ASSERT_EQ(holidays.Count(), 1) << c.label;
    THolidayOp op;
    op.Read(holidays.Items(0));
    // The kind passed to ImportIcsText must end up in the rule's kind field.
    EXPECT_EQ(op.GetField(rfKind), static_cast<uint32_t>(rkFunction)) << c.label;
    for (const TDay& d : c.on)
      EXPECT_TRUE(Falls(holidays, d.y, d.m, d.d)) << c.label << " on " << d.y << "-" << d.m << "-" << d.d;
    for (const TDay& d : c.off)
      EXPECT_FALSE(Falls(holidays, d.y, d.m, d.d)) << c.label << " off " << d.y << "-" << d.m << "-" << d.d;
  }
}

// One refused form: events may hold several VEVENTs, skipped is how many of them must be skipped,
// and reason is checked only on the last skip.
struct TSkipCase {
  const char* label;
  std::string events;  // whole VEVENTs
  TIcsSkipReason reason;
  int skipped;  // events skipped
};

// No kind is given here, so the kind comes from the event itself; each case needs its expected
// reason.
TEST(IcsImport, FormsNoRuleCanHoldAreSkippedWithTheirReason) {
  // A shared all-day start on 1 January 2024, put before each case's RRULE or other lines.
  const std::string start = "DTSTART;VALUE=DATE:20240101\n";
  const TSkipCase cases[] = {
      {"hourly", Event("DTSTART:20240101T090000\nRRULE:FREQ=HOURLY"), TIcsSkipReason::SubDaily, 1},
      {"count", Event(start + "RRULE:FREQ=WEEKLY;COUNT=5"), TIcsSkipReason::Count, 1},
      {"UNTIL inside a month", Event(start + "RRULE:FREQ=WEEKLY;BYDAY=MO;UNTIL=20240610"),
       TIcsSkipReason::UntilInsideMonth, 1},
      {"excluded date", Event(start + "RRULE:FREQ=WEEKLY\nEXDATE;VALUE=DATE:20240108"), TIcsSkipReason::Exceptions, 1},
      {"added date", Event(start + "RRULE:FREQ=YEARLY\nRDATE;VALUE=DATE:20240301"), TIcsSkipReason::Exceptions, 1},
      {"a changed occurrence and its repeat",
       Event(start + "RRULE:FREQ=MONTHLY") + Event("RECURRENCE-ID;VALUE=DATE:20240201\nDTSTART;VALUE=DATE:20240202"),
       TIcsSkipReason::Exceptions, 2},
      {"every second week", Event(start + "RRULE:FREQ=WEEKLY;INTERVAL=2"), TIcsSkipReason::Interval, 1},
      {"every fifth month", Event(start + "RRULE:FREQ=MONTHLY;INTERVAL=5"), TIcsSkipReason::Interval, 1},
      {"every second day", Event(start + "RRULE:FREQ=DAILY;INTERVAL=2"), TIcsSkipReason::Interval, 1},
      {"BYSETPOS", Event(start + "RRULE:FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=1"), TIcsSkipReason::UnsupportedPart, 1},
      {"weekday of the year", Event(start + "RRULE:FREQ=YEARLY;BYDAY=20MO"), TIcsSkipReason::UnsupportedPart, 1},
      {"second-last weekday", Event(start + "RRULE:FREQ=MONTHLY;BYDAY=-2FR"), TIcsSkipReason::UnsupportedPart, 1},
      {"weeks and weekdays not paired", Event(start + "RRULE:FREQ=MONTHLY;BYDAY=1MO,3TU"),
       TIcsSkipReason::UnsupportedPart, 1},
      {"times of the day", Event(start + "RRULE:FREQ=DAILY;BYHOUR=9,17"), TIcsSkipReason::UnsupportedPart, 1},
      {"a repeat of several days", Event(start + "DTEND;VALUE=DATE:20240103\nRRULE:FREQ=YEARLY"),
       TIcsSkipReason::MultiDayRepeat, 1},
      {"a single event into the next year", Event("DTSTART;VALUE=DATE:20241230\nDTEND;VALUE=DATE:20250103"),
       TIcsSkipReason::AcrossYears, 1},
      {"a start that is no occurrence", Event("DTSTART;VALUE=DATE:20240115\nRRULE:FREQ=MONTHLY;BYMONTHDAY=1,15"),
       TIcsSkipReason::NotExact, 1},
      {"UNTIL before the start", Event(start + "RRULE:FREQ=YEARLY;UNTIL=20230101"), TIcsSkipReason::NoOccurrence, 1},
      {"cancelled", Event(start + "STATUS:CANCELLED"), TIcsSkipReason::Cancelled, 1},
      {"no start", Event("LOCATION:x"), TIcsSkipReason::NoStart, 1},
      {"no summary", "BEGIN:VEVENT\nUID:x\nDTSTART;VALUE=DATE:20240101\nEND:VEVENT\n", TIcsSkipReason::NoSummary, 1},
      {"a character code page 932 cannot hold", Event(start, "Party 🎉"), TIcsSkipReason::NotCp932, 1},
      {"a repeat of no frequency libical knows", Event(start + "RRULE:FREQ=INVALID"), TIcsSkipReason::BadRepeat, 1},
      {"a repeat on no weekday", Event(start + "RRULE:FREQ=WEEKLY;BYDAY=XX"), TIcsSkipReason::BadRepeat, 1},
      {"a repeat at no interval", Event(start + "RRULE:FREQ=DAILY;INTERVAL=abc"), TIcsSkipReason::BadRepeat, 1},
      {"a second rule of the same kind, start and name",
       Event(start + "RRULE:FREQ=YEARLY") + Event("DTSTART;VALUE=DATE:20240120\nRRULE:FREQ=YEARLY"),
       TIcsSkipReason::SameRule, 1},
  };
  for (const TSkipCase& c : cases) {
    THolidays holidays;
    const TIcsImportResult r = ImportIcsText(holidays, Calendar(c.events), std::nullopt);
    // ASSERT rather than EXPECT, because back() below needs at least one skip.
    ASSERT_EQ(static_cast<int>(r.Skipped.size()), c.skipped) << c.label;
    EXPECT_EQ(r.Skipped.back().Event.Reason, c.reason) << c.label;
    // Whatever was taken must be in the table, and in these cases each taken event makes a rule of
    // its own. In the SameRule case one event is taken and the second skipped, so the count is 1.
    EXPECT_EQ(holidays.Count(), r.Taken) << c.label;
    EXPECT_EQ(r.Rules, r.Taken) << c.label;
  }
}

// A skipped event keeps its UTF-8 summary and its start date. Character holds the first character
// that code page 932 could not hold, here 🎉, which comes first in the summary.
TEST(IcsImport, SkippedEventsTellWhatTheyWere) {
  THolidays holidays;
  const TIcsImportResult r =
      ImportIcsText(holidays, Calendar(Event("DTSTART;VALUE=DATE:20240101", "Party 🎉 ☃")), std::nullopt);
  ASSERT_EQ(r.Skipped.size(), 1u);
  EXPECT_EQ(r.Skipped[0].Event.Summary, "Party 🎉 ☃");
  EXPECT_EQ(r.Skipped[0].Event.Start, EncodeDate(2024, 1, 1));
  EXPECT_EQ(r.Skipped[0].Character, "🎉");
}

// The kind comes from CATEGORIES: 祝日 gives rkHoliday, 休日 gives rkDayOff even after another
// category, and an event without categories gives rkGeneral.
TEST(IcsImport, NamesCommentsAndKinds) {
  THolidays holidays;
  // The DESCRIPTION holds the escapes \n and \, which must come back as CR LF and a plain comma.
  const std::string events =
      Event("DTSTART;VALUE=DATE:20240101\nCATEGORIES:祝日\nDESCRIPTION:一行目\\n二行目\\, 続き", "元日") +
      Event("DTSTART;VALUE=DATE:20240102\nCATEGORIES:Work,休日", "休み") + Event("DTSTART;VALUE=DATE:20240103", "会議");
  const TIcsImportResult r = ImportIcsText(holidays, Calendar(events), std::nullopt);
  EXPECT_EQ(r.Taken, 3);
  // Finds the rule whose text 0, its name, matches and returns its kind, or -1 when no rule has
  // that name.
  auto kindOf = [&](const std::string& name) -> int {
    for (int i = 0; i < holidays.Count(); ++i) {
      THolidayOp op;
      op.Read(holidays.Items(i));
      if (Cp932ToUtf8(op.GetText(0)) == name) return static_cast<int>(op.GetField(rfKind));
    }
    return -1;
  };
  EXPECT_EQ(kindOf("元日"), rkHoliday);
  EXPECT_EQ(kindOf("休み"), rkDayOff);
  EXPECT_EQ(kindOf("会議"), rkGeneral);
  for (int i = 0; i < holidays.Count(); ++i) {
    if (Cp932ToUtf8(holidays.Items(i)->Name) == "元日") {
      EXPECT_EQ(Cp932ToUtf8(holidays.Items(i)->Comment), "一行目\r\n二行目, 続き") << "a line break as a rule keeps it";
    }
  }
  // A kind given wins over the categories.
  THolidays given;
  // With rkMemorial given, all three rules take it, whatever their categories say.
  ImportIcsText(given, Calendar(events), rkMemorial);
  for (int i = 0; i < given.Count(); ++i) EXPECT_EQ(KindOf(*given.Items(i)), static_cast<uint32_t>(rkMemorial));
}

// Four single days in one month with one name must merge into one rule, and a second import of the
// same text must add nothing.
TEST(IcsImport, SingleDaysOfOneMonthShareTheirRule) {
  // A weekly meeting exported day by day: four events of January with one name.
  std::string events;
  for (const char* day : {"20240108", "20240115", "20240122", "20240129"}) {
    events += "BEGIN:VEVENT\nUID:m" + std::string(day) + "\nDTSTART;VALUE=DATE:" + day + "\nSUMMARY:会議\nEND:VEVENT\n";
  }
  THolidays holidays;
  // Taken counts events, Rules counts rules made, so the two differ when events merge.
  const TIcsImportResult r = ImportIcsText(holidays, Calendar(events), rkFunction);
  EXPECT_EQ(r.Taken, 4);
  EXPECT_EQ(r.Rules, 1) << "four events, one rule";
  EXPECT_TRUE(r.Skipped.empty());
  ASSERT_EQ(holidays.Count(), 1);
  for (int d : {8, 15, 22, 29}) EXPECT_TRUE(Falls(holidays, 2024, 1, d, "会議")) << d;
  EXPECT_FALSE(Falls(holidays, 2024, 1, 1, "会議"));
  // Importing the file again leaves the same rule.
  ImportIcsText(holidays, Calendar(events), rkFunction);
  EXPECT_EQ(holidays.Count(), 1);
}

// A valid import first leaves one rule, so each refused text below can be seen to leave the table
// unchanged.
TEST(IcsImport, TextsThatAreNoCalendarChangeNothing) {
  THolidays holidays;
  ImportIcsText(holidays, Calendar(Event("DTSTART;VALUE=DATE:20240101")), std::nullopt);
  // The explicit length 10 keeps the leading 0x00 and the bytes after it; without it the string
  // would end at once.
  for (const std::string& text : {std::string(), std::string("hello\r\n"), std::string("\x00\xFF\x01garbage", 10),
                                  std::string("BEGIN:VTODO\r\nEND:VTODO\r\n")}) {
    EXPECT_THROW(ImportIcsText(holidays, text, std::nullopt), EIcsFormatError) << text;
    EXPECT_EQ(holidays.Count(), 1);
  }
}

// A text that begins a calendar but never ends it throws its own exception, not the general format
// error.
TEST(IcsImport, ACalendarThatDoesNotEndIsRefused) {
  THolidays holidays;
  std::string cut = Calendar(Event("DTSTART;VALUE=DATE:20240101"));
  // Cuts from END:VCALENDAR to the end, so everything before it stays a whole calendar.
  cut.erase(cut.find("END:VCALENDAR"));
  EXPECT_THROW(ImportIcsText(holidays, cut, std::nullopt), EIcsUnendedCalendar);
  EXPECT_THROW(ImportIcsText(holidays, "BEGIN:VCALENDAR\r\n", std::nullopt), EIcsUnendedCalendar);
  EXPECT_EQ(holidays.Count(), 0);
  // Appending the end line with a lone LF is enough for the import to be accepted.
  EXPECT_EQ(ImportIcsText(holidays, cut + "END:VCALENDAR\n", std::nullopt).Taken, 1) << "ended with LF alone";
}

// A 0x00 byte is a bad byte like any other: dropped and counted with its line, and the events
// around it are read (libical itself would stop reading at it).
TEST(IcsImport, AZeroByteIsDroppedAndCountedAndTheEventsAroundItRead) {
  // Zero bytes: "Na\0me" is sent with length 5 and lands in both UID and SUMMARY, giving 2, and
  // the DESCRIPTION a\0b\0c gives 2 more, so 4 in all.
  THolidays holidays;
  const std::string text = Calendar(
      Event("DTSTART;VALUE=DATE:20240105", "Before") + Event("DTSTART;VALUE=DATE:20240106", std::string("Na\0me", 5)) +
      Event(std::string("DTSTART;VALUE=DATE:20240107\nDESCRIPTION:a") + '\0' + "b" + '\0' + "c", "After"));
  const TIcsImportResult r = ImportIcsText(holidays, text, std::nullopt);
  EXPECT_EQ(r.Taken, 3);
  EXPECT_TRUE(r.Skipped.empty());
  EXPECT_EQ(r.ZeroBytes.Count, 4);
  // Traced: 3 calendar header lines, then the first event's 6 lines (4 to 9), then the second
  // event's BEGIN on 10 and its UID on 11.
  EXPECT_EQ(r.ZeroBytes.FirstLine, 11);  // the second event's UID (its name is in it)
  EXPECT_TRUE(Falls(holidays, 2024, 1, 5, "Before"));
  EXPECT_TRUE(Falls(holidays, 2024, 1, 6, "Name"));
  EXPECT_TRUE(Falls(holidays, 2024, 1, 7, "After"));
  // FindText finds the row whose text 0 is "After"; the comment read back is "abc", with both zero
  // bytes dropped.
  EXPECT_EQ(holidays.FindSame(*holidays.Items(holidays.FindText(0, "After")))->Comment, "abc");
  // The count belongs to a single import: a clean text reports 0 even after the earlier one.
  EXPECT_EQ(ImportIcsText(holidays, Calendar(Event("DTSTART;VALUE=DATE:20240108")), std::nullopt).ZeroBytes.Count, 0);
}

// 22:00 to 02:00 crosses midnight, so the event falls on both the 10th and the 11th but not on the
// 12th.
TEST(IcsImport, AnEventOverMidnightFallsOnBothDays) {
  THolidays holidays;
  const TIcsImportResult r =
      ImportIcsText(holidays, Calendar(Event("DTSTART:20240510T220000\nDTEND:20240511T020000")), std::nullopt);
  EXPECT_EQ(r.Taken, 1);
  EXPECT_TRUE(Falls(holidays, 2024, 5, 10));
  EXPECT_TRUE(Falls(holidays, 2024, 5, 11));
  EXPECT_FALSE(Falls(holidays, 2024, 5, 12));
}

// Texts are cleaned before rules are compared, so what is imported is what a save keeps: names
// that differ only by a control byte are one rule, and a comment's line breaks read back as stored.
TEST(IcsImport, ImportedRulesSurviveSavingAndReadingBack) {
  // "A" and "A\x01" differ only by a control byte, and the third summary is a control byte alone.
  const std::string events =
      "BEGIN:VEVENT\nUID:1\nDTSTART;VALUE=DATE:20240105\nSUMMARY:A\n"
      "DESCRIPTION:one\\ntwo\nEND:VEVENT\n"
      "BEGIN:VEVENT\nUID:2\nDTSTART;VALUE=DATE:20240106\nSUMMARY:A\x01\n"
      "DESCRIPTION:one\\ntwo\nEND:VEVENT\n"
      "BEGIN:VEVENT\nUID:3\nDTSTART;VALUE=DATE:20240107\nSUMMARY:\x02\nEND:VEVENT\n";
  THolidays holidays;
  // With the control byte dropped, the two A events share a name and merge into one rule, so 2
  // events are taken and 1 rule is made.
  const TIcsImportResult r = ImportIcsText(holidays, Calendar(events), rkGeneral);
  EXPECT_EQ(r.Taken, 2);
  EXPECT_EQ(r.Rules, 1) << "A and A with a control byte are one name";
  ASSERT_EQ(r.Skipped.size(), 1u);
  EXPECT_EQ(r.Skipped[0].Event.Reason, TIcsSkipReason::NoSummary) << "a name of control bytes only";
  ASSERT_EQ(holidays.Count(), 1);
  EXPECT_EQ(holidays.Items(0)->Name, "A");
  EXPECT_EQ(holidays.Items(0)->Comment, "one\r\ntwo");

  // The file is removed before the checks, so a failed ASSERT that returns early leaves nothing
  // behind.
  const std::string saved = ::testing::TempDir() + "ics_round_trip.def";
  holidays.SaveToFile(saved);
  THolidays back;
  back.LoadFromFile(saved);
  std::remove(saved.c_str());
  ASSERT_EQ(back.Count(), 1);
  // The rule read back must equal the stored one, so what the import keeps is what a save keeps.
  EXPECT_TRUE(*back.Items(0) == *holidays.Items(0));
}

}  // namespace
}  // namespace hol
