#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/cp932.h"
#include "common/errors.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"

namespace hol {
namespace {

const std::string kData = std::string(HOLIDAY_TEST_DATA) + "/import/";

// What a test needs to know of one imported rule.
struct TRuleView {
  uint32_t Kind, Size, Color, MonthSpec, DaySpec, StartYM, EndYM, YearSpec, Weekdays;
  std::string Name, Comment;
};

TRuleView View(THolidayData* rec) {
  THolidayOp op(rec);
  return {op.GetField(rfKind), op.GetField(rfSize), op.GetField(rfColor), rec->MonthSpec, rec->DaySpec, rec->StartYM,
          rec->EndYM,          rec->YearSpec,       rec->Weekdays,        rec->Name,      rec->Comment};
}

// The rule with a name, or null.
THolidayData* Named(const THolidays& list, const std::string& name) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.Items(i)->Name == name) return list.Items(i);
  }
  return nullptr;
}

// Counts notifications and checks that the collection has left the loading state by then.
struct TNotifyLog {
  int calls = 0;
  int last_count = -1;
  void Attach(THolidays& list) {
    list.OnChange = [this](THolidays& l, int count) {
      ++calls;
      last_count = count;
      EXPECT_FALSE(l.Loading());
    };
  }
};

class TempDir {
 public:
  TempDir()
      : path_(std::filesystem::temp_directory_path() /
              ("holiday_import_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string file = (path_ / name).string();
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

TEST(ImportEvents, BuildsYearlyRulesAndSkipsWhatCannotBe) {
  THolidays list;
  TNotifyLog log;
  log.Attach(list);
  const TImportResult result = list.ImportEvents(6, kData + "events.csv");
  // Taken: Christmas (twice, the second replaces), 1月15日, 3/3, NoNumber, NoYear.
  // Skipped: month 13, day 32, the empty line and the two-field line.
  EXPECT_EQ(result.Taken, 6);
  EXPECT_EQ(result.Skipped, 4);
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last_count, 5);
  EXPECT_FALSE(list.Loading());

  struct Case {
    std::string name;
    uint32_t month_spec, day_spec, start_ym;
    std::string comment;
  };
  const Case cases[] = {
      {"Christmas", 0x1000u >> 12, 0x80000000u >> 25, 199012, "again"},
      {"Subject", 0x1000u >> 1, 0x80000000u >> 15, 200001, "note"},
      {"Hina matsuri", 0x1000u >> 3, 0x80000000u >> 3, 201003, "a,b"},
      {"NoNumber", 0, 0, 199900, ""},
      {"NoYear", 0x1000u >> 5, 0x80000000u >> 5, 5, ""},
  };
  for (const auto& c : cases) {
    THolidayData* rec = Named(list, c.name);
    ASSERT_NE(rec, nullptr) << c.name;
    const TRuleView v = View(rec);
    EXPECT_EQ(v.Kind, 6u) << c.name;
    EXPECT_EQ(v.Size, 1u) << c.name;
    EXPECT_EQ(v.Color, 1u) << c.name;
    EXPECT_EQ(v.MonthSpec, c.month_spec) << c.name;
    EXPECT_EQ(v.DaySpec, c.day_spec) << c.name;
    EXPECT_EQ(v.StartYM, c.start_ym) << c.name;
    EXPECT_EQ(v.EndYM, kOpenEndYM) << c.name;
    EXPECT_EQ(v.YearSpec, 0u) << c.name;
    EXPECT_EQ(v.Weekdays, 0u) << c.name;
    EXPECT_EQ(v.Comment, c.comment) << c.name;
  }
  EXPECT_EQ(list.Items(0)->Name, "Subject") << "sorted although AutoSort is off (January first)";
}

TEST(ImportEvents, SameFileTwiceLeavesOneRulePerLine) {
  THolidays list;
  list.ImportEvents(6, kData + "events.csv");
  const int once = list.Count();
  TNotifyLog log;
  log.Attach(list);
  const TImportResult again = list.ImportEvents(6, kData + "events.csv");
  EXPECT_EQ(again.Taken, 6);
  EXPECT_EQ(list.Count(), once);
  EXPECT_EQ(log.calls, 1);
}

TEST(ImportEvents, MissingFileChangesNothing) {
  THolidays list;
  TNotifyLog log;
  log.Attach(list);
  const TImportResult r = list.ImportEvents(6, kData + "no-such-file.csv");
  EXPECT_EQ(r.Taken, 0);
  EXPECT_EQ(r.Skipped, 0);
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(list.ImportBirthdays(6, kData + "no-such-file.csv").Taken, 0);
  EXPECT_EQ(log.calls, 0);
}

TEST(ImportEvents, OverflowingNumbersWrapAndNeverTrap) {
  TempDir dir;
  const std::string path = dir.Write("big.csv",
                                     "5/5,BigYear,99999999999\r\n"
                                     "4294967297/1,WrapsToMonth1,2000\r\n"
                                     "1/4294967295,DayWrapsNegative,2000\r\n"
                                     "-3/1,NegativeMonth,2000\r\n");
  THolidays list;
  const TImportResult r = list.ImportEvents(3, path);
  EXPECT_EQ(r.Taken, 2);
  EXPECT_EQ(r.Skipped, 2);
  const uint32_t year = static_cast<uint32_t>(99999999999ULL);
  ASSERT_NE(Named(list, "BigYear"), nullptr);
  EXPECT_EQ(Named(list, "BigYear")->StartYM, year * 100u + 5u);
  ASSERT_NE(Named(list, "WrapsToMonth1"), nullptr);
  EXPECT_EQ(Named(list, "WrapsToMonth1")->MonthSpec, 0x800u);
}

TEST(ImportEvents, HugeLineAndBinaryFile) {
  TempDir dir;
  const std::string huge_name(50u << 20, 'x');
  const std::string huge = dir.Write("huge.csv", "1/2," + huge_name + ",2000\r\n");
  THolidays list;
  EXPECT_EQ(list.ImportEvents(6, huge).Taken, 1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Items(0)->Name.size(), huge_name.size());

  std::string binary;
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
  EXPECT_EQ(log.calls, 2);
  EXPECT_GT(events.Taken + events.Skipped, 0);
  EXPECT_LE(other.Count(), events.Taken + births.Taken);
  EXPECT_FALSE(other.Loading());
}

TEST(ImportBirthdays, BuildsRulesFromTheDateField) {
  THolidays list;
  TNotifyLog log;
  log.Attach(list);
  const TImportResult result = list.ImportBirthdays(6, kData + "birthdays.csv");
  // Skipped: five fields, an empty sixth field at the end, and 2023/2/30.
  EXPECT_EQ(result.Taken, 4);
  EXPECT_EQ(result.Skipped, 3);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(log.calls, 1);

  struct Case {
    std::string name;
    uint32_t month_spec, day_spec, start_ym;
    std::string comment;
  };
  const Case cases[] = {
      {"Taro", 0x1000u >> 5, 0x80000000u >> 3, 198005, "Yamada/Tokyo A B"},
      {"Hanako", 0x1000u >> 2, 0x80000000u >> 29, 200002, "x/y p q"},
      {"NoDate", 0x1000u >> 12, 0x80000000u >> 30, 189912, "a/b c d"},
      {Sjis("山田 花子"), 0x1000u >> 12, 0x80000000u >> 31, 197512, "x/y z w"},
  };
  for (const auto& c : cases) {
    THolidayData* rec = Named(list, c.name);
    ASSERT_NE(rec, nullptr) << c.name;
    const TRuleView v = View(rec);
    EXPECT_EQ(v.Kind, 6u) << c.name;
    EXPECT_EQ(v.Size, 0u) << c.name;
    EXPECT_EQ(v.Color, 0u) << c.name;
    EXPECT_EQ(rec->Attr, 6u << 28) << c.name << ": every other attribute 0";
    EXPECT_EQ(v.MonthSpec, c.month_spec) << c.name;
    EXPECT_EQ(v.DaySpec, c.day_spec) << c.name;
    EXPECT_EQ(v.StartYM, c.start_ym) << c.name;
    EXPECT_EQ(v.EndYM, kOpenEndYM) << c.name;
    EXPECT_EQ(v.Comment, c.comment) << c.name;
  }
}

TEST(ImportBirthdays, MonthDayDatesUseTheCurrentYear) {
  TempDir dir;
  const std::string path = dir.Write("md.csv", "A,b,c,2/29,d,e\r\nB,b,c,0/0/0,d,e\r\n");
  const ScopedToday today(EncodeDate(2023, 6, 1));
  THolidays list;
  const TImportResult r = list.ImportBirthdays(6, path);
  EXPECT_EQ(r.Taken, 1) << "2/29 of 2023 does not exist";
  EXPECT_EQ(r.Skipped, 1);
  ASSERT_NE(Named(list, "B"), nullptr);
  EXPECT_EQ(Named(list, "B")->StartYM, 202301u);
}

TEST(AddRules, AddsAndReplacesInOneNotificationAndNothingForNoRules) {
  const auto rule = [](const char* name, uint32_t day, const char* comment) {
    THolidayData rec;
    THolidayOp op(&rec);
    op.SetField(rfMonthMask, 1);
    op.SetField(rfDayMask, 1u << day);
    op.SetText(0, name);
    op.SetText(1, comment);
    rec.Mark = 1;
    return rec;
  };
  THolidays list;
  list.AddOrReplace(rule("b", 2, "old"));
  TNotifyLog log;
  log.Attach(list);
  list.AddRules({rule("c", 3, ""), rule("b", 2, "new"), rule("a", 1, "")});
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.last_count, 3);
  ASSERT_NE(Named(list, "b"), nullptr);
  EXPECT_EQ(Named(list, "b")->Comment, "new");
  EXPECT_EQ(list.MarkedCount(), 0) << "rules come in unmarked";
  list.AddRules({});
  EXPECT_EQ(log.calls, 1) << "no rules: no change to announce";
}

}  // namespace
}  // namespace hol
