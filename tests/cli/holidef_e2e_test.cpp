// End-to-end tests: the built program run on small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "holidef_runner.h"
#include "support/posix_files.h"
#include "support/time_zone.h"

namespace hol {
namespace {

using testing::CliFixture;
using testing::ReadFileText;
using testing::RunHolidefExe;
using testing::TTempDir;

TEST(HolidefDays, JsonOfAFewDays) {
  // 2024-02-11 is a Sunday national holiday, so the Monday after is a substitute holiday;
  // 2024-02-10 is the first day of the old-calendar year.
  const auto r = RunHolidefExe({"days", "2024-02-10", "2024-02-13", "--today", "2024-02-10", CliFixture("small.def")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Err, "");
  // Each day is one JSON line, and --today fixes today so the output does not depend on the clock.
  // The Monday lists the substitute holiday before the rule event. The 年数付 rule begins 1990/02, so
  // its name carries 2024 − 1990 = 34.
  EXPECT_EQ(
      r.Out,
      R"({"date":"2024-02-10","weekday":"土","color":"#00FFFF","holiday":false,"events":[],"term":-1,"doyo":-1,"kyureki":{"year":2024,"month":1,"day":1,"leap":false},"rokuyo":0,"era":"令和6年","seasonal":[]}
{"date":"2024-02-11","weekday":"日","color":"#FFCCCC","holiday":true,"events":[{"name":"建国記念の日","kind":0,"source":"rule"}],"term":-1,"doyo":-1,"kyureki":{"year":2024,"month":1,"day":2,"leap":false},"rokuyo":1,"era":"令和6年","seasonal":[]}
{"date":"2024-02-12","weekday":"月","color":"#FFCCCC","holiday":true,"events":[{"name":"振替休日","kind":0,"source":"substitute"},{"name":"山田太郎:34","kind":6,"source":"rule"}],"term":-1,"doyo":-1,"kyureki":{"year":2024,"month":1,"day":3,"leap":false},"rokuyo":2,"era":"令和6年","seasonal":[]}
{"date":"2024-02-13","weekday":"火","color":"#EEFFEE","holiday":false,"events":[{"name":"会議","kind":3,"source":"rule"}],"term":-1,"doyo":-1,"kyureki":{"year":2024,"month":1,"day":4,"leap":false},"rokuyo":3,"era":"令和6年","seasonal":[]}
)");
}

// Without --today, today is the local date: in a zone whose date differs from UTC's at the moment
// of the test (Japan from 15:00 UTC, else a zone fourteen hours ahead from 10:00, else twelve
// hours behind), the local date is coloured as today and UTC's date is not.
TEST(HolidefDays, TodayIsTheLocalDate) {
  const std::time_t now = std::time(nullptr);
  const int utc_hour = std::gmtime(&now)->tm_hour;
  // The UTC hour picks a zone whose date differs from UTC's now. POSIX TZ offsets count west, so
  // "JST-9" is nine hours ahead: at 16:00 UTC it is 01:00 the next day there. "XYZ-14" covers
  // 10:00–14:59 UTC (00:00–04:59 the next day). "XYZ12" covers the hours before 10:00: 09:00 UTC
  // is 21:00 the day before.
  const testing::ScopedTimeZone zone(utc_hour >= 15 ? "JST-9" : utc_hour >= 10 ? "XYZ-14" : "XYZ12");
  const auto iso = [](const std::tm& t) {
    char text[16];
    // "%Y-%m-%d" needs ten characters plus the terminator, well inside sixteen.
    std::strftime(text, sizeof text, "%Y-%m-%d", &t);
    return std::string(text);
  };
  // localtime and gmtime may hand back the same static tm, so each result is formatted before the
  // next call.
  const std::string local = iso(*std::localtime(&now));
  const std::string utc = iso(*std::gmtime(&now));
  // If the two dates agreed, nothing below could tell the default from either choice, so the test
  // stops.
  ASSERT_NE(local, utc);
  // ISO dates sort as text in date order, so min and max give a two-day range that holds both.
  const std::string from = std::min(local, utc);
  const std::string to = std::max(local, utc);
  // Runs the range with the extra options placed before the file; each run must succeed.
  const auto days = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {"days", from, to};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(CliFixture("small.def"));
    const auto r = RunHolidefExe(args);
    EXPECT_EQ(r.Status, 0) << r.Err;
    return r.Out;
  };
  // The plain run must equal the run told that today is the local date and differ from the one
  // told UTC's date. This shows both that the default today is local and that today changes the
  // output.
  const std::string shown = days({});
  EXPECT_EQ(shown, days({"--today", local})) << "today " << local << ", UTC " << utc;
  EXPECT_NE(shown, days({"--today", utc}));
}

TEST(HolidefDays, TermDoyoAndLeapMonth) {
  // 2024-02-04 立春 (term 21) ends the winter doyo; 2023-03-22 lies in the leap second month.
  const auto r = RunHolidefExe({"days", "2024-02-03", "2024-02-04", CliFixture("small.def")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find(R"("date":"2024-02-03")"), std::string::npos);
  // On 2024-02-03 doyo is 1 and no term falls. On 2024-02-04 term 21 is set and doyo returns to
  // -1, so -1 marks either as absent.
  EXPECT_NE(r.Out.find(R"("term":-1,"doyo":1)"), std::string::npos) << r.Out;
  EXPECT_NE(r.Out.find(R"("term":21,"doyo":-1)"), std::string::npos) << r.Out;
  const auto leap = RunHolidefExe({"days", "2023-03-22", "2023-03-22", CliFixture("small.def")});
  // The day in the leap second month keeps month 2 and sets leap to true.
  EXPECT_NE(leap.Out.find(R"("kyureki":{"year":2023,"month":2,"day":1,"leap":true})"), std::string::npos) << leap.Out;
}

TEST(HolidefDays, EraYearAndSeasonalDays) {
  // The era changes on 2019-05-01; before 1873 there is no era year. 2024-02-03 is 節分 and
  // 2025-09-26 both the autumn 社日 and 彼岸明け.
  struct Case {
    const char* date;
    const char* tail;  // the end of the date's line
  } cases[] = {
      {"2019-04-30", R"("era":"平成31年","seasonal":[]})"},
      {"2019-05-01", R"("era":"令和元年","seasonal":[]})"},
      {"1872-12-31", R"("era":null,"seasonal":[]})"},
      {"2024-02-03", R"("era":"令和6年","seasonal":["節分"]})"},
      {"2025-09-26", R"("era":"令和7年","seasonal":["社日","彼岸明け"]})"},
  };
  for (const Case& c : cases) {
    const auto r = RunHolidefExe({"days", c.date, c.date, CliFixture("small.def")});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // One date per run, so the single line must end with the tail and a newline. The tail covers
    // the era text (元年 for an era's first year, null before 1873) and the seasonal days in order.
    EXPECT_TRUE(r.Out.ends_with(std::string(c.tail) + "\n")) << r.Out;
  }
}

TEST(HolidefList, JsonOfASmallFile) {
  const auto r = RunHolidefExe({"list", CliFixture("small.def")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // list prints one JSON line per rule in file order, with the raw fields beside their texts. Here
  // month 2048 ($800) goes with 1月, 1024 with 2月 and 512 with 3月. Day 1073741824 (bit 30) goes
  // with the 1st, 1048576 (bit 20) with the 11th, 524288 with the 12th and 262144 with the 13th.
  // End 999900 shows as " --- ", start 0 as "0年", and an unreadable comment byte as U+FFFD.
  EXPECT_EQ(
      r.Out,
      R"({"kind":"祝日","name":"元日","dates":"1月1日","size":"大","subst":">>","start":"1948/07","end":" --- ","years":"毎年","comment":"","fields":{"attr":67108928,"month":2048,"day":1073741824,"weekdays":0,"start":194807,"end":999900,"year":0}}
{"kind":"祝日","name":"建国記念の日","dates":"2月11日","size":"大","subst":">>","start":"1967/01","end":" --- ","years":"毎年","comment":"","fields":{"attr":67108928,"month":1024,"day":1048576,"weekdays":0,"start":196701,"end":999900,"year":0}}
{"kind":"行事","name":"会議","dates":"2月13日","size":"小","subst":"－","start":"2024/01","end":"2024/12","years":"毎年","comment":"Room 3, bring,notes; ok\\done","fields":{"attr":811597824,"month":1024,"day":262144,"weekdays":0,"start":202401,"end":202412,"year":0}}
{"kind":"一般","name":"とても長い名前の行事がここにありますとても長い名前の行事がここにあります","dates":"3月1日","size":"最小","subst":"－","start":"0年","end":" --- ","years":"毎年","comment":"bad�byte","fields":{"attr":1345323008,"month":512,"day":1073741824,"weekdays":0,"start":0,"end":999900,"year":0}}
{"kind":"年数付","name":"山田太郎","dates":"2月12日","size":"中","subst":"－","start":"1990/02","end":" --- ","years":"毎年","comment":"誕生日","fields":{"attr":1611661312,"month":1024,"day":524288,"weekdays":0,"start":199002,"end":999900,"year":0}}
)");
}

TEST(HolidefDays, DefaultFilesBesideTheProgram) {
  std::string folder = HOLIDEF_EXE;
  // The folder of the built program, cut at its last '/'. Without a Holiday.def there, a run
  // without FILE has nothing to read, so the test skips.
  folder.erase(folder.rfind('/'));
  if (!std::ifstream(folder + "/Holiday.def")) GTEST_SKIP() << "no Holiday.def beside the program";
  // No FILE is given, so 元日 must come from the default definition file beside the program.
  const auto r = RunHolidefExe({"days", "2024-01-01", "2024-01-01"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find(R"("holiday":true,"events":[{"name":"元日","kind":0,"source":"rule"})"), std::string::npos)
      << r.Out;
}

TEST(HolidefList, LaterFilesAreMergedIn) {
  const auto once = RunHolidefExe({"list", CliFixture("small.def")});
  // Merging the same file again replaces every rule by itself: the list stays the same.
  const auto twice = RunHolidefExe({"list", CliFixture("small.def"), CliFixture("small.def")});
  EXPECT_EQ(twice.Status, 0);
  // The output must match the single run byte for byte, so a merge that kept both copies of a rule
  // would show as extra lines.
  EXPECT_EQ(twice.Out, once.Out);
}

// A parsed iCalendar file: unfolded content lines, checked for the file rules on the way.
struct TIcsFile {
  std::vector<std::map<std::string, std::string>> Events;  // property name (no parameters) -> value
  std::string Problem;                                     // first rule broken, or empty
};

// Returns false for a lead byte of no known length, a sequence cut short by the end of s, or a
// follow byte outside 10xxxxxx. ParseIcs uses it to catch a fold that splits a character.
bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Length comes from the lead byte's top bits. 0xE3 >> 4 is 14, so three bytes; 0xF0 >> 3 is
    // 30, so four. A follow byte used as a lead (0x80–0xBF) matches none and gives 0.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

// Undoes the TEXT escapes.
std::string UnescapeIcsText(const std::string& v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    // A backslash keeps the next character as it is, except n or N, which become a line break:
    // "\," gives ",". A backslash at the very end has no next character and is kept.
    if (v[i] == '\\' && i + 1 < v.size()) {
      const char n = v[++i];
      out.push_back(n == 'n' || n == 'N' ? '\n' : n);
    } else {
      out.push_back(v[i]);
    }
  }
  return out;
}

// Splits the text at CR LF and checks each physical line. Lines that start with a space are joined
// to the line before, without that space. Only properties between BEGIN:VEVENT and END:VEVENT are
// kept, each under its name cut at the first ';'. A later property of the same name overwrites an
// earlier one.
TIcsFile ParseIcs(const std::string& text) {
  TIcsFile file;
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      // Every line, the last included, must end in CR LF; otherwise parsing stops with no events.
      file.Problem = "last line without CR LF";
      return file;
    }
    const std::string physical = text.substr(pos, end - pos);
    pos = end + 2;
    if (physical.find('\n') != std::string::npos || physical.find('\r') != std::string::npos) {
      file.Problem = "bare line break in: " + physical;
    }
    // The 75-octet limit is checked on the physical line, before unfolding, because folding is
    // what keeps lines short.
    if (physical.size() > 75) file.Problem = "line longer than 75 octets: " + physical;
    // A fold inside a multi-byte character leaves invalid UTF-8 on one of the two lines.
    if (!IsValidUtf8(physical)) file.Problem = "fold splits a character: " + physical;
    if (!physical.empty() && physical[0] == ' ') {
      // A continuation with no line before it has nothing to join and is dropped.
      if (lines.empty())
        file.Problem = "continuation first";
      else
        lines.back() += physical.substr(1);
    } else {
      lines.push_back(physical);
    }
  }
  // After unfolding, the first and last lines must open and close the calendar.
  if (lines.empty() || lines.front() != "BEGIN:VCALENDAR" || lines.back() != "END:VCALENDAR") {
    file.Problem = "not a VCALENDAR";
  }
  // Points into the event being filled and is null outside any event, so calendar-level properties
  // such as VERSION are passed over. It is set only after each emplace_back, so growth of Events
  // never leaves it pointing at old storage.
  std::map<std::string, std::string>* event = nullptr;
  for (const std::string& line : lines) {
    if (line == "BEGIN:VEVENT") {
      file.Events.emplace_back();
      event = &file.Events.back();
      continue;
    }
    if (line == "END:VEVENT") {
      event = nullptr;
      continue;
    }
    if (event == nullptr) continue;
    const size_t colon = line.find(':');
    // The name is everything before the first ':', cut at its first ';'.
    // "DTSTART;VALUE=DATE:20240213" is stored under DTSTART with the value 20240213.
    std::string name = line.substr(0, colon);
    name = name.substr(0, name.find(';'));
    (*event)[name] = line.substr(colon + 1);
  }
  return file;
}

TEST(HolidefIcs, FileReadsBackWithEveryEvent) {
  TTempDir dir;
  const std::string out = dir.File("out.ics");
  // --output sends the calendar to the file, so standard output must stay empty. --today fixes
  // every DTSTAMP.
  const auto r = RunHolidefExe(
      {"ics", "2024-01-01", "2024-12-31", CliFixture("small.def"), "--output", out, "--today", "2024-06-01"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "");
  const TIcsFile ics = ParseIcs(ReadFileText(out));
  ASSERT_EQ(ics.Problem, "");
  // 元日, 建国記念の日, 振替休日, 山田太郎, 会議, the long name.
  ASSERT_EQ(ics.Events.size(), 6u);
  std::set<std::string> uids;
  std::map<std::string, std::map<std::string, std::string>> bySummary;
  for (const auto& e : ics.Events) {
    uids.insert(e.at("UID"));
    // --today 2024-06-01 becomes midnight UTC of that day in every event.
    EXPECT_EQ(e.at("DTSTAMP"), "20240601T000000Z");
    // Keyed by the unescaped SUMMARY, so the 年数付 event is found under its name with the year count
    // appended.
    bySummary[UnescapeIcsText(e.at("SUMMARY"))] = e;
  }
  // Six distinct UIDs: no two events share one.
  EXPECT_EQ(uids.size(), 6u);
  const auto& meeting = bySummary.at("会議");
  // DTEND is the day after DTSTART, so each event is one whole day.
  EXPECT_EQ(meeting.at("DTSTART"), "20240213");
  EXPECT_EQ(meeting.at("DTEND"), "20240214");
  // The raw value escapes each comma, semicolon and backslash of the rule's comment. Unescaping
  // gives back the text that list showed.
  EXPECT_EQ(meeting.at("DESCRIPTION"), "Room 3\\, bring\\,notes\\; ok\\\\done");
  EXPECT_EQ(UnescapeIcsText(meeting.at("DESCRIPTION")), "Room 3, bring,notes; ok\\done");
  EXPECT_EQ(meeting.at("CATEGORIES"), "行事");
  const auto& subst = bySummary.at("振替休日");
  EXPECT_EQ(subst.at("DTSTART"), "20240212");
  // The substitute holiday carries no DESCRIPTION line at all, not an empty one.
  EXPECT_EQ(subst.count("DESCRIPTION"), 0u);
  EXPECT_EQ(bySummary.at("山田太郎:34").at("CATEGORIES"), "年数付");
  EXPECT_EQ(bySummary.count("とても長い名前の行事がここにありますとても長い名前の行事がここにあります"), 1u);
  // The year's last day runs to the next year.
  const auto december = RunHolidefExe({"ics", "2024-12-31", "2024-12-31", CliFixture("small.def")});
  EXPECT_EQ(december.Status, 0) << december.Err;
  EXPECT_EQ(ParseIcs(december.Out).Events.size(), 0u);
  // A range of one day with events: that day's events.
  const auto newYear = RunHolidefExe({"ics", "2024-01-01", "2024-01-01", CliFixture("small.def")});
  ASSERT_EQ(newYear.Status, 0) << newYear.Err;
  const TIcsFile oneDay = ParseIcs(newYear.Out);
  ASSERT_FALSE(oneDay.Events.empty());
  for (const auto& event : oneDay.Events) EXPECT_EQ(event.at("DTSTART"), "20240101");
}

TEST(HolidefIcs, UidsAreStableAndKindsFilter) {
  const std::vector<std::string> args = {"ics", "2024-01-01", "2025-12-31", CliFixture("small.def")};
  // Two separate runs on the same arguments give events in the same order, compared UID by UID, so
  // a UID does not change between runs.
  const TIcsFile first = ParseIcs(RunHolidefExe(args).Out);
  const TIcsFile again = ParseIcs(RunHolidefExe(args).Out);
  ASSERT_EQ(first.Problem, "");
  ASSERT_EQ(first.Events.size(), again.Events.size());
  for (size_t i = 0; i < first.Events.size(); ++i) {
    EXPECT_EQ(first.Events[i].at("UID"), again.Events[i].at("UID"));
  }
  std::vector<std::string> daysOff = args;
  // --kinds 0,1 keeps kinds 0 and 1 only. Every event left is a 祝日, the substitute holiday
  // included.
  daysOff.insert(daysOff.end(), {"--kinds", "0,1"});
  const TIcsFile holidays = ParseIcs(RunHolidefExe(daysOff).Out);
  ASSERT_FALSE(holidays.Events.empty());
  for (const auto& e : holidays.Events) EXPECT_EQ(e.at("CATEGORIES"), "祝日");
  // 2024: 元日, 建国記念の日, 振替休日; 2025: 元日, 建国記念の日 (a Tuesday).
  EXPECT_EQ(holidays.Events.size(), 5u);
}

// --output names a FIFO, a link to a device or /dev/stdout: written there, nothing replaced.
TEST(HolidefIcs, OutputToFifosAndDevices) {
  TTempDir dir;
  const std::vector<std::string> args = {"ics", "2024-01-01", "2024-01-31", CliFixture("small.def"), "--output"};
  const std::string fifo = dir.File("pipe.ics");
  // Opening a FIFO to write blocks until a reader opens it, so a thread reads while the program
  // runs. The join waits for the end of file that the program's close gives.
  ASSERT_TRUE(hol::testing::MakeFifo(fifo));
  std::string received;
  std::thread reader([&] { received = ReadFileText(fifo); });
  std::vector<std::string> toFifo = args;
  toFifo.push_back(fifo);
  const auto r = RunHolidefExe(toFifo);
  reader.join();
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ParseIcs(received).Problem, "");
  EXPECT_EQ(ParseIcs(received).Events.size(), 1u);  // 元日
  // Still a FIFO afterwards: the program wrote through it rather than putting a regular file in
  // its place.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  const std::string device = dir.NullDevice();
  const std::string null = dir.File("null.ics");
  // A symlink to the null device. After the write the link must still be a link and its target
  // still a character device.
  ASSERT_TRUE(hol::testing::MakeSymlink(device, null));
  std::vector<std::string> toNull = args;
  toNull.push_back(null);
  EXPECT_EQ(RunHolidefExe(toNull).Status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(null));
  EXPECT_TRUE(std::filesystem::is_character_file(device));

  std::vector<std::string> toStdout = args;
  // /dev/stdout puts the calendar on the captured standard output, where it is parsed.
  toStdout.push_back("/dev/stdout");
  const auto out = RunHolidefExe(toStdout);
  EXPECT_EQ(out.Status, 0) << out.Err;
  EXPECT_EQ(ParseIcs(out.Out).Events.size(), 1u);
}

TEST(HolidefIcs, LastWritableDateHasNoDtend) {
  TTempDir dir;
  const std::string def = dir.File("every.def");
  // One rule whose month mask $FFF sets all twelve month bits, from year 0 on. Binary mode keeps
  // the CR LF as written.
  std::ofstream(def, std::ios::binary) << "$50000000,$FFF,0,0,0,999900,0,Every,\r\n";
  const TIcsFile ics = ParseIcs(RunHolidefExe({"ics", "9999-12-30", "9999-12-31", def}).Out);
  ASSERT_EQ(ics.Problem, "");
  ASSERT_EQ(ics.Events.size(), 2u);
  // 9999-12-30 ends on 99991231. The day after 9999-12-31 would need a five-digit year, so that
  // event has no DTEND, which leaves it one day long.
  EXPECT_EQ(ics.Events[0].at("DTEND"), "99991231");
  EXPECT_EQ(ics.Events[1].count("DTEND"), 0u);  // one day long without it
}

TEST(HolidefCheck, ReportsEveryKnownFault) {
  const std::string file = CliFixture("faults.def");
  const auto r = RunHolidefExe({"check", file});
  // Status 1 means findings were printed, one per line as FILE:LINE: reason, in order through the
  // file.
  EXPECT_EQ(r.Status, 1);
  // The Attr value 99999999999 wraps modulo 2^32: 99999999999 − 23 × 4294967296 = 1215752191.
  const std::string expected[] = {
      "3: too few fields (5 of 9); the line is skipped",
      "4: field 1 (Attr) \"$1a\" has characters after its digits; read as $1",
      "5: field 2 (MonthSpec) \"$12345\" does not fit in 16 bits; read as $2345",
      "5: field 4 (Weekdays) \"%111111111\" does not fit in 8 bits; read as %11111111",
      "6: solar-term index 30 is above 23",
      "7: branch index 13 is above 11",
      "8: replaces line 2 (same kind, start and name \"元日\")",
      "9: field 8 (name) ends at a blank or control byte (column 32), not a comma; the fields "
      "after it move up",
      "9: 2 field(s) after the ninth are ignored, starting with \"c\"",
      "10: field 8 (name) has a backslash before \"x\", which is dropped",
      "11: field 1 (Attr) \"99999999999\" does not fit in 32 bits; read as 1215752191",
      "12: field 1 (Attr) is empty; read as 0",
      "15: field 2 (MonthSpec) \"-5\" has no digits; read as 0",
      "16: a 0x1A byte ends the file here; the text after it is not read",
  };
  std::string all;
  for (const std::string& line : expected) all += file + ":" + line + "\n";
  EXPECT_EQ(r.Out, all);
}

TEST(HolidefCheck, CleanFileAndUnreadableFile) {
  const auto clean = RunHolidefExe({"check", CliFixture("small.def")});
  // A file with nothing to report gives status 0 and no output.
  EXPECT_EQ(clean.Status, 0);
  EXPECT_EQ(clean.Out, "");
  const auto missing = RunHolidefExe({"check", CliFixture("small.def"), "/nonexistent/x.def"});
  // An unreadable FILE gives status 2 even after a readable one, and standard error names it. A
  // folder counts as unreadable too.
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Err.find("/nonexistent/x.def"), std::string::npos);
  TTempDir dir;  // a folder cannot be read as a file
  const auto folder = RunHolidefExe({"check", dir.Path()});
  EXPECT_EQ(folder.Status, 2);
}

TEST(HolidefImport, EventsIntoANewThenAnExistingFile) {
  TTempDir dir;
  const std::string csv = dir.File("events.csv");
  const std::string def = dir.File("mine.def");
  {
    // 12/25,Christmas,1990 / 1月15日,Subject,2000,note / a line with too few fields.
    std::ofstream out(csv, std::ios::binary);
    // Code page 932 bytes, written in binary so that the bytes and CR LF reach the file unchanged.
    // The third line has too few fields and is skipped.
    out << "12/25,Christmas,1990\r\n1\x8C\x8E"
           "15\x93\xFA,Subject,2000,note\r\nbad\r\n";
  }
  const auto r = RunHolidefExe({"import", "events", csv, "--into", def});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // The first import creates DEF, so both rules are new.
  EXPECT_EQ(r.Out, "2 rules taken (2 new), 1 line skipped; saved " + def + "\n");
  const auto list = RunHolidefExe({"list", def});
  // Imported events become 年数付 rules unless --kind says otherwise.
  EXPECT_NE(list.Out.find(R"("kind":"年数付","name":"Christmas","dates":"12月25日")"), std::string::npos) << list.Out;
  EXPECT_NE(list.Out.find(R"("name":"Subject","dates":"1月15日")"), std::string::npos);

  // Into an existing file, with another kind: the old rules stay, the new ones join them.
  const auto again = RunHolidefExe({"import", "events", csv, "--into", def, "--kind", "3"});
  ASSERT_EQ(again.Status, 0) << again.Err;
  EXPECT_EQ(again.Out, "2 rules taken (2 new), 1 line skipped; saved " + def + "\n");
  const auto both = RunHolidefExe({"list", def});
  EXPECT_NE(both.Out.find(R"("kind":"行事","name":"Christmas")"), std::string::npos) << both.Out;
  EXPECT_NE(both.Out.find(R"("kind":"年数付","name":"Christmas")"), std::string::npos);
}

TEST(HolidefImport, Utf8FilesAndTheTextsTheyCannotGive) {
  TTempDir dir;
  const std::string csv = dir.File("events.csv");
  const std::string def = dir.File("mine.def");
  // A byte-order mark says UTF-8, whatever the bytes of line 5.
  std::ofstream(csv, std::ios::binary) << "\xEF\xBB\xBF"
                                          "12/25,クリスマス,1990\n2/3,絵文字\xF0\x9F\x98\x80,2001\n"
                                          "3/3,ひな祭り,2002\n4/1,x,2003\n4/2,y\xFF,2003\n";
  const auto r = RunHolidefExe({"import", "events", csv, "--into", def});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Four rules are taken. The emoji has no code page 932 form and is written as 〓, which counts as
  // one name changed. The fifth line's 0xFF byte cannot be UTF-8, so that line is skipped.
  EXPECT_EQ(r.Out, "4 rules taken (4 new), 1 name changed, 1 line skipped (UTF-8); saved " + def + "\n");
  // Standard error first warns once of bytes that are not UTF-8 in the file. It then names each
  // changed name and each skipped line as FILE:LINE.
  EXPECT_EQ(
      r.Err,
      "holidef: " + csv +
          ":5: bytes that are not UTF-8 (1 line in all); --encoding reads the file in "
          "another encoding\n" +
          csv +
          ":2: name \"絵文字\xF0\x9F\x98\x80\" written \"絵文字〓\" (characters code page 932 has no form for)\n" +
          csv + ":5: skipped: bytes that are not UTF-8\n");
  const auto list = RunHolidefExe({"list", def});
  EXPECT_NE(list.Out.find(R"("name":"クリスマス","dates":"12月25日")"), std::string::npos) << list.Out;
  EXPECT_NE(list.Out.find(R"("name":"ひな祭り")"), std::string::npos);
  EXPECT_NE(list.Out.find(R"("name":"絵文字〓")"), std::string::npos);
}

TEST(HolidefImport, CommentLinesOfTheTargetAreReported) {
  TTempDir dir;
  const std::string csv = dir.File("b.csv");
  const std::string def = dir.File("with-comment.def");
  {
    std::ofstream(csv, std::ios::binary) << "Taro,a,b,1990/02/12,c,d\r\n";
    std::ofstream(def, std::ios::binary) << "; my notes\r\n";
  }
  const auto r = RunHolidefExe({"import", "birthdays", csv, "--into", def});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "1 rule taken (1 new), 0 lines skipped; saved " + def + "\n");
  // Saving rewrites the target, whose comment line is not kept. The import warns of this on
  // standard error and still succeeds.
  EXPECT_NE(r.Err.find("not kept"), std::string::npos) << r.Err;
}

// The number of rules holidef lists from a file.
size_t RuleCount(const std::string& def) {
  const auto r = RunHolidefExe({"list", def});
  EXPECT_EQ(r.Status, 0) << r.Err;
  // list prints one line per rule, so counting newlines counts rules.
  return static_cast<size_t>(std::count(r.Out.begin(), r.Out.end(), '\n'));
}

// Definition lines of n rules named R0, R1, ... (kind 一般, 1 January).
std::string DefinitionLines(int n, const std::string& line_end) {
  std::string text;
  // Each rule gets its own name Rn, so no line replaces another and all n stay.
  for (int i = 0; i < n; ++i) text += "$50000000,$800,$40000000,0,0,999900,0,R" + std::to_string(i) + ",c" + line_end;
  return text;
}

// Files written carelessly: each import takes the rules its lines name, skips the rest, and keeps
// every rule of the file it saves into.
TEST(HolidefImport, CarelessFiles) {
  struct Case {
    std::string what;                // events or birthdays
    std::string csv;                 // the file imported
    std::string target;              // the definition file before (empty: none)
    std::string out;                 // holidef's line, before "; saved FILE"
    size_t rules;                    // rules in the file afterwards
    std::vector<std::string> names;  // names the list shows
    const char* label;
  } cases[] = {
      {"events",
       "1/15,Seijin,2000\n3/3,Hina,1990\n5/5,Kodomo,1980\n",
       "",
       "3 rules taken (3 new), 0 lines skipped",
       3,
       {"Seijin", "Hina", "Kodomo"},
       "a CSV with LF line ends"},
      {"events",
       "1/15,Seijin,2000\r\n",
       DefinitionLines(38, "\n"),
       "1 rule taken (1 new), 0 lines skipped",
       39,
       {"R0", "R37", "Seijin"},
       "a definition file with LF line ends keeps its 38 rules"},
      {"events",
       "date,subject,year,comment\r\n,,,\r\n0/0,x,2023\r\n2/30,y,2000\r\n1/15,Seijin,2000\r\n",
       "",
       "1 rule taken (1 new), 4 lines skipped",
       1,
       {"Seijin"},
       "a header row, empty fields, no date"},
      {"birthdays",
       "name,a,b,birthday,c,d\r\nX,a,b,unknown,c,d\r\nY,a,b,13/1,c,d\r\nZ,a,b,2000/13/45,c,d\r\n",
       "",
       "0 rules taken (0 new), 4 lines skipped",
       0,
       {},
       "birthdays that do not exist"},
      {"events",
       "1/1,\"Tanaka\x01Taro\",2000,first\r\n1/2,\"Tanaka\x01Jiro\",2000,second\r\n",
       "",
       "2 rules taken (2 new), 0 lines skipped",
       2,
       {"TanakaTaro", "TanakaJiro"},
       "control bytes in names"},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    const std::string csv = dir.Write("in.csv", c.csv);
    const std::string def = dir.File("T.def");
    if (!c.target.empty()) dir.Write("T.def", c.target);
    const auto r = RunHolidefExe({"import", c.what, csv, "--into", def});
    ASSERT_EQ(r.Status, 0) << c.label << ": " << r.Err;
    // When nothing is taken, no file is created, and the summary ends with "left unchanged"
    // instead of "saved".
    if (c.rules == 0) {
      EXPECT_EQ(r.Out, c.out + "; " + def + " left unchanged\n") << c.label;
      EXPECT_FALSE(std::filesystem::exists(def)) << c.label << ": no file made for no rule";
      continue;
    }
    EXPECT_EQ(r.Out, c.out + "; saved " + def + "\n") << c.label;
    // The count includes the rules the target held before: 38 + 1 = 39 in the LF case.
    EXPECT_EQ(RuleCount(def), c.rules) << c.label;
    const std::string list = RunHolidefExe({"list", def}).Out;
    for (const std::string& name : c.names) {
      EXPECT_NE(list.find("\"name\":\"" + name + "\""), std::string::npos) << c.label << ": " << name;
    }
  }
}

// import csv: the mapping proposed for an export with a header, the options that change it, and
// every skipped line named with its reason.
TEST(HolidefImport, CsvWithAMapping) {
  TTempDir dir;
  // A header row names the columns. The first person's comment holds a comma inside quotes, and
  // Jane Doe's date --04-01 has no year. No Date's date is empty, so that line is the skipped
  // fourth one.
  const std::string csv = dir.Write("contacts.csv",
                                    "Name,Birthday,Notes,Year\n山田 太郎,1980-05-03,\"友人, 大学\",1979\n"
                                    "Jane Doe,--04-01,,\nNo Date,,x,\n");
  const std::string def = dir.File("mine.def");
  // --year-column 0 means no year column, so the start comes from the date: 1980-05-03 gives
  // 1980/05.
  const auto r = RunHolidefExe({"import", "csv", csv, "--into", def, "--year-column", "0"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "2 rules taken (2 new), 1 line skipped (UTF-8); saved " + def + "\n");
  // Standard error first gives the mapping chosen, then each skipped line with its reason.
  EXPECT_EQ(r.Err, "holidef: reading " + csv +
                       ": date column 2, name column 1, year from the date, comment column 3, yearly, kind 6 年数付, "
                       "first line a header, UTF-8\n" +
                       csv + ":4: skipped: no date that exists as written\n");
  const std::string list = RunHolidefExe({"list", def}).Out;
  EXPECT_NE(list.find(R"("kind":"年数付","name":"山田 太郎","dates":"5月3日")"), std::string::npos) << list;
  EXPECT_NE(list.find(R"("comment":"友人, 大学")"), std::string::npos) << list;
  EXPECT_NE(list.find(R"("start":"1980/05")"), std::string::npos) << list;

  // The options: the year column wins, no header makes the first line a line without a date.
  const std::string other = dir.File("other.def");
  // With --no-header the header line becomes a line without a date, so two lines are skipped. The
  // fourth column's 1979 gives the start 1979/05, comment column 0 means none, and --kind 4 gives
  // 記念日.
  const auto o = RunHolidefExe({"import", "csv", csv, "--into", other, "--no-header", "--year-column", "4",
                                "--comment-column", "0", "--kind", "4", "--encoding", "utf-8"});
  ASSERT_EQ(o.Status, 0) << o.Err;
  EXPECT_EQ(o.Out, "2 rules taken (2 new), 2 lines skipped (UTF-8); saved " + other + "\n");
  const std::string listed = RunHolidefExe({"list", other}).Out;
  EXPECT_NE(listed.find(R"("kind":"記念日","name":"山田 太郎")"), std::string::npos) << listed;
  EXPECT_NE(listed.find(R"("start":"1979/05")"), std::string::npos) << listed;

  struct TBad {
    std::vector<std::string> args;
    const char* label;
  };
  const TBad bad[] = {
      {{"import", "csv", csv, "--into", def, "--date-column", "0"}, "column 0"},
      {{"import", "csv", csv, "--into", def, "--name-column", "x"}, "no number"},
      {{"import", "csv", csv, "--into", def, "--encoding", "latin2"}, "unknown encoding"},
      {{"import", "csv", csv, "--into", def, "--header", "--no-header"}, "both"},
      {{"import", "events", csv, "--into", def, "--header"}, "a mapping option for events"},
      {{"import", "birthdays", csv, "--into", def, "--repeat", "once"}, "--repeat for birthdays"},
      {{"import", "csv", csv, "--into", def, "--name-column", "2,2"}, "one column, two roles"},
      {{"import", "csv", csv, "--into", def, "--name-column", "2"}, "the date column as the name"},
      {{"import", "csv", csv, "--into", def, "--name-column", "1,x"}, "no second number"},
      {{"import", "csv", csv, "--into", def, "--month-column", "1"}, "a month without a day"},
      {{"import", "csv", csv, "--into", def, "--date-column", "1", "--month-column", "2", "--day-column", "3"},
       "a date and a month"},
      {{"import", "csv", csv, "--into", def, "--day-first", "--month-first"}, "both orders"},
      {{"import", "csv", csv, "--into", def, "--repeat", "weekly"}, "an unknown repeat"},
      {{"import", "csv", csv, "--into", def, "--separator", ";"}, "an unknown separator"},
  };
  // Each bad combination is a usage error: status 2 and nothing on standard output, so no import
  // summary is printed.
  for (const TBad& b : bad) {
    const auto e = RunHolidefExe(b.args);
    EXPECT_EQ(e.Status, 2) << b.label;
    EXPECT_TRUE(e.Out.empty()) << b.label;
  }
}

// import csv of the files the proposal reads right: month and day columns, two name columns,
// day-first dates, once, and the options that say so; what the summary counts and names.
TEST(HolidefImport, CsvLayoutsAndTheSummary) {
  TTempDir dir;
  const std::string def = dir.File("mine.def");
  // Lines of one name in one month join one rule; the rule of DEF with another comment is
  // replaced and named.
  dir.Write("mine.def", "$50000000,$800,$20000000,0,202001,202001,0,\x8B\xE2\x8D\x73\x8B\x78\x8B\xC6\x93\xFA,old\r\n");
  const std::string banks = dir.Write("banks.csv",
                                      "日付,件名,備考\n2020-01-02,銀行休業日,\n2020-01-03,銀行休業日,\n"
                                      "2020-12-31,銀行休業日,\n");
  const auto r = RunHolidefExe({"import", "csv", banks, "--into", def});
  ASSERT_EQ(r.Status, 0) << r.Err;
  // Three lines give two rules. 2020-01-02 and 2020-01-03 share name and month, so they join one
  // rule (1月2～3日), which replaces DEF's rule. 2020-12-31 becomes the one new rule.
  EXPECT_EQ(r.Out,
            "2 rules taken (1 new, 1 replaced) from 3 lines (1 joined into the rules of earlier lines), 0 "
            "lines skipped (UTF-8); saved " +
                def + "\n");
  // For this file the proposal chose once, kind 5 一般.
  EXPECT_NE(r.Err.find("once (the date's year only), kind 5 一般"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("holidef: replaced in " + def + ": 銀行休業日 (kind 5, from 2020/01) by " + banks + ":2\n"),
            std::string::npos)
      << r.Err;
  const std::string list = RunHolidefExe({"list", def}).Out;
  EXPECT_NE(
      list.find(
          R"("name":"銀行休業日","dates":"1月2～3日","size":"大","subst":"－","start":"2020/01","end":"2020/01")"),
      std::string::npos)
      << list;

  struct TCase {
    const char* Label;
    std::string Csv;
    std::vector<std::string> Options;
    std::string Reading;  // the mapping line, after "holidef: reading FILE: "
    std::string Listed;   // a part of holidef list's line of a rule made
  };
  // Each case gives the mapping line the proposal reports and a piece of the rule it makes. 28-07
  // cannot be read month first, so the file is read day first and 01-04 becomes 4月1日;
  // --month-first forces 1月4日. The UTF-16 text is built with its length, 14, so its zero bytes
  // stay, and it starts with FF FE.
  const TCase cases[] = {
      {"month and day columns",
       "Month,Day,Type,Short Description\n1,30,x,Some person\n",
       {},
       "month column 1, day column 2, name column 4, year from the date, comment column none, yearly, kind 6 年数付, "
       "first line a header, code page 932",
       R"("name":"Some person","dates":"1月30日")"},
      {"the options say the same",
       "1,30,x,Some person\n",
       {"--month-column", "1", "--day-column", "2", "--name-column", "4"},
       "month column 1, day column 2, name column 4, year from the date, comment column none, yearly, kind 6 年数付, "
       "no header, code page 932",
       R"("name":"Some person","dates":"1月30日")"},
      {"two name columns",
       "姓,名,誕生日\n山田,太郎,1980/5/3\n",
       {"--name-column", "2,1"},
       "date column 3, name columns 2 and 1, year from the date, comment column none, yearly, kind 6 年数付, first "
       "line a header, UTF-8",
       R"("name":"太郎 山田","dates":"5月3日")"},
      {"day first, found",
       "Numbat,28-07\nKoala,01-04\n",
       {},
       "date column 2 (day first), name column 1, year from the date, comment column none, yearly, kind 6 年数付, "
       "no header, code page 932",
       R"("name":"Koala","dates":"4月1日")"},
      {"month first, chosen",
       "Numbat,28-07\nKoala,01-04\n",
       {"--month-first"},
       "date column 2, name column 1, year from the date, comment column none, yearly, kind 6 年数付, no header, "
       "code page 932",
       R"("name":"Koala","dates":"1月4日")"},
      {"once, chosen",
       "2020-05-03,Taro\n",
       {"--repeat", "once"},
       "date column 1, name column 2, year from the date, comment column none, once (the date's year only), kind 5 "
       "一般, no header, code page 932",
       R"("name":"Taro","dates":"5月3日","size":"大","subst":"－","start":"2020/05","end":"2020/05")"},
      {"UTF-16 with tabs",
       std::string("\xFF\xFE"
                   "1\0/\0"
                   "2\0\t\0"
                   "A\0\n\0",
                   14),
       {},
       "date column 1, name column 2, year from the date, comment column none, yearly, kind 6 年数付, no header, "
       "tab-separated, UTF-16 LE",
       R"("name":"A","dates":"1月2日")"},
  };
  for (const TCase& c : cases) {
    // SCOPED_TRACE adds the label to every failure inside the case.
    SCOPED_TRACE(c.Label);
    const std::string csv = dir.Write("in.csv", c.Csv);
    const std::string into = dir.File("case.def");
    // Removed so each case writes a new file and its list shows only that case's rules.
    std::filesystem::remove(into);
    std::vector<std::string> args = {"import", "csv", csv, "--into", into};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const auto run = RunHolidefExe(args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Only the first line of standard error, the mapping, is compared.
    EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), "holidef: reading " + csv + ": " + c.Reading);
    const std::string listed = RunHolidefExe({"list", into}).Out;
    EXPECT_NE(listed.find(c.Listed), std::string::npos) << listed;
  }

  // Dates that read either way are read month first, and the error output says so; a file that
  // is neither UTF-8 nor code page 932 is named from its first bad line.
  const std::string ambiguous = dir.Write("a.csv", "Koala,01-04\nEmu,03-05\n");
  // In 01-04 and 03-05 neither part is above 12, so both orders fit. Month first is chosen and
  // reported.
  const auto a = RunHolidefExe({"import", "csv", ambiguous, "--into", dir.File("a.def")});
  EXPECT_NE(a.Err.find("holidef: " + ambiguous + ": dates read month first"), std::string::npos) << a.Err;
  // The single byte 0xE9 on the third line reads neither as UTF-8 nor as code page 932, and the
  // error names that line.
  const std::string latin = dir.Write("l.csv", "Name,Birthday\r\nAnne,1991-03-04\r\nJos\xE9,1990-01-02\r\n");
  const auto l = RunHolidefExe({"import", "csv", latin, "--into", dir.File("l.def")});
  EXPECT_NE(l.Err.find("holidef: " + latin + ":3: bytes that are not code page 932 (1 line in all)"), std::string::npos)
      << l.Err;
  // Read as Windows-1252, the name comes in whole in its nearest form, and says so.
  const auto w = RunHolidefExe({"import", "csv", latin, "--into", dir.File("w.def"), "--encoding", "windows-1252"});
  EXPECT_NE(w.Err.find(latin + ":3: name \"José\" written \"Jose\""), std::string::npos) << w.Err;
}

// An import that takes nothing leaves its target as it was: bytes and time stamp.
TEST(HolidefImport, NothingTakenLeavesTheTargetUntouched) {
  TTempDir dir;
  const std::string def = dir.Write("T.def", DefinitionLines(2, "\n"));
  // Stamp and bytes are taken first, to show afterwards that no import rewrote the file.
  const auto stamp = std::filesystem::last_write_time(def);
  const std::string before = ReadFileText(def);
  const std::string csv = dir.Write("none.csv", "date,subject,year\r\nx,y,z\r\n");
  // An iCalendar file with no VEVENT gives no rules either.
  const std::string ics = dir.Write("none.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n");
  // Each import type in turn. Each one takes nothing, so none may touch DEF.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"import", "events", csv, "--into", def},
                                               std::vector<std::string>{"import", "birthdays", csv, "--into", def},
                                               std::vector<std::string>{"import", "csv", csv, "--into", def},
                                               std::vector<std::string>{"import", "ics", ics, "--into", def}}) {
    const auto r = RunHolidefExe(args);
    ASSERT_EQ(r.Status, 0) << args[1] << ": " << r.Err;
    EXPECT_NE(r.Out.find("0 rules taken (0 new)"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find(def + " left unchanged"), std::string::npos) << r.Out;
    EXPECT_EQ(ReadFileText(def), before) << args[1];
    EXPECT_EQ(std::filesystem::last_write_time(def), stamp) << args[1];
  }
}

// Several imports into one file at the same moment: each waits for the one before, so every rule
// of every import lands.
TEST(HolidefImport, ConcurrentImportsAllLand) {
  constexpr int kImports = 8;
  constexpr int kRulesEach = 5;
  // Into a file that does not exist yet, and into a large one that takes a while to read.
  for (const int before : {0, 3000}) {
    TTempDir dir;
    const std::string def = dir.File("T.def");
    if (before > 0) dir.Write("T.def", DefinitionLines(before, "\r\n"));
    std::vector<int> children;
    for (int i = 0; i < kImports; ++i) {
      std::string csv;
      // Import i makes rules I{i}_0 to I{i}_4 on 3/1 to 3/5. No other import uses these names, so
      // none replaces another and the total is before + 8 × 5.
      for (int k = 0; k < kRulesEach; ++k)
        csv += "3/" + std::to_string(k + 1) + ",I" + std::to_string(i) + "_" + std::to_string(k) + ",2000\r\n";
      const std::string path = dir.Write("in" + std::to_string(i) + ".csv", csv);
      // Started without waiting, so all eight run at once against the same DEF.
      const int pid = hol::testing::StartProgram(HOLIDEF_EXE, {"import", "events", path, "--into", def}, "", "");
      ASSERT_GT(pid, 0);
      children.push_back(pid);
    }
    for (const int pid : children) EXPECT_EQ(hol::testing::WaitForProgram(pid), 0) << "an import failed";
    // 3000 + 40 = 3040 rules when the file existed beforehand, 40 when it did not.
    EXPECT_EQ(RuleCount(def), static_cast<size_t>(before + kImports * kRulesEach)) << before;
    const std::string list = RunHolidefExe({"list", def}).Out;
    for (int i = 0; i < kImports; ++i) {
      EXPECT_NE(list.find("\"name\":\"I" + std::to_string(i) + "_0\""), std::string::npos) << "import " << i;
    }
    // Eight CSV files and T.def make nine entries; any more would be a temporary or lock file left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
              kImports + 1)
        << "no temporary or lock file left";
  }
}

