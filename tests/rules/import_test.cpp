/*
 * Tests the import of holiday rules from delimited text files into a THolidays collection, both
 * through the fixed event and birthday layouts (ImportEvents, ImportBirthdays) and through a
 * column mapping (ProposeImportMapping, PlanImport, ImportCsv, ImportPlanned). Tests that depend
 * on a missing year pin "today" with ScopedToday, write their input bytes to a temporary folder or
 * read fixtures under kData, then check the counts of taken, skipped, joined and changed lines.
 * They also check each rule's month bit (0x1000 >> month), day bit (0x80000000 >> day) and StartYM
 * (year * 100 + month). Several tests save the collection to a definition file and load it into a
 * fresh one to show the rules survive that round trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/clock.h"
#include "common/cp932.h"
#include "common/errors.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "support/rule_builder.h"
#include "support/temp_folder.h"

namespace hol {
namespace {

// Fixture directory for the import tests, built from the HOLIDAY_TEST_DATA macro; each fixture
// path is this prefix plus a file name, so the trailing slash is needed.
const std::string kData = std::string(HOLIDAY_TEST_DATA) + "/import/";

// What a test needs to know of one imported rule.
struct TRuleView {
  uint32_t Kind, Size, Color, MonthSpec, DaySpec, StartYM, EndYM, YearSpec, Weekdays;
  std::string Name, Comment;
};

// Kind, size and colour are packed fields read through THolidayOp; the month, day, year and
// weekday specs, the name and the comment are read straight from the record.
TRuleView View(const THolidayData* rec) {
  THolidayOp op;
  op.Read(rec);
  return {op.GetField(rfKind), op.GetField(rfSize), op.GetField(rfColor), rec->MonthSpec, rec->DaySpec, rec->StartYM,
          rec->EndYM,          rec->YearSpec,       rec->Weekdays,        rec->Name,      rec->Comment};
}

// The rule with a name, or null.
const THolidayData* Named(const THolidays& list, const std::string& name) {
  // Linear search in collection order, so with duplicate names the earliest rule wins; tests that
  // expect numbered duplicates look them up by their "(2)" names instead.
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Items(i)->Name == name) return list.Items(i);
  }
  return nullptr;
}

// Counts notifications and checks that the collection has left the loading state by then.
struct TNotifyLog {
  // last_count starts at -1 so a test can tell "never notified" apart from a notification that
  // reported an empty collection.
  int calls = 0;
  int last_count = -1;
  void Attach(THolidays& list) {
    // The handler captures this, so the log must outlive every change to the collection that could
    // notify. The EXPECT inside it checks, at each notification, that loading has already
    // finished.
    list.OnChange = [this](THolidays& l, int count) {
      ++calls;
      last_count = count;
      EXPECT_FALSE(l.Loading());
    };
  }
};

using TempDir = testing::TTempFolder;

TEST(ImportEvents, BuildsYearlyRulesAndSkipsWhatCannotBe) {
  // Today is 1 June 2023, so a line without a year gets StartYM 2023 * 100 + month; for NoYear in
  // May that is 202305.
  const ScopedToday today(EncodeDate(2023, 6, 1));
  THolidays list;
  TNotifyLog log;
  log.Attach(list);
  // The first argument is the rule kind; every rule taken here is expected to carry kind 6
  // (checked at v.Kind below).
  const TImportResult result = list.ImportEvents(6, kData + "events.csv");
  // Taken: Christmas (twice: the second line, with another comment, is numbered), 1月15日, 3/3,
  // NoYear. Skipped: month 13, day 32, no number (no month, no day) and the two-field line; the
  // empty line is neither taken nor skipped.
  EXPECT_EQ(result.Taken, 5);
  // Rules equals Taken here because no line of this fixture is joined into another line's rule.
  EXPECT_EQ(result.Rules, 5);
  EXPECT_EQ(result.Skipped, 4);
  ASSERT_EQ(list.Count(), 5);
  // The whole import, however many lines it has, raises exactly one notification, and last_count
  // shows it came after all five rules were in.
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last_count, 5);
  EXPECT_FALSE(list.Loading());

  struct Case {
    std::string name;
    uint32_t month_spec, day_spec, start_ym;
    std::string comment;
  };
  // Month and day are given as shifts, e.g. Christmas is 0x1000 >> 12 (December) and 0x80000000 >>
  // 25 (the 25th); StartYM is the year from the file times 100 plus that month.
  const Case cases[] = {
      {"Christmas", 0x1000u >> 12, 0x80000000u >> 25, 199012, ""},
      {"Christmas (2)", 0x1000u >> 12, 0x80000000u >> 25, 199012, "again"},
      {"Subject", 0x1000u >> 1, 0x80000000u >> 15, 200001, "note"},
      {"Hina matsuri", 0x1000u >> 3, 0x80000000u >> 3, 201003, "a,b"},
      {"NoYear", 0x1000u >> 5, 0x80000000u >> 5, 202305, ""},  // no year: this year, never 0
  };
  for (const auto& c : cases) {
    const THolidayData* rec = Named(list, c.name);
    ASSERT_NE(rec, nullptr) << c.name;
    const TRuleView v = View(rec);
    EXPECT_EQ(v.Kind, 6u) << c.name;
    // The event layout gives size 1 and colour 1, while the birthday layout gives 0 for both (see
    // BuildsRulesFromTheDateField).
    EXPECT_EQ(v.Size, 1u) << c.name;
    EXPECT_EQ(v.Color, 1u) << c.name;
    EXPECT_EQ(v.MonthSpec, c.month_spec) << c.name;
    EXPECT_EQ(v.DaySpec, c.day_spec) << c.name;
    EXPECT_EQ(v.StartYM, c.start_ym) << c.name;
    // Imported event rules have no end: they repeat every year from StartYM onward, and no
    // YearSpec or weekday filter is set.
    EXPECT_EQ(v.EndYM, kOpenEndYM) << c.name;
    EXPECT_EQ(v.YearSpec, 0u) << c.name;
    EXPECT_EQ(v.Weekdays, 0u) << c.name;
    EXPECT_EQ(v.Comment, c.comment) << c.name;
  }
  EXPECT_EQ(Named(list, "NoNumber"), nullptr) << "a line without month and day is no rule";
  // "Subject" is in January, so it comes before the March, May and December rules even though
  // sorting was not switched on.
  EXPECT_EQ(list.Items(0)->Name, "Subject") << "sorted although AutoSort is off (January first)";
}

// What careless files must give: every line that names a real month and day becomes its rule,
// every other line is skipped and counted, and what is imported is saved and read back as shown.
TEST(Import, TakesOnlyWhatTheLinesSay) {
  struct TExpected {
    std::string Name;
    int Month, Day;
    uint32_t StartYM;
    std::string Comment;
  };
  struct Case {
    bool Birthdays;
    std::string Content;
    std::vector<TExpected> Rules;  // in the collection's order
    int Skipped;
    const char* Label;
  };
  // Each case is one file's content, the rules expected in collection order and the skip count. In
  // the byte escapes, a literal is split ("a\x1F" "b") so the hex escape does not swallow a
  // following hex digit. Birthday comments are built as field 2 "/" field 3, then fields 5 and 6,
  // each after a space: "Taro,t,g,1980/5/3,x,y" gives "t/g x y". Bare CR or LF inside a quoted
  // comment comes out as CR LF, and inside a quoted name it becomes a space.
  const Case cases[] = {
      {false,
       "1/15,Seijin,2000\n3/3,Hina,1990\n5/5,Kodomo,1980,boys\n",
       {{"Seijin", 1, 15, 200001, ""}, {"Hina", 3, 3, 199003, ""}, {"Kodomo", 5, 5, 198005, "boys"}},
       0,
       "LF line ends: one rule a line"},
      {false,
       "1/1,\"two\nlines\",2000,\"a\nb\rc\"\r\n1/2,next,2000\r\n",
       {{"two lines", 1, 1, 200001, "a\r\nb\r\nc"}, {"next", 1, 2, 200001, ""}},
       0,
       "CR LF line ends: a quoted name is one line, a quoted comment keeps its line breaks"},
      {false, "date,subject,year,comment\r\n1/15,Seijin,2000\r\n", {{"Seijin", 1, 15, 200001, ""}}, 1, "header row"},
      {false, ",,,\r\n0/0,x,2023\r\n12,x,2023\r\n", {}, 3, "no month, no day"},
      {false,
       "2/30,Feb30,2000\r\n4/31,Apr31,2000\r\n13/1,Month13,2000\r\n2/29,Leap,2000\r\n",
       {{"Leap", 2, 29, 200002, ""}},
       3,
       "days their month does not have; 29 February is one"},
      {false, "12/31,Eve,2000\r\n", {{"Eve", 12, 31, 200012, ""}}, 0, "the 31st"},
      {false,
       "1/1,\"Tanaka\x01Taro\",2000,first\r\n1/2,\"Tanaka\x01Jiro\",2000,second\r\n",
       {{"TanakaTaro", 1, 1, 200001, "first"}, {"TanakaJiro", 1, 2, 200001, "second"}},
       0,
       "control bytes dropped on the way in"},
      {false,
       "1/1,\"a\x1F"
       "b\x7F\",2000,\"c\td\x1B\"\r\n",
       {{"ab\x7F", 1, 1, 200001, "c\td"}},
       0,
       "tab and DEL stay"},
      {true,
       "name,kana,group,birthday,a,b\r\nTaro,t,g,1980/5/3,x,y\r\n",
       {{"Taro", 5, 3, 198005, "t/g x y"}},
       1,
       "birthday header row"},
      {true,
       "Unknown,a,b,unknown,c,d\r\nM13,a,b,13/1,c,d\r\nBad,a,b,2000/13/45,c,d\r\nFeb30,a,b,2001/2/30,c,d\r\n"
       "Leap,a,b,2000/2/29,c,d\r\n",
       {{"Leap", 2, 29, 200002, "a/b c d"}},
       4,
       "birthdays that do not exist as written"},
      {true,
       "Taro,a,b,1980/5/3,x,y\nHanako,c,d,1990.12.31,z,w\n",
       {{"Taro", 5, 3, 198005, "a/b x y"}, {"Hanako", 12, 31, 199012, "c/d z w"}},
       0,
       "birthdays with LF line ends"},
      {true,
       "\"A\x02"
       "B\",\"a\x03\",b,1980/5/3,x,\"y\x1E\"\r\n",
       {{"AB", 5, 3, 198005, "a/b x y"}},
       0,
       "birthday control bytes"},
  };
  // The date is pinned once, outside the loop; no case here relies on it, since every event line
  // carries a year and every birthday a full date.
  const ScopedToday today(EncodeDate(2023, 6, 1));
  for (const Case& c : cases) {
    // A fresh folder and collection per case keep each case's file and rules apart from the
    // others.
    TempDir dir;
    const std::string csv = dir.Write("in.csv", c.Content);
    THolidays list;
    const TImportResult result = c.Birthdays ? list.ImportBirthdays(6, csv) : list.ImportEvents(6, csv);
    EXPECT_EQ(result.Taken, static_cast<int>(c.Rules.size())) << c.Label;
    EXPECT_EQ(result.Skipped, c.Skipped) << c.Label;
    // Saved and read back, the rules are those imported, in the same order.
    const std::string def = dir.File("out.def");
    list.SaveToFile(def);
    THolidays back;
    back.LoadFromFile(def);
    // The same checks run on both the imported list and the one read back, with the label saying
    // which one failed.
    for (const THolidays* rules : {&list, &back}) {
      const char* which = rules == &list ? " (imported)" : " (read back)";
      ASSERT_EQ(rules->Count(), static_cast<int>(c.Rules.size())) << c.Label << which;
      for (int i = 0; i < rules->Count(); ++i) {
        const TExpected& e = c.Rules[static_cast<size_t>(i)];
        const THolidayData* rec = rules->Items(i);
        EXPECT_EQ(rec->Name, e.Name) << c.Label << which;
        // For e.Month = 3 this expects 0x1000 >> 3 = 0x200; for e.Day = 29 it expects 0x80000000
        // >> 29 = 0x4.
        EXPECT_EQ(rec->MonthSpec, 0x1000u >> e.Month) << c.Label << which << " " << e.Name;
        EXPECT_EQ(rec->DaySpec, 0x80000000u >> e.Day) << c.Label << which << " " << e.Name;
        EXPECT_EQ(rec->StartYM, e.StartYM) << c.Label << which << " " << e.Name;
        EXPECT_EQ(rec->Comment, e.Comment) << c.Label << which << " " << e.Name;
      }
    }
  }
}

TEST(ImportEvents, SameFileTwiceLeavesOneRulePerLine) {
  THolidays list;
  // The first import fills the list; the log is attached only afterwards, so it counts the second
  // import alone.
  list.ImportEvents(6, kData + "events.csv");
  const int once = list.Count();
  TNotifyLog log;
  log.Attach(list);
  const TImportResult again = list.ImportEvents(6, kData + "events.csv");
  EXPECT_EQ(again.Taken, 5);
  // Every rule read the second time equals the one already stored, so all five count as unchanged.
  // None is listed as replaced, and the count stays the same.
  EXPECT_EQ(again.Unchanged, 5) << "each rule replaced its equal";
  EXPECT_TRUE(again.Replaced.empty());
  EXPECT_EQ(list.Count(), once);
  // Even when nothing changes, a non-empty import still notifies once.
  EXPECT_EQ(log.calls, 1);
}

TEST(ImportEvents, MissingFileChangesNothing) {
  THolidays list;
  TNotifyLog log;
  log.Attach(list);
  // A file that cannot be opened gives an empty result and no notification; the birthday import
  // below behaves the same way.
  const TImportResult r = list.ImportEvents(6, kData + "no-such-file.csv");
  EXPECT_EQ(r.Taken, 0);
  EXPECT_EQ(r.Skipped, 0);
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(list.ImportBirthdays(6, kData + "no-such-file.csv").Taken, 0);
  EXPECT_EQ(log.calls, 0);
}

TEST(ImportEvents, OverflowingNumbersWrapAndNeverTrap) {
  TempDir dir;
  // The year 99999999999 exceeds 32 bits; 4294967297 is 2^32 + 1 and wraps to month 1; 4294967295
  // is 2^32 - 1 and wraps to a day of -1, which is skipped, as is the negative month.
  const std::string path = dir.Write("big.csv",
                                     "5/5,BigYear,99999999999\r\n"
                                     "4294967297/1,WrapsToMonth1,2000\r\n"
                                     "1/4294967295,DayWrapsNegative,2000\r\n"
                                     "-3/1,NegativeMonth,2000\r\n");
  THolidays list;
  // Kind 3 here only shows that the kind argument is free; no field of it is checked.
  const TImportResult r = list.ImportEvents(3, path);
  EXPECT_EQ(r.Taken, 2);
  EXPECT_EQ(r.Skipped, 2);
  // The expected StartYM uses the same 32-bit unsigned truncation of the year, and the same wrap
  // of year * 100 + 5, that the import is expected to apply.
  const uint32_t year = static_cast<uint32_t>(99999999999ULL);
  ASSERT_NE(Named(list, "BigYear"), nullptr);
  EXPECT_EQ(Named(list, "BigYear")->StartYM, year * 100u + 5u);
  ASSERT_NE(Named(list, "WrapsToMonth1"), nullptr);
  // Month 1 is 0x1000 >> 1 = 0x800, so the wrapped value landed on January.
  EXPECT_EQ(Named(list, "WrapsToMonth1")->MonthSpec, 0x800u);
}

TEST(ImportEvents, HugeLineAndBinaryFile) {
  TempDir dir;
  // 50 << 20 is 52,428,800 bytes: the name must come through whole, with no length cap on a field
  // or a line.
  const std::string huge_name(50u << 20, 'x');
  const std::string huge = dir.Write("huge.csv", "1/2," + huge_name + ",2000\r\n");
  THolidays list;
  EXPECT_EQ(list.ImportEvents(6, huge).Taken, 1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0)->Name.size(), huge_name.size());

  std::string binary;
  // A linear congruential generator with a fixed seed gives the same 200,000 pseudo-random bytes
  // on every run, and each byte is the top 8 bits of the state.
  for (uint32_t i = 0, x = 12345; i < 200000; ++i) {
    x = x * 1103515245u + 12345u;
    binary.push_back(static_cast<char>(x >> 24));
  }
  const std::string bin = dir.Write("binary.csv", binary);
  THolidays other;
  TNotifyLog log;
  log.Attach(other);
  const TImportResult events = other.ImportEvents(6, bin);
  const TImportResult births = other.ImportBirthdays(6, bin);
  // Each of the two imports notifies once, even though most lines of random bytes cannot form a
  // rule.
  EXPECT_EQ(log.calls, 2);
  EXPECT_GT(events.Taken + events.Skipped, 0);
  // Taken counts lines, and equal rules replace each other, so the collection can hold fewer rules
  // than both imports took, but never more.
  EXPECT_LE(other.Count(), events.Taken + births.Taken);
  EXPECT_FALSE(other.Loading());
}

TEST(ImportBirthdays, BuildsRulesFromTheDateField) {
  THolidays list;
  TNotifyLog log;
  log.Attach(list);
  // The birthday layout reads the name from field 1, the date from field 4, and builds the comment
  // from fields 2, 3, 5 and 6.
  const TImportResult result = list.ImportBirthdays(6, kData + "birthdays.csv");
  // Skipped: five fields, an empty sixth field at the end, 2023/2/30 and "unknown".
  EXPECT_EQ(result.Taken, 3);
  EXPECT_EQ(result.Skipped, 4);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(log.calls, 1);

  struct Case {
    std::string name;
    uint32_t month_spec, day_spec, start_ym;
    std::string comment;
  };
  const Case cases[] = {
      {"Taro", 0x1000u >> 5, 0x80000000u >> 3, 198005, "Yamada/Tokyo A B"},
      {"Hanako", 0x1000u >> 2, 0x80000000u >> 29, 200002, "x/y p q"},
      {Sjis("山田 花子"), 0x1000u >> 12, 0x80000000u >> 31, 197512, "x/y z w"},
  };
  for (const auto& c : cases) {
    const THolidayData* rec = Named(list, c.name);
    ASSERT_NE(rec, nullptr) << c.name;
    const TRuleView v = View(rec);
    EXPECT_EQ(v.Kind, 6u) << c.name;
    // Birthday rules carry size 0 and colour 0, unlike event rules with 1 and 1.
    EXPECT_EQ(v.Size, 0u) << c.name;
    EXPECT_EQ(v.Color, 0u) << c.name;
    // The kind sits in the bits from 28 upward, and every other bit of Attr is zero.
    EXPECT_EQ(rec->Attr, 6u << 28) << c.name << ": every other attribute 0";
    EXPECT_EQ(v.MonthSpec, c.month_spec) << c.name;
    EXPECT_EQ(v.DaySpec, c.day_spec) << c.name;
    // A birthday with a year starts in its birth month of that year: 1980/5/3 gives 198005 and
    // 2000/2/29 gives 200002.
    EXPECT_EQ(v.StartYM, c.start_ym) << c.name;
    EXPECT_EQ(v.EndYM, kOpenEndYM) << c.name;
    EXPECT_EQ(v.Comment, c.comment) << c.name;
  }
  EXPECT_EQ(Named(list, "NoDate"), nullptr) << "no birthday on 30 December 1899";
}

TEST(ImportBirthdays, MonthDayDatesUseTheCurrentYear) {
  TempDir dir;
  // These dates have no year, so they are checked against the pinned year 2023.
  const std::string path = dir.Write("md.csv", "A,b,c,2/29,d,e\r\nB,b,c,12/24,d,e\r\n");
  const ScopedToday today(EncodeDate(2023, 6, 1));
  THolidays list;
  const TImportResult r = list.ImportBirthdays(6, path);
  EXPECT_EQ(r.Taken, 1) << "2/29 of 2023 does not exist";
  EXPECT_EQ(r.Skipped, 1);
  ASSERT_NE(Named(list, "B"), nullptr);
  // 12/24 without a year takes the current year: 2023 * 100 + 12 = 202312.
  EXPECT_EQ(Named(list, "B")->StartYM, 202312u);
}

TEST(AddRules, AddsAndReplacesInOneNotificationAndNothingForNoRules) {
  const auto rule = [](const char* name, uint32_t day, const char* comment) {
    // Each test rule gets one month bit and a day bit 1 << day; the name and comment are set as
    // raw bytes.
    return THolidayData(test::TRuleBuilder().Set(rfMonthMask, 1).Days(1u << day).NameBytes(name).CommentBytes(comment));
  };
  THolidays list;
  list.AddOrReplace(rule("b", 2, "old"));
  TNotifyLog log;
  log.Attach(list);
  // "b" with day 2 matches the stored "b", so it replaces it and the count rises only from 1 to 3.
  // The three rules, added and replaced, produce a single notification.
  list.AddRules({rule("c", 3, ""), rule("b", 2, "new"), rule("a", 1, "")});
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last_count, 3);
  ASSERT_NE(Named(list, "b"), nullptr);
  // The replacement keeps the newer comment.
  EXPECT_EQ(Named(list, "b")->Comment, "new");
  list.AddRules({});
  EXPECT_EQ(log.calls, 1) << "no rules: no change to announce";
}

// Import files written in code page 932, UTF-8 or UTF-16: the rules taken and the lines skipped;
// a character code page 932 cannot hold is written in its nearest form, else as 〓, and named;
// bytes that are not valid in the file's encoding, and 0x00 bytes, are counted from their first
// line.
TEST(ImportEncodings, EveryEncodingGivesTheSameRules) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string lines = "1/20,記念日,1990,メモ\r\n12/25,クリスマス,2000\r\n";
  // UTF-16 with its byte-order mark, from UTF-8 (the characters here are all in the BMP).
  const auto utf16 = [](const std::string& utf8, bool big) {
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : 3;
      uint32_t c = n == 1 ? b : b & (0x7F >> n);
      for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += big ? std::string{hi, lo} : std::string{lo, hi};
      i += n;
    }
    return out;
  };
  // Each case names the encoding expected to be detected, the rules taken, and the line numbers
  // skipped as unreadable. firstBad is the single bad line expected, and changed counts texts
  // written in their nearest code page 932 form or as 〓.
  struct Case {
    const char* label;
    std::string bytes;
    TFileEncoding encoding;
    int taken;
    std::vector<int> unreadable;     // lines skipped for bytes that are not UTF-8
    std::optional<int> firstBad;     // the first line with bytes not valid in the encoding
    std::vector<std::string> names;  // UTF-8
    int changed = 0;
  };
  // The 0x00 cases need std::string's length argument (17), because the literal would otherwise
  // end at its NUL byte.
  const Case cases[] = {
      {"UTF-8 with a byte-order mark", bom + lines, TFileEncoding::Utf8, 2, {}, {}, {"記念日", "クリスマス"}},
      {"UTF-8 without one", lines, TFileEncoding::Utf8, 2, {}, {}, {"記念日", "クリスマス"}},
      {"UTF-8 with line feeds only",
       "1/20,記念日,1990\n12/25,クリスマス,2000\n",
       TFileEncoding::Utf8,
       2,
       {},
       {},
       {"記念日", "クリスマス"}},
      {"UTF-16 LE", utf16(lines, false), TFileEncoding::Utf16Le, 2, {}, {}, {"記念日", "クリスマス"}},
      {"UTF-16 BE", utf16(lines, true), TFileEncoding::Utf16Be, 2, {}, {}, {"記念日", "クリスマス"}},
      {"code page 932", Sjis(lines), TFileEncoding::Cp932, 2, {}, {}, {"記念日", "クリスマス"}},
      {"plain ASCII", "1/20,Day,1990\r\n", TFileEncoding::Cp932, 1, {}, {}, {"Day"}},
      {"characters code page 932 cannot hold: their nearest form, else 〓",
       "1/20,記念日,1990\n2/3,絵文字\xF0\x9F\x98\x80,2001\n3/3,Shōwa,2002\n",
       TFileEncoding::Utf8,
       3,
       {},
       {},
       {"記念日", "絵文字〓", "Showa"},
       2},
      {"bytes that are not UTF-8 after a byte-order mark",
       bom + "1/20,記念日,1990\n2/3,bad\xFF,2001\n",
       TFileEncoding::Utf8,
       1,
       {2},
       2,
       {"記念日"}},
      {"bytes that are not UTF-8 and no mark: code page 932, named",
       Sjis("1/20,記念日,1990\r\n") + "2/3,x\xFF,2001\r\n",
       TFileEncoding::Cp932,
       2,
       {},
       2,
       {"記念日", "x\xFF"}},
      {"a 0x00 byte: the rest of its line is not read, named as a bad line",
       Sjis("1/20,記念日,1990\r\n") + std::string("2/3,xy,2001,c\0d\r\n", 17),
       TFileEncoding::Cp932,
       2,
       {},
       2,
       {"記念日", "xy"}},
      {"a 0x00 byte in UTF-8",
       "1/20,記念日,1990\r\n" + std::string("2/3,xy,2001,c\0d\r\n", 17),
       TFileEncoding::Utf8,
       2,
       {},
       2,
       {"記念日", "xy"}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    THolidays list;
    // Every case writes to the same file name, so each write replaces the previous case's file.
    const TImportResult result = list.ImportEvents(6, dir.Write("events.txt", c.bytes));
    EXPECT_EQ(result.Encoding, c.encoding);
    EXPECT_EQ(result.Taken, c.taken);
    EXPECT_EQ(result.Skipped, static_cast<int>(c.unreadable.size()));
    std::vector<int> unreadable;
    // In these cases every skip is for unreadable bytes, so the skip list also checks that no
    // other reason was given.
    for (const TImportSkip& skip : result.SkippedLines) {
      EXPECT_EQ(skip.Reason, TImportSkipReason::Unreadable);
      unreadable.push_back(skip.Line);
    }
    EXPECT_EQ(unreadable, c.unreadable);
    EXPECT_EQ(result.FirstBadLine, c.firstBad);
    // No case has more than one bad line, so BadLines is 1 exactly when firstBad is set.
    EXPECT_EQ(result.BadLines, c.firstBad ? 1 : 0);
    EXPECT_EQ(static_cast<int>(result.Changed.size()), c.changed);
    ASSERT_EQ(list.Count(), static_cast<int>(c.names.size()));
    for (const std::string& name : c.names) {
      // "x\xFF" is not valid UTF-8: it is stored as read from the code page 932 file, so it is
      // looked up as is rather than through Sjis.
      const std::string cp932 = name == "x\xFF" ? name : Sjis(name);
      EXPECT_NE(Named(list, cp932), nullptr) << name;
    }
  }
  // The comment comes through too, in code page 932.
  THolidays list;
  list.ImportEvents(6, dir.Write("events.txt", bom + lines));
  EXPECT_EQ(Named(list, Sjis("記念日"))->Comment, Sjis("メモ"));
}

TEST(ImportEncodings, BirthdayFilesInUtf8) {
  TempDir dir;
  THolidays list;
  const TImportResult result = list.ImportBirthdays(
      6, dir.Write("b.csv", "山田太郎,ヤマダ,東京,1970/04/05,x,y\n髙橋,タカハシ,大阪,1980/1/2,x,y\n"));
  EXPECT_EQ(result.Encoding, TFileEncoding::Utf8);
  EXPECT_EQ(result.Taken, 2);  // 髙 (the ladder form) is in code page 932
  ASSERT_NE(Named(list, Sjis("山田太郎")), nullptr);
  EXPECT_EQ(Named(list, Sjis("山田太郎"))->Comment, Sjis("ヤマダ/東京 x y"));
  EXPECT_NE(Named(list, Sjis("髙橋")), nullptr);
}

}  // namespace
}  // namespace hol

namespace hol {
namespace {

// Names with blanks and commas come in whole through the two fixed layouts.
TEST(ImportEvents, NamesWithBlanksComeInWhole) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  TempDir dir;
  THolidays list;
  const TImportResult events = list.ImportEvents(
      6, dir.Write("e.csv", "01-01,New Year's Day,\r\n3/7,Death of Aristotle,\r\n3/13,Death of Susan B. Anthony,\r\n"));
  EXPECT_EQ(events.Taken, 3);
  EXPECT_EQ(events.Skipped, 0);
  for (const char* name : {"New Year's Day", "Death of Aristotle", "Death of Susan B. Anthony"})
    EXPECT_NE(Named(list, name), nullptr) << name;
  EXPECT_EQ(Named(list, "New Year's Day")->StartYM, 202301u) << "an empty year: this year, never year 0";
  const TImportResult births =
      list.ImportBirthdays(6, dir.Write("b.csv", Sjis("山田 太郎,ヤマダ タロウ,東京,1980/5/3,a,b\r\n")));
  EXPECT_EQ(births.Taken, 1);
  ASSERT_NE(Named(list, Sjis("山田 太郎")), nullptr);
  EXPECT_EQ(Named(list, Sjis("山田 太郎"))->Comment, Sjis("ヤマダ タロウ/東京 a b"));
}

// A mapping in a few words, for the messages of the tests.
std::string Described(const TImportMapping& m) {
  // Message text only: the stored text form plus the repeat, a day-first flag, a tab flag and the
  // encoding number, with code page 932 shown when no encoding is set.
  return ImportMappingText(m) + (m.Repeat == TImportRepeat::Once ? " once" : " yearly") +
         (m.Order == TDateOrder::DayFirst ? " day-first" : "") + (m.Separator == '\t' ? " tabs" : "") + " encoding " +
         std::to_string(static_cast<int>(m.Encoding.value_or(TFileEncoding::Cp932)));
}

// Files shaped like real exports (address books, spreadsheets, calendars, holiday and event
// lists, an academic calendar): the mapping proposed for them with no options, the rules it
// makes, the lines joined into earlier lines' rules, the texts changed and the lines skipped.
TEST(ImportCsv, RealExportsComeInRightWithNoOptions) {
  struct TRule {
    std::string Name;  // UTF-8
    int Month;
    std::vector<int> Days;
    uint32_t StartYM;
    bool Once;
    std::string Comment;  // UTF-8
  };
  struct Case {
    const char* Label;
    std::string Bytes;
    TImportMapping Mapping;    // proposed
    std::vector<TRule> Rules;  // in file order
    std::vector<int> Joined;   // lines
    std::vector<std::pair<int, TImportChangeReason>> Changed;
    std::vector<std::pair<int, TImportSkipReason>> Skipped;
  };
  using enum TImportRepeat;
  using enum TFileEncoding;
  // Proposed mappings use kind 6 for yearly rules and kind 5 for once rules, and each case's
  // expected mapping states one of them.
  constexpr int kYearly = 6, kOnce = 5;  // 年数付, 一般
  const auto yearly = [](int y, int m) { return static_cast<uint32_t>(y * 100 + m); };
  const Case cases[] = {
      {"spreadsheet export, UTF-8, ISO dates: a schedule within two years",
       "\xEF\xBB\xBF日付,件名,備考\r\n2020-01-01,New Year's Day,元日\r\n2020/2/11,建国 記念の日,\r\n"
       "2020-02-30,Bad,\r\n,NoDate,\r\n\r\n2021-03-03,,x\r\n",
       {.DateColumn = 0,
        .NameColumn = 1,
        .CommentColumn = 2,
        .Header = true,
        .Encoding = Utf8,
        .Repeat = Once,
        .Kind = kOnce},
       {{"New Year's Day", 1, {1}, 202001, true, "元日"}, {"建国 記念の日", 2, {11}, 202002, true, ""}},
       {},
       {},
       {{4, TImportSkipReason::NoDate}, {5, TImportSkipReason::NoDate}, {7, TImportSkipReason::NoName}}},
      {"address book with a Birthday column",
       "Name,Given Name,Family Name,Birthday,Notes\n山田 太郎,太郎,山田,1980-05-03,友人\n"
       "Jane Doe,Jane,Doe,--04-01,\nNo Birthday,No,Birthday,,\nShort\n",
       {.DateColumn = 3, .NameColumn = 0, .CommentColumn = 4, .Header = true, .Encoding = Utf8, .Kind = kYearly},
       {{"山田 太郎", 5, {3}, 198005, false, "友人"}, {"Jane Doe", 4, {1}, 202304, false, ""}},
       {},
       {},
       {{4, TImportSkipReason::NoDate}, {5, TImportSkipReason::TooFewFields}}},
      {"calendar export with Subject and Start Date",
       "Subject,Start Date,Start Time,End Date,End Time,All day event,Description\r\n"
       "\"Team, offsite\",5/20/2024,9:00,5/20/2024,17:00,False,\"Bring \"\"laptop\"\"\r\nand lunch\"\r\n"
       "Review,6/1/2024,10:00,6/1/2024,11:00,False,\r\n",
       {.DateColumn = 1,
        .NameColumn = 0,
        .CommentColumn = 6,
        .Header = true,
        .Encoding = Cp932,
        .Repeat = Once,
        .Kind = kOnce},
       {{"Team, offsite", 5, {20}, 202405, true, "Bring \"laptop\"\r\nand lunch"},
        {"Review", 6, {1}, 202406, true, ""}},
       {},
       {},
       {}},
      {"code page 932 birthday list with kanji dates",
       Sjis("氏名,誕生日,メモ\r\n山田 花子,1975年12月31日,いとこ\r\n鈴木,2月29日,\r\n"),
       {.DateColumn = 1, .NameColumn = 0, .CommentColumn = 2, .Header = true, .Encoding = Cp932, .Kind = kYearly},
       {{"山田 花子", 12, {31}, 197512, false, "いとこ"}, {"鈴木", 2, {29}, 202302, false, ""}},
       {},
       {},
       {}},
      {"no header: month/day, name, year, comment",
       "12/25,Christmas,1990,again\r\n3/3,Hina matsuri,2010,\r\n",
       {.DateColumn = 0, .NameColumn = 1, .YearColumn = 2, .CommentColumn = 3, .Encoding = Cp932, .Kind = kYearly},
       {{"Christmas", 12, {25}, 199012, false, "again"}, {"Hina matsuri", 3, {3}, 201003, false, ""}},
       {},
       {},
       {}},
      {"a character code page 932 cannot hold: 〓, the line kept and named",
       "date,name\n2001-02-03,絵文字😀\n2001-02-04,ok\n",
       {.DateColumn = 0, .NameColumn = 1, .Header = true, .Encoding = Utf8, .Repeat = Once, .Kind = kOnce},
       {{"絵文字〓", 2, {3}, 200102, true, ""}, {"ok", 2, {4}, 200102, true, ""}},
       {},
       {{2, TImportChangeReason::NearestForm}},
       {}},
      {"lines of one name in one month join one rule",
       "日付,件名\n2020-01-02,銀行休業日\n2020-01-03,銀行休業日\n2020-02-01,銀行休業日\n",
       {.DateColumn = 0, .NameColumn = 1, .Header = true, .Encoding = Utf8, .Repeat = Once, .Kind = kOnce},
       {{"銀行休業日", 1, {2, 3}, 202001, true, ""}, {"銀行休業日", 2, {1}, 202002, true, ""}},
       {3},
       {},
       {}},
      {"an academic calendar: days joined, a line that cannot join numbered, never lost",
       Sjis("日付,曜日,行事,備考\r\n2020/4/1,水,入学式,\r\n2020/4/2,木,オリエンテーション,新入生\r\n"
            "2020/4/3,金,オリエンテーション,新入生\r\n2020/4/6,月,オリエンテーション,在校生\r\n"
            "2020/9/14,月,再試験,\r\n2020/9/15,火,再試験,\r\n2020/9/16,水,再試験,\r\n2021/3/20,土,卒業式,\r\n"),
       {.DateColumn = 0,
        .NameColumn = 2,
        .CommentColumn = 3,
        .Header = true,
        .Encoding = Cp932,
        .Repeat = Once,
        .Kind = kOnce},
       {{"入学式", 4, {1}, 202004, true, ""},
        {"オリエンテーション", 4, {2, 3}, 202004, true, "新入生"},
        {"オリエンテーション (2)", 4, {6}, 202004, true, "在校生"},
        {"再試験", 9, {14, 15, 16}, 202009, true, ""},
        {"卒業式", 3, {20}, 202103, true, ""}},
       {4, 7, 8},
       {{5, TImportChangeReason::Numbered}},
       {}},
      {"a holiday list over years: once; the English column is not read",
       "日付,祝日名,英語名\n2020-04-29,昭和の日,Shōwa Day\n2021-04-29,昭和の日,Shōwa Day\n"
       "2021-01-11,成人の日,Coming of Age Day\n2022-01-10,成人の日,Coming of Age Day\n",
       {.DateColumn = 0, .NameColumn = 1, .Header = true, .Encoding = Utf8, .Repeat = Once, .Kind = kOnce},
       {{"昭和の日", 4, {29}, 202004, true, ""},
        {"昭和の日", 4, {29}, 202104, true, ""},
        {"成人の日", 1, {11}, 202101, true, ""},
        {"成人の日", 1, {10}, 202201, true, ""}},
       {},
       {},
       {}},
      {"year, month and day columns with a header",
       "name,email,year,month,day\nAlice,alice@example.org,1990,3,14\nBob,bob@example.org,1985,11,2\n",
       {.MonthDay = TMonthDayColumns{3, 4},
        .NameColumn = 0,
        .YearColumn = 2,
        .Header = true,
        .Encoding = Cp932,
        .Kind = kYearly},
       {{"Alice", 3, {14}, 199003, false, ""}, {"Bob", 11, {2}, 198511, false, ""}},
       {},
       {},
       {}},
      {"month and day columns and a short description",
       "Month,Day,Type,Short Description\r\n1,1,Holiday,New Year's Day\r\n3,14,Observance,Pi Day\r\n",
       {.MonthDay = TMonthDayColumns{0, 1}, .NameColumn = 3, .Header = true, .Encoding = Cp932, .Kind = kYearly},
       {{"New Year's Day", 1, {1}, yearly(2023, 1), false, ""}, {"Pi Day", 3, {14}, yearly(2023, 3), false, ""}},
       {},
       {},
       {}},
      {"month and day columns without a header, the first line a rule",
       "1,30,Some person\n2,14,Another\n",
       {.MonthDay = TMonthDayColumns{0, 1}, .NameColumn = 2, .Encoding = Cp932, .Kind = kYearly},
       {{"Some person", 1, {30}, 202301, false, ""}, {"Another", 2, {14}, 202302, false, ""}},
       {},
       {},
       {}},
      {"one line of month and day columns",
       "1,30,Some person\n",
       {.MonthDay = TMonthDayColumns{0, 1}, .NameColumn = 2, .Encoding = Cp932, .Kind = kYearly},
       {{"Some person", 1, {30}, 202301, false, ""}},
       {},
       {},
       {}},
      {"one line with a date",
       "2024-05-03,Taro's party\n",
       {.DateColumn = 0, .NameColumn = 1, .Encoding = Cp932, .Kind = kYearly},
       {{"Taro's party", 5, {3}, 202405, false, ""}},
       {},
       {},
       {}},
      {"day first: a first number above 12 shows it",
       "Numbat,28-07\nKoala,01-04\n",
       {.DateColumn = 1, .NameColumn = 0, .Encoding = Cp932, .Order = TDateOrder::DayFirst, .Kind = kYearly},
       {{"Numbat", 7, {28}, 202307, false, ""}, {"Koala", 4, {1}, 202304, false, ""}},
       {},
       {},
       {}},
      {"given and family name (first, last)",
       "First Name,Middle Name,Last Name,Birthday\nJane,,Doe,5/3/1980\nJohn,Q,Public,12/24/1975\n",
       {.DateColumn = 3, .NameColumn = 0, .NameColumn2 = 2, .Header = true, .Encoding = Cp932, .Kind = kYearly},
       {{"Jane Doe", 5, {3}, 198005, false, ""}, {"John Public", 12, {24}, 197512, false, ""}},
       {},
       {},
       {}},
      {"family and given name (姓, 名)",
       Sjis("姓,名,誕生日,メモ\r\n山田,太郎,1980/05/03,友人\r\n"),
       {.DateColumn = 2,
        .NameColumn = 0,
        .NameColumn2 = 1,
        .CommentColumn = 3,
        .Header = true,
        .Encoding = Cp932,
        .Kind = kYearly},
       {{"山田 太郎", 5, {3}, 198005, false, "友人"}},
       {},
       {},
       {}},
      {"an event list with an empty year cell: this year",
       "Date,Year,Event\n01-01,,New Year's Day\n07-04,1776,Independence Day\n",
       {.DateColumn = 0, .NameColumn = 2, .YearColumn = 1, .Header = true, .Encoding = Cp932, .Kind = kYearly},
       {{"New Year's Day", 1, {1}, 202301, false, ""}, {"Independence Day", 7, {4}, 177607, false, ""}},
       {},
       {},
       {}},
  };
  const ScopedToday today(EncodeDate(2023, 6, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    // std::nullopt leaves the kind to the proposal itself, so the expected kinds show its own
    // choice between yearly and once.
    const TImportMapping m = ProposeImportMapping(c.Bytes, std::nullopt);
    EXPECT_EQ(m, c.Mapping) << Described(m) << "\n  expected " << Described(c.Mapping);
    // No proposed mapping gives any column two roles.
    EXPECT_EQ(ColumnClashOf(m), std::nullopt);

    const TImportPlan plan = PlanImport(c.Bytes, m);
    ASSERT_EQ(plan.Rules.size(), c.Rules.size());
    for (size_t i = 0; i < c.Rules.size(); ++i) {
      const TRule& e = c.Rules[i];
      const THolidayData& rec = plan.Rules[i];
      uint32_t days = 0;
      // Joined days are ORed together: days {2, 3} give 0x20000000 | 0x10000000 = 0x30000000.
      for (const int d : e.Days) days |= 0x80000000u >> d;
      EXPECT_EQ(rec.Name, Sjis(e.Name)) << e.Name;
      EXPECT_EQ(rec.MonthSpec, 0x1000u >> e.Month) << e.Name;
      EXPECT_EQ(rec.DaySpec, days) << e.Name;
      EXPECT_EQ(rec.StartYM, e.StartYM) << e.Name;
      // A once rule ends in its own month, so it falls in one year only; a yearly rule runs
      // without end.
      EXPECT_EQ(rec.EndYM, e.Once ? e.StartYM : kOpenEndYM) << e.Name;
      EXPECT_EQ(rec.Comment, Sjis(e.Comment)) << e.Name;
      // The kind chosen by the mapping is the only bit set in Attr, in the bits from 28.
      EXPECT_EQ(rec.Attr, static_cast<uint32_t>(m.Kind) << 28) << e.Name << ": the kind, every other attribute 0";
    }
    std::vector<int> joined;
    for (const TImportJoin& j : plan.Joined) joined.push_back(j.Line);
    EXPECT_EQ(joined, c.Joined);
    std::vector<std::pair<int, TImportChangeReason>> changed;
    for (const TImportChange& ch : plan.Changed) changed.emplace_back(ch.Line, ch.Reason);
    EXPECT_EQ(changed, c.Changed);
    std::vector<std::pair<int, TImportSkipReason>> skipped;
    for (const TImportSkip& sk : plan.Skipped) skipped.emplace_back(sk.Line, sk.Reason);
    EXPECT_EQ(skipped, c.Skipped);

    // The import stores exactly the rules the preview shows, and reads back as it stored them.
    TempDir dir;
    THolidays list;
    // The same bytes and mapping go through the real import, which must agree with the plan: the
    // same number of rules, the lines taken (joined lines included, by LinesTaken), and the skips.
    const TImportResult result = list.ImportCsv(dir.Write("in.csv", c.Bytes), m);
    EXPECT_EQ(result.Rules, static_cast<int>(plan.Rules.size()));
    EXPECT_EQ(result.Taken, plan.LinesTaken());
    EXPECT_EQ(result.Skipped, static_cast<int>(plan.Skipped.size()));
    ASSERT_EQ(list.Count(), static_cast<int>(plan.Rules.size()));
    const std::string def = dir.File("out.def");
    list.SaveToFile(def);
    THolidays back;
    back.LoadFromFile(def);
    ASSERT_EQ(back.Count(), list.Count());
    for (const THolidayData& rec : plan.Rules) {
      EXPECT_NE(list.FindSame(rec), nullptr) << rec.Name;
      // EXPECT_NE does not stop the test, so the pointer is checked again before it is
      // dereferenced.
      if (const THolidayData* stored = list.FindSame(rec)) {
        EXPECT_TRUE(*stored == rec) << rec.Name;
      }
      // The reread list is only compared where a rule is found; its size has already been checked
      // against the imported list.
      if (const THolidayData* reread = back.FindSame(rec)) {
        EXPECT_TRUE(*reread == rec) << rec.Name;
      }
    }
  }
}

// The texts of the rules: the nearest form of a character code page 932 lacks, named with the
// line; the name from two columns; what a line that cannot join an earlier rule is named.
TEST(ImportCsv, ChangedTextsAreNamed) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  // The name is family name (column 2) then given name (column 1), joined with a space.
  TImportMapping m;
  m.DateColumn = 0;
  m.NameColumn = 2;
  m.NameColumn2 = 1;
  m.CommentColumn = 3;
  const std::string bytes = "1990-01-02,Zoë,Martin,Café au lait\n1990-01-02,Jane,Doe,x\n1990-01-03,Jane,Doe,y\n";
  const TImportPlan plan = PlanImport(bytes, m);
  ASSERT_EQ(plan.Rules.size(), 3u);
  EXPECT_EQ(plan.Rules[0].Name, "Martin Zoe");
  EXPECT_EQ(plan.Rules[0].Comment, "Cafe au lait");
  EXPECT_EQ(plan.Rules[2].Name, "Doe Jane (2)");
  ASSERT_EQ(plan.Changed.size(), 3u);
  EXPECT_EQ(plan.Changed[0].Line, 1);
  EXPECT_FALSE(plan.Changed[0].Comment);
  EXPECT_EQ(plan.Changed[0].Written, "Martin Zoë");
  EXPECT_EQ(plan.Changed[0].Taken, "Martin Zoe");
  EXPECT_TRUE(plan.Changed[1].Comment);
  EXPECT_EQ(plan.Changed[1].Written, "Café au lait");
  EXPECT_EQ(plan.Changed[2].Reason, TImportChangeReason::Numbered);
  EXPECT_EQ(plan.Changed[2].Line, 3);
  EXPECT_EQ(plan.Changed[2].Written, "Doe Jane");
  // Rule is the index of the rule in plan.Rules that the numbered line became.
  EXPECT_EQ(plan.Changed[2].Rule, 2u);
}

// The text after a 0x1A end mark is not read, and its lines are counted with the mark's line, in
// every encoding and line end; padding after the mark counts nothing.
TEST(ImportCsv, LinesAfterTheEndMarkAreCounted) {
  using namespace std::string_literals;
  // Rules counts the rules read before the 0x1A mark, After the lines of text after it, and
  // MarkLine the line holding the mark. The "s" suffix keeps embedded NUL bytes in the literal,
  // and the UTF-16 LE case spells each character as its byte followed by a 0x00.
  struct TCase {
    const char* Label;
    std::string Bytes;
    int Rules, After, MarkLine;
  } cases[] = {
      {"code page 932, CR LF", "2020-01-02,a\r\n2020-01-03,b\x1A\r\n2020-01-04,c\r\nmore\r\n", 2, 2, 2},
      {"UTF-8 with its mark, LF", "\xEF\xBB\xBF" "2020-01-02,\xC3\xA9\n\x1A" "2020-01-04,c\n", 1, 1, 2},
      {"UTF-16 LE", "\xFF\xFE" "2\0" "0\0" "2\0" "0\0" "-\0" "0\0" "1\0" "-\0" "0\0" "2\0" ",\0" "a\0"
                    "\r\0\n\0" "\x1A\0" "x\0"s, 1, 1, 2},
      {"padding after the mark", "2020-01-02,a\r\n\x1A\x1A\0 \r\n"s, 1, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TImportMapping m;
    m.DateColumn = 0;
    m.NameColumn = 1;
    // Only the date and name columns are set; every other choice keeps its default.
    const TImportPlan plan = PlanImport(c.Bytes, m);
    EXPECT_EQ(static_cast<int>(plan.Rules.size()), c.Rules);
    EXPECT_EQ(plan.LinesAfterEndMark, c.After);
    // With only padding after the mark, nothing is reported: the mark line stays 0.
    EXPECT_EQ(plan.EndMarkLine, c.MarkLine);
  }
}

// Repeat: once falls in its date's year only, yearly every year from it; day first and month
// first; an ambiguous file keeps month first and says so; a date only the other order reads is
// skipped with that reason.
TEST(ImportCsv, RepeatAndTheOrderOfMonthAndDay) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  // 01-04 and 03-05 read as valid dates in either order, but 28-07 reads only day first, since 28
  // cannot be a month.
  const std::string bytes = "Koala,01-04,2020\nEmu,03-05,2021\nNumbat,28-07,2022\n";
  TImportMapping m;
  m.DateColumn = 1;
  m.NameColumn = 0;
  m.YearColumn = 2;
  TImportPlan plan = PlanImport(bytes, m);
  ASSERT_EQ(plan.Rules.size(), 2u);
  EXPECT_EQ(plan.Rules[0].MonthSpec, 0x1000u >> 1) << "month first: January";
  EXPECT_EQ(plan.Rules[0].EndYM, kOpenEndYM);
  // Month first is the default: two dates read either way (ambiguous), none decides the order, and
  // one contradicts it.
  EXPECT_EQ(plan.Dates.Ambiguous, 2);
  EXPECT_EQ(plan.Dates.Deciding, 0);
  EXPECT_EQ(plan.Dates.Contrary, 1);
  ASSERT_EQ(plan.Skipped.size(), 1u);
  // The day-first-only line is skipped with a reason that names the other order, not just a
  // missing date.
  EXPECT_EQ(plan.Skipped[0].Reason, TImportSkipReason::OtherDateOrder);

  m.Order = TDateOrder::DayFirst;
  m.Repeat = TImportRepeat::Once;
  plan = PlanImport(bytes, m);
  ASSERT_EQ(plan.Rules.size(), 3u);
  EXPECT_EQ(plan.Rules[0].MonthSpec, 0x1000u >> 4) << "day first: April";
  EXPECT_EQ(plan.Rules[0].StartYM, 202004u);
  EXPECT_EQ(plan.Rules[0].EndYM, 202004u) << "once: that month of that year only";
  // Day first, the 28-07 line is the one that decides the order, and all three lines become rules.
  EXPECT_EQ(plan.Dates.Deciding, 1);
  THolidays list;
  list.AddRules(plan.Rules);
  // A once rule from 2020 gives an entry on 1 April 2020 and none a year later.
  EXPECT_EQ(list.Day(EncodeDate(2020, 4, 1)).Entries.size(), 1u);
  EXPECT_TRUE(list.Day(EncodeDate(2021, 4, 1)).Entries.empty());

  // The proposal: an ambiguous file keeps month first.
  EXPECT_EQ(ProposeImportMapping("Koala,01-04\nEmu,03-05\n", std::nullopt).Order, TDateOrder::MonthFirst);
  // The birthday command always proposes yearly, whatever the dates say.
  const std::string schedule = "日付,件名\n2020-01-02,会議\n2020-02-03,会議\n";
  EXPECT_EQ(ProposeImportMapping(schedule, std::nullopt).Repeat, TImportRepeat::Once);
  EXPECT_EQ(ProposeImportMapping(schedule, std::nullopt, TImportPurpose::Birthdays).Repeat, TImportRepeat::Yearly);
  // A kind passed to the proposal is kept instead of the proposal's own yearly or once kind.
  EXPECT_EQ(ProposeImportMapping(schedule, 3).Kind, 3) << "a kind given stays";
}

// A mapping gives no column two roles.
TEST(ImportCsv, ColumnClashes) {
  TImportMapping m;
  m.DateColumn = 0;
  m.NameColumn = 0;
  // Both date and name use column 0; the clash names the column and both roles, date first.
  ASSERT_TRUE(ColumnClashOf(m));
  EXPECT_EQ(ColumnClashOf(m)->Column, 0);
  EXPECT_EQ(ColumnClashOf(m)->First, TColumnRole::Date);
  EXPECT_EQ(ColumnClashOf(m)->Second, TColumnRole::Name);
  m.NameColumn = 1;
  // The day column 2 does not clash with anything, but the month column 1 meets the name column 1,
  // reported with Name as the second role.
  m.MonthDay = TMonthDayColumns{1, 2};
  EXPECT_EQ(ColumnClashOf(m)->Second, TColumnRole::Name);
  m.NameColumn = 0;
  EXPECT_EQ(ColumnClashOf(m), std::nullopt) << "the date column is not read beside month and day";
  // Name2 in column 2 meets the day column 2.
  m.NameColumn2 = 2;
  EXPECT_EQ(ColumnClashOf(m)->Second, TColumnRole::Name2);
  // The events preset is itself free of clashes.
  EXPECT_EQ(ColumnClashOf(EventsPreset(6)), std::nullopt);
}

// An import names the rules of the collection it replaces with rules that differ, and counts
// those it replaces with their equals.
TEST(ImportCsv, RulesOfTheTargetReplacedAreNamed) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  TImportMapping m;
  m.DateColumn = 0;
  m.NameColumn = 1;
  m.CommentColumn = 2;
  THolidays list;
  // The first import stores two rules; the second brings 元日 with another comment, 建国記念の日 unchanged
  // and 春分の日 new.
  list.ImportPlanned(PlanImport("2020-01-01,元日,old\n2020-02-11,建国記念の日,\n", m));
  const TImportResult result =
      list.ImportPlanned(PlanImport("2020-01-01,元日,new\n2020-02-11,建国記念の日,\n2020-03-20,春分の日,\n", m));
  // Rules counts every rule of the plan; only the one that differs from what it replaced is listed
  // in Replaced.
  EXPECT_EQ(result.Rules, 3);
  EXPECT_EQ(result.Unchanged, 1);
  ASSERT_EQ(result.Replaced.size(), 1u);
  EXPECT_EQ(result.Replaced[0].Name, Sjis("元日"));
  EXPECT_EQ(result.Replaced[0].StartYM, 202001u);
  // Kind 6 comes from the mapping, whose kind is not set here.
  EXPECT_EQ(result.Replaced[0].Kind, 6);
  // Line is the file line that made the replacing rule: the first line, since there is no header.
  EXPECT_EQ(result.Replaced[0].Line, 1);
  EXPECT_EQ(list.Count(), 3);
}

// The mapping's choices: columns, header, year column, encoding, kind; the presets are the old
// layouts; a preview of the first lines is the start of the whole.
TEST(ImportCsv, MappingChoicesAndPreview) {
  // Row 1 is a header; the data rows have a year column that holds a number (1950), an empty cell
  // and a non-number (abc).
  const std::string bytes = "x,When,Who,Born,Note\r\nx,2000-01-02,A,1950,n1\r\nx,03/04,B,,n2\r\nx,5/6,C,abc,n3\r\n";
  const ScopedToday today(EncodeDate(2023, 6, 1));
  TImportMapping m;
  m.DateColumn = 1;
  m.NameColumn = 2;
  m.YearColumn = 3;
  m.CommentColumn = 4;
  m.Kind = 3;
  m.Header = false;
  TImportPlan plan = PlanImport(bytes, m);
  ASSERT_EQ(plan.Skipped.size(), 1u);
  EXPECT_EQ(plan.Skipped[0].Line, 1) << "without a header the first line is a line without a date";
  ASSERT_EQ(plan.Rules.size(), 3u);
  // RuleLines gives the file line behind each rule, in rule order.
  EXPECT_EQ(plan.RuleLines, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(plan.Rules[0].StartYM, 195001u) << "the year column wins";
  EXPECT_EQ(plan.Rules[1].StartYM, 202303u) << "no year anywhere: this year";
  // 5/6 has no year of its own and "abc" is not a number, so the pinned year gives 2023 * 100 + 5.
  EXPECT_EQ(plan.Rules[2].StartYM, 202305u) << "a year column without a number: the date's year, else this";
  EXPECT_EQ(THolidayOp(&plan.Rules[0]).GetField(rfKind), 3u);

  m.Header = true;
  plan = PlanImport(bytes, m);
  EXPECT_TRUE(plan.Skipped.empty());
  EXPECT_EQ(plan.Rules.size(), 3u);

  // The third argument limits reading to the first two lines, the header and one data row, whose
  // rule must equal that of the full plan.
  const TImportPlan preview = PlanImport(bytes, m, 2);
  ASSERT_EQ(preview.Rules.size(), 1u);
  EXPECT_TRUE(preview.Rules[0] == plan.Rules[0]);

  m.Encoding = TFileEncoding::Utf8;
  const std::string sjis = Sjis("日付,名前\r\n2000/1/2,山田\r\n");
  // The header is passed over; only the data line is skipped as unreadable in UTF-8.
  EXPECT_EQ(PlanImport(sjis, m).Skipped.size(), 1u) << "code page 932 bytes read as UTF-8 cannot be read";
  m.Encoding = TFileEncoding::Cp932;
  // Switching to code page 932 with the file's own two columns reads the same bytes into one rule.
  m.DateColumn = 0;
  m.NameColumn = 1;
  m.YearColumn.reset();
  m.CommentColumn.reset();
  ASSERT_EQ(PlanImport(sjis, m).Rules.size(), 1u);
  EXPECT_EQ(PlanImport(sjis, m).Rules[0].Name, Sjis("山田"));

  // An empty mapping is passed and five rows are asked for, but the file has two; the cells come
  // back in UTF-8, whatever the file's encoding.
  EXPECT_EQ(ImportPreviewRows(sjis, {}, 5),
            (std::vector<std::vector<std::string>>{{"日付", "名前"}, {"2000/1/2", "山田"}}))
      << "the preview's rows in UTF-8";
  // Preview cells are not narrowed to code page 932, so the emoji comes back as written.
  EXPECT_EQ(ImportPreviewRows("1/2,😀\n", {}, 5), (std::vector<std::vector<std::string>>{{"1/2", "😀"}}));

  const TImportMapping events = EventsPreset(6), births = BirthdaysPreset(2);
  EXPECT_EQ(events.Layout, TImportLayout::Events);
  EXPECT_EQ(births.Layout, TImportLayout::Birthdays);
  EXPECT_EQ(births.Kind, 2);
  // The presets read the old test files as the old imports did.
  THolidays a, b;
  a.ImportEvents(6, kData + "events.csv");
  // The old event import and ImportCsv with the events preset must give equal rules in the same
  // order.
  b.ImportCsv(kData + "events.csv", events);
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i) EXPECT_TRUE(*a.Items(i) == *b.Items(i)) << i;
}

// The dialog starts from the mapping that makes the most rules of the file: the command's
// preset for a file in its layout, the header's columns for an export, the last mapping when it
// still fits. Ties go to the last mapping, then the preset.
TEST(ImportCsv, StartingMapping) {
  const ScopedToday today(EncodeDate(2023, 6, 1));
  const std::string events = Sjis("1/20,誕生日,1990,メモ\r\n2/3,節分の会,2001\r\n");
  const std::string births = Sjis("1,山田太郎,ヤマダタロウ,1970/04/05,x,y\r\n");
  const std::string contacts = "Name,Birthday,Notes\r\n山田 太郎,1980-05-03,友人\r\nJane Doe,--04-01,\r\n";
  TImportMapping contactsColumns;
  contactsColumns.DateColumn = 1;
  contactsColumns.NameColumn = 0;
  contactsColumns.CommentColumn = 2;
  contactsColumns.Header = true;
  struct TCase {
    const char* Label;
    std::string Bytes;
    std::optional<TImportMapping> Last;
    TImportMapping Preset;
    TImportMapping Expected;
  };
  // The starting mapping carries the detected encoding, so each expected mapping is a preset or
  // column choice with its encoding filled in.
  const auto with = [](TImportMapping m, TFileEncoding e) {
    m.Encoding = e;
    return m;
  };
  // An old event file wins with the events preset even when the last mapping was the contacts
  // columns. An export with a header wins with its columns. A fitting last mapping keeps its own
  // kind 4. A file with no dates falls back to the preset.
  const std::vector<TCase> cases = {
      {"old event file", events, std::nullopt, EventsPreset(6), with(EventsPreset(6), TFileEncoding::Cp932)},
      {"old birthday file", births, std::nullopt, BirthdaysPreset(6), with(BirthdaysPreset(6), TFileEncoding::Cp932)},
      {"old event file, another mapping last", events, contactsColumns, EventsPreset(6),
       with(EventsPreset(6), TFileEncoding::Cp932)},
      {"export", contacts, std::nullopt, EventsPreset(6), with(contactsColumns, TFileEncoding::Utf8)},
      {"export, the last mapping fits", contacts,
       [&] {
         TImportMapping m = contactsColumns;
         m.Kind = 4;
         return m;
       }(),
       BirthdaysPreset(6),
       [&] {
         TImportMapping m = with(contactsColumns, TFileEncoding::Utf8);
         m.Kind = 4;
         return m;
       }()},
      {"nothing fits: the preset", "no,dates\r\n", std::nullopt, BirthdaysPreset(6),
       with(BirthdaysPreset(6), TFileEncoding::Cp932)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    // The file bytes, the last mapping used (if any) and the command's preset are all that decide
    // the start.
    const TImportMapping start = StartingImportMapping(c.Bytes, c.Last, c.Preset);
    EXPECT_EQ(start, c.Expected) << ImportMappingText(start);
  }
}

TEST(ImportCsv, MappingTextForTheSettings) {
  TImportMapping m;
  m.DateColumn = 2;
  m.NameColumn = 0;
  m.CommentColumn = 3;
  m.Header = true;
  m.Kind = 4;
  m.Encoding = TFileEncoding::Utf8;  // not kept: found in each file
  m.Order = TDateOrder::DayFirst;    // not kept either: found in each file, as the separator and repeat
  // Ten comma-separated values: here 2, 0 and 3 are the date, name and comment columns, -1 means
  // no year column, 1 is the header flag and 4 the kind. The last three are -1 for no month, day
  // or second name column.
  EXPECT_EQ(ImportMappingText(m), "0,2,0,-1,3,1,4,-1,-1,-1");
  m.Encoding.reset();
  m.Order = TDateOrder::MonthFirst;
  // Reading the text back yields no encoding and month-first order, because neither is stored in
  // it.
  EXPECT_EQ(ImportMappingFromText("0,2,0,-1,3,1,4,-1,-1,-1"), m);
  EXPECT_EQ(ImportMappingFromText("0,2,0,-1,3,1,4"), m) << "a text of the seven values before";
  TImportMapping parts = m;
  parts.MonthDay = TMonthDayColumns{3, 4};
  parts.NameColumn2 = 5;
  // The month and day columns 3 and 4 and the second name column 5 fill the last three values.
  EXPECT_EQ(ImportMappingText(parts), "0,2,0,-1,3,1,4,3,4,5");
  EXPECT_EQ(ImportMappingFromText(ImportMappingText(parts)), parts);
  // Both presets survive a trip to text and back.
  for (const TImportMapping& preset : {EventsPreset(6), BirthdaysPreset(2)}) {
    EXPECT_EQ(ImportMappingFromText(ImportMappingText(preset)), preset);
  }
  // Rejected texts include: an empty one, six or eight values, eleven values, and out-of-range
  // values (a first value of 3, a header flag of 2, a kind of 8, a year column of -2). Also
  // rejected are an empty field, a non-digit, a number too big for an int, a leading space, a lone
  // "-" and a month column without a day column.
  for (const char* bad :
       {"", "0,2,0,-1,3,1", "0,2,0,-1,3,1,4,5", "3,2,0,-1,3,1,4", "0,-1,0,-1,3,1,4", "0,2,0,-2,3,1,4", "0,2,0,-1,3,2,4",
        "0,2,0,-1,3,1,8", "0,2,0,,3,1,4", "0,2,x,-1,3,1,4", "0,99999999999,0,-1,3,1,4", "0, 2,0,-1,3,1,4",
        "-,2,0,-1,3,1,4", "0,2,0,-1,3,1,4,3,-1,-1", "0,2,0,-1,3,1,4,-1,-1,-1,1"}) {
    EXPECT_EQ(ImportMappingFromText(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace hol
