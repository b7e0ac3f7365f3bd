// holidef import ics: the built program on small calendars, and the round trip with holidef ics.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "holidef_runner.h"
#include "support/test_files.h"

namespace hol {
namespace {

using testing::ReadFileText;
using testing::RunHolidefExe;
using testing::TTempDir;

using testing::kShippedHolidayDef;

// A yearly all-day event becomes a rule of the kind given by --kind, and the weekly one bounded by
// COUNT is reported as skipped. The saved file is then queried through the day command.
TEST(HolidefImportIcs, TakesWhatARuleHoldsAndNamesWhatItSkips) {
  TTempDir dir;
  const std::string ics = dir.File("in.ics");
  const std::string def = dir.File("mine.def");
  // Each line ends in CR LF, as iCalendar text does. The temporary stream writes and closes the
  // file before the program runs.
  std::ofstream(ics, std::ios::binary) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
                                          "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:19900212\r\n"
                                          "RRULE:FREQ=YEARLY\r\nSUMMARY:誕生日\r\nEND:VEVENT\r\n"
                                          "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20240101T090000\r\n"
                                          "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:朝会\r\nEND:VEVENT\r\n"
                                          "END:VCALENDAR\r\n";
  const auto r = RunHolidefExe({"import", "ics", ics, "--into", def, "--kind", "4"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Skipped events are printed ahead of the summary, each with its start date, its name and its
  // reason. "1 new" counts the rules the target file did not already hold.
  EXPECT_EQ(r.Out,
            "skipped: 2024-01-01 朝会: ends after a number of occurrences (COUNT)\n"
            "1 rule taken (1 new), 1 event skipped; saved " +
                def + "\n");
  // 2030 lies well past the 1990 start, so a hit shows that the rule repeats every year rather
  // than holding one date. The 記念日 label comes from --kind 4.
  const auto day = RunHolidefExe({"day", "2030-02-12", def});
  EXPECT_NE(day.Out.find("記念日  誕生日"), std::string::npos) << day.Out;

  // A 0x00 byte inside a name is dropped and named with its line; the events around it are read.
  const std::string zero = dir.Write("zero.ics", std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
                                                             "BEGIN:VEVENT\r\nUID:1\r\nDTSTART;VALUE=DATE:20240212\r\n"
                                                             "SUMMARY:会") +
                                                     '\0' +
                                                     "議\r\nEND:VEVENT\r\n"
                                                     "BEGIN:VEVENT\r\nUID:2\r\nDTSTART;VALUE=DATE:20240213\r\n"
                                                     "SUMMARY:後\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  // A separate target file keeps these counts apart from the rules already saved in mine.def.
  const std::string zero_def = dir.File("zero.def");
  const auto nul = RunHolidefExe({"import", "ics", zero, "--into", zero_def});
  ASSERT_EQ(nul.Status, 0) << nul.Err;
  EXPECT_EQ(nul.Out, "2 rules taken (2 new), 0 events skipped; saved " + zero_def + "\n");
  EXPECT_EQ(nul.Err, zero + ":7: note: 1 0x00 byte dropped\n");
  // The name is read back whole, with only the dropped byte missing between its two characters.
  EXPECT_NE(RunHolidefExe({"day", "2024-02-12", zero_def}).Out.find("会議"), std::string::npos);

  const std::string text = dir.File("not.ics");
  std::ofstream(text, std::ios::binary) << "just text\r\n";
  // Text with no calendar wrapper ends the run with status 2, and the message says why.
  const auto bad = RunHolidefExe({"import", "ics", text, "--into", def});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_NE(bad.Err.find("not an iCalendar file"), std::string::npos) << bad.Err;

  // This calendar opens and holds a complete event but never closes. It also has no PRODID, so the
  // only thing rejected is the missing END:VCALENDAR.
  const std::string cut = dir.Write("cut.ics",
                                    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:1\r\n"
                                    "DTSTART;VALUE=DATE:20240101\r\nSUMMARY:x\r\nEND:VEVENT\r\n");
  const auto unended = RunHolidefExe({"import", "ics", cut, "--into", def});
  EXPECT_EQ(unended.Status, 2);
  EXPECT_EQ(unended.Err, "holidef: " + cut + ": the calendar does not end (no END:VCALENDAR)\n");
}

// Events of one month merged into one rule are counted as rules made from events; a repeat
// libical cannot read is skipped with its reason.
TEST(HolidefImportIcs, RulesMadeFromEventsAndUnreadableRepeats) {
  // The three single events fall on 8, 15 and 22 January 2024 and share one name, so they are
  // merged into one rule of that month.
  TTempDir dir;
  std::string events;
  for (const char* day : {"20240108", "20240115", "20240122"}) {
    events += "BEGIN:VEVENT\r\nUID:" + std::string(day) + "\r\nDTSTART;VALUE=DATE:" + day +
              "\r\nSUMMARY:会議\r\nEND:VEVENT\r\n";
  }
  // FREQ=INVALID names no frequency. The repeat is reported as unreadable, and this does not stop
  // the run.
  events +=
      "BEGIN:VEVENT\r\nUID:bad\r\nDTSTART;VALUE=DATE:20240301\r\nRRULE:FREQ=INVALID\r\n"
      "SUMMARY:壊れた繰り返し\r\nEND:VEVENT\r\n";
  const std::string ics = dir.Write("m.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events + "END:VCALENDAR\r\n");
  const std::string def = dir.File("m.def");
  const auto r = RunHolidefExe({"import", "ics", ics, "--into", def});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "skipped: 2024-03-01 壊れた繰り返し: its repeat (RRULE) cannot be read\n"
            "1 rule from 3 events taken (1 new), 1 event skipped; saved " +
                def + "\n");
}

// The events of an iCalendar text as (DTSTART, SUMMARY, CATEGORIES) lines.
std::set<std::tuple<std::string, std::string, std::string>> EventsOf(const std::string& ics) {
  std::set<std::tuple<std::string, std::string, std::string>> events;
  // These values carry over from one event to the next: an event without CATEGORIES records the
  // previous event's categories.
  std::string start, summary, categories;
  size_t pos = 0;
  while (pos < ics.size()) {
    // When no CR LF is left, end is npos, substr takes the rest of the text, and pos jumps to the
    // end so the loop stops.
    const size_t end = ics.find("\r\n", pos);
    const std::string line = ics.substr(pos, end - pos);
    pos = end == std::string::npos ? ics.size() : end + 2;
    // The prefix also matches DTSTART lines with parameters such as ;VALUE=DATE. Only the value
    // after the first colon is kept.
    if (line.rfind("DTSTART", 0) == 0) start = line.substr(line.find(':') + 1);
    if (line.rfind("SUMMARY:", 0) == 0) summary = line.substr(8);
    if (line.rfind("CATEGORIES:", 0) == 0) categories = line.substr(11);
    // Because the result is a set, two events with the same start, summary and categories count
    // once.
    if (line == "END:VEVENT") events.emplace(start, summary, categories);
  }
  return events;
}

TEST(HolidefImportIcs, RoundTripGivesTheSameDaysOff) {
  // The days off of 1973-2030 (substitute and citizens' holidays under both laws), exported,
  // imported into a new file and exported again: the same events, named and kinded the same.
  TTempDir dir;
  const std::string first = dir.File("first.ics");
  const std::string def = dir.File("back.def");
  const std::string second = dir.File("second.ics");
  // --today fixes the day each export treats as today, so both exports depend on the same day and
  // not on the day the test runs.
  const std::vector<std::string> range = {"1973-01-01", "2030-12-31", "--kinds", "0,1", "--today", "2024-01-01"};
  std::vector<std::string> exportArgs = {"ics"};
  exportArgs.insert(exportArgs.end(), range.begin(), range.end());
  std::vector<std::string> args = exportArgs;
  // The first export reads the shipped holiday definitions. The second export reads the file the
  // import wrote.
  args.insert(args.end(), {kShippedHolidayDef, "--output", first});
  ASSERT_EQ(RunHolidefExe(args).Status, 0);
  const auto imported = RunHolidefExe({"import", "ics", first, "--into", def});
  ASSERT_EQ(imported.Status, 0) << imported.Err;
  // No "skipped:" line means every exported event was turned into a rule.
  EXPECT_EQ(imported.Out.find("skipped:"), std::string::npos) << imported.Out;
  args = exportArgs;
  args.insert(args.end(), {def, "--output", second});
  ASSERT_EQ(RunHolidefExe(args).Status, 0);
  const auto before = EventsOf(ReadFileText(first));
  const auto after = EventsOf(ReadFileText(second));
  // The lower bound keeps the test from passing when both exports come out empty, since two empty
  // sets would agree.
  EXPECT_GT(before.size(), 900u);
  std::string report;
  // Differences in both directions are gathered into one text, so a failure shows every lost and
  // every new event at once.
  for (const auto& e : before) {
    if (!after.count(e)) report += "lost " + std::get<0>(e) + " " + std::get<1>(e) + "\n";
  }
  for (const auto& e : after) {
    if (!before.count(e)) report += "new " + std::get<0>(e) + " " + std::get<1>(e) + "\n";
  }
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace hol