// A file the user may not write is refused with status 2 and left as it was.
TEST(HolidefImport, ReadOnlyTargetIsRefused) {
  TTempDir dir;
  // Anyone may write in the folder, so a refusal can only come from the file's own mode.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  const std::string csv = dir.Write("in.csv", "1/15,Seijin,2000\r\n");
  const std::string before = DefinitionLines(2, "\r\n");
  const std::string def = dir.Write("T.def", before);
  ASSERT_EQ(::chmod(def.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(csv.c_str(), 0444), 0);
  // Root ignores mode 0444, so under root the file is handed to uid 65534 and the import is run as
  // another user (the true argument). Where that cannot be done, the test skips.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(def.c_str(), 65534, 65534), 0);
  }
  const auto r = RunHolidefExe({"import", "events", csv, "--into", def}, true);
  if (r.Status == testing::kNoOtherUser) GTEST_SKIP() << "cannot run as another user";
  EXPECT_EQ(r.Status, 2) << r.Out;
  // One error line names the file with the system's message, and the bytes stay as they were.
  EXPECT_EQ(r.Err, "holidef: " + def + ": Permission denied\n");
  EXPECT_EQ(ReadFileText(def), before);
}

// FILE arguments that are no regular files are named as such.
TEST(HolidefFiles, NotARegularFile) {
  TTempDir dir;
  const std::string fifo = dir.File("pipe.def");
  ASSERT_TRUE(hol::testing::MakeFifo(fifo));
  const std::string folder = dir.File("folder.def");
  std::filesystem::create_directory(folder);
  const std::string csv = dir.Write("in.csv", "1/15,Seijin,2000\r\n");
  // A folder, a FIFO and /dev/null are none of them regular files, whether given to read, as an
  // import's source or as its target.
  struct Case {
    std::vector<std::string> args;
    std::string named;
  } cases[] = {
      {{"check", folder}, folder},
      {{"check", fifo}, fifo},
      {{"check", "/dev/null"}, "/dev/null"},  // only read
      {{"list", folder}, folder},
      {{"days", "2024-01-01", "2024-01-01", fifo}, fifo},
      {{"import", "events", fifo, "--into", dir.File("x.def")}, fifo},
      {{"import", "events", csv, "--into", folder}, folder},
      {{"import", "events", csv, "--into", fifo}, fifo},
  };
  for (const Case& c : cases) {
    const auto r = RunHolidefExe(c.args);
    EXPECT_EQ(r.Status, 2) << c.args[0] << " " << c.named;
    // Status 2 and exactly one line naming the path.
    EXPECT_EQ(r.Err, "holidef: not a regular file: " + c.named + "\n") << c.args[0];
  }
  // The FIFO stays a FIFO and x.def is never created: a refused command writes nothing.
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.def")));
}

TEST(HolidefDayAndMonth, TextForPeople) {
  const auto day = RunHolidefExe({"day", "2024-02-12", CliFixture("small.def")});
  ASSERT_EQ(day.Status, 0) << day.Err;
  // day prints the date with its weekday, the era year, the old-calendar date and rokuyo, then
  // each event with its kind.
  EXPECT_EQ(day.Out,
            "2024-02-12 (月)\n和暦: 令和6年\n旧暦: 2024年1月3日\n六曜: 先負\n行事:\n  祝日  振替休日\n"
            "  年数付  山田太郎:34\n");
  const auto seasonal = RunHolidefExe({"day", "2025-09-26", CliFixture("small.def")});
  // 雑節 lists the seasonal days joined by 、 and is left out when there are none. With no events, 行事
  // says なし.
  EXPECT_EQ(seasonal.Out,
            "2025-09-26 (金)\n和暦: 令和7年\n旧暦: 2025年8月5日\n六曜: 赤口\n雑節: 社日、彼岸明け\n行事: なし\n");
  const auto meiji = RunHolidefExe({"day", "1872-12-31", CliFixture("small.def")});
  // Before 1873 there is no era year, so the 和暦 line is left out.
  EXPECT_EQ(meiji.Out.find("和暦"), std::string::npos) << meiji.Out;
  const auto leap = RunHolidefExe({"day", "2023-03-22", CliFixture("small.def")});
  // A leap month is shown with 閏 before the month.
  EXPECT_NE(leap.Out.find("旧暦: 2023年閏2月1日\n"), std::string::npos) << leap.Out;

  const auto month = RunHolidefExe({"month", "2024-02", CliFixture("small.def")});
  ASSERT_EQ(month.Status, 0) << month.Err;
  // Output to a file: no colour codes; holidays marked with "*".
  EXPECT_EQ(month.Out.find('\x1b'), std::string::npos);
  // The grid gives four characters to each day, with '*' after a holiday. The week of 2024-02-04
  // starts on that Sunday, and the 11th and the substituted 12th carry the mark while the 13th
  // does not.
  EXPECT_NE(month.Out.find("  4   5   6   7   8   9  10 \n 11* 12* 13 "), std::string::npos) << month.Out;
  // After the grid, each day with events is listed as M/D (weekday), kind and name.
  EXPECT_NE(month.Out.find("2/13 (火)  行事  会議\n"), std::string::npos);
}

TEST(HolidefArguments, ExitStatuses) {
  const std::string def = CliFixture("small.def");
  const TTempDir dir;
  const std::string into = dir.File("x.def");  // never written: every case fails before
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* label;
  } cases[] = {
      {{}, 2, "no command"},
      {{"bogus"}, 2, "unknown command"},
      {{"--help"}, 0, "program help"},
      {{"help", "ics"}, 0, "help on a command"},
      {{"--help", "days"}, 0, "help on a command, option first"},
      {{"help", "bogus"}, 2, "help on an unknown command"},
      {{"--help", "bogus"}, 2, "help on an unknown command, option first"},
      {{"days", "--help"}, 0, "command help"},
      {{"ics", "--help"}, 0, "ics help"},
      {{"days", "2024-01-01"}, 2, "TO missing"},
      {{"days", "2024-02-30", "2024-03-01", def}, 2, "no such date"},
      {{"days", "2024-1-1", "2024-03-01", def}, 2, "not YYYY-MM-DD"},
      {{"days", "2024-03-02", "2024-03-01", def}, 2, "FROM after TO"},
      {{"days", "2024-03-01", "2024-03-01", "/nonexistent.def"}, 2, "missing FILE"},
      {{"days", "2024-03-01", "2024-03-01", "--today"}, 2, "--today without value"},
      {{"days", "2024-03-01", "2024-03-01", "--bogus", def}, 2, "unknown option"},
      {{"days", "2024-03-01", "2024-03-01", def}, 0, "good days"},
      {{"month", "2024-13", def}, 2, "month 13"},
      {{"day", "x", def}, 2, "day not a date"},
      {{"list", "--today", "2024-01-01", def}, 2, "option of another command"},
      {{"check"}, 2, "check without FILE"},
      {{"import", "events", def}, 2, "import without --into"},
      {{"import", "other", def, "--into", into}, 2, "import of an unknown type"},
      {{"import", "events", def, "--into", into, "--kind", "8"}, 2, "kind 8"},
      {{"import", "events", "/nonexistent.csv", "--into", into}, 2, "missing CSV"},
      {{"import", "events", def, "--into", "/nonexistent/dir/x.def"}, 2, "unwritable DEF"},
      {{"ics", "2024-01-01", "2024-01-02", def, "--kinds", "0,,1"}, 2, "bad kind list"},
      {{"ics", "2024-01-01", "2024-01-02", def, "--output", "/nonexistent/dir/x.ics"}, 2, "unwritable output"},
  };
  for (const Case& c : cases) {
    const auto r = RunHolidefExe(c.args);
    EXPECT_EQ(r.Status, c.status) << c.label << "\n" << r.Err;
    // Status 2 means exactly one line on standard error, starting with "holidef: ". Status 0 means
    // help or output on standard output and nothing on standard error.
    if (c.status == 2) {
      // One line on standard error, naming the program.
      EXPECT_EQ(r.Err.rfind("holidef: ", 0), 0u) << c.label;
      EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << c.label << ": " << r.Err;
    } else {
      EXPECT_EQ(r.Err, "") << c.label;
      EXPECT_FALSE(r.Out.empty()) << c.label;
    }
  }
  // No failing import created its target.
  EXPECT_FALSE(std::filesystem::exists(into));
  // Every way of asking for a command's help gives the same text.
  const std::string daysHelp = RunHolidefExe({"days", "--help"}).Out;
  EXPECT_EQ(RunHolidefExe({"help", "days"}).Out, daysHelp);
  EXPECT_EQ(RunHolidefExe({"--help", "days"}).Out, daysHelp);
}

}  // namespace
}  // namespace hol
