// The government's holiday list: reading it, comparing it with the day table's days off and the
// rules that add what is missing. The lists are made here; data/Holiday.def is held against a
// list of every year from 1955 that the law settles.

#include "rules/official_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/date_serial.h"
#include "holiday_law.h"
#include "official_list_samples.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "rules/official_check.h"
#include "support/rule_builder.h"
#include "support/test_dates.h"
#include "support/test_files.h"

namespace hol {
namespace {

using testing::kShippedHolidayDef;
using testing::PublishedList;
const char* const kHeader = testing::kOfficialListHeader;
const std::vector<std::string>& k2019 = testing::kOfficialList2019;

using testing::DateLabel;

// ---------------------------------------------------------------------------------------------
// Reading

struct TReadCase {
  std::string bytes;
  int days;                      // days read
  int faults;                    // faulty lines
  int faultLine;                 // line of the first fault
  TOfficialLineProblem problem;  // the problem of the first fault
  bool utf8;
  const char* label;
};

TEST(OfficialListRead, Forms) {
  const std::string header = Sjis(kHeader);
  const std::string utf8Header = kHeader;
  const auto ok = TOfficialLineProblem::NotDateAndName;  // unused when faults is 0
  const TReadCase cases[] = {
      {PublishedList({"2024/1/1,元日", "2024/1/8,成人の日"}), 2, 0, 0, ok, false, "published form"},
      {header + "\n2024/1/1," + Sjis("元日") + "\n2024/2/12," + Sjis("休日") + "\n", 2, 0, 0, ok, false,
       "LF line ends"},
      {header + "\r2024/1/1," + Sjis("元日") + "\r", 1, 0, 0, ok, false, "CR line ends"},
      {"\xEF\xBB\xBF" + utf8Header + "\r\n2024/1/1,元日\r\n", 1, 0, 0, ok, true, "UTF-8 with a byte-order mark"},
      {utf8Header + "\n2024/1/1,元日\n2024/2/12,休日\n", 2, 0, 0, ok, true, "UTF-8 without a mark"},
      {header + "\r\n\"2024/01/01\",\"" + Sjis("元日") + "\"\r\n2024-02-12, " + Sjis("休日") + " ,,\r\n\r\n", 2, 0, 0,
       ok, false, "quotes, zeros, dashes, blanks, empty fields and a blank line"},
      {"2024/1/1," + Sjis("元日") + "\r\n", 1, 0, 0, ok, false, "no header line"},
      {PublishedList({"2024/1/1,元日", "2024/1/1,元日"}), 1, 1, 3, TOfficialLineProblem::SameDate, false,
       "a date twice is a fault of the list"},
      {PublishedList({"2024/1/1,元日", "元日", "2024/1/8,成人の日"}), 2, 1, 3, TOfficialLineProblem::NotDateAndName,
       false, "a line without a date"},
      {PublishedList({"2024/1/1,元日", "2024/1/8,成人の日,月曜"}), 1, 1, 3, TOfficialLineProblem::NotDateAndName, false,
       "a third field"},
      {PublishedList({"2024/2/30,休日"}), 0, 1, 2, TOfficialLineProblem::NoSuchDate, false, "30 February"},
      {PublishedList({"2024/13/1,休日"}), 0, 1, 2, TOfficialLineProblem::NoSuchDate, false, "month 13"},
      {PublishedList({"2024/1/1,"}), 0, 1, 2, TOfficialLineProblem::NoName, false, "no name"},
      {PublishedList({"2024/1/1,\x01\x02"}), 0, 1, 2, TOfficialLineProblem::NoName, false, "a name of control bytes"},
      {PublishedList({"24/1/1x,元日"}), 0, 1, 2, TOfficialLineProblem::NotDateAndName, false, "letters after the day"},
      {utf8Header + "\n2024/1/1,元日\n2024/1/2,休日😀\n", 1, 1, 3, TOfficialLineProblem::NotCp932, true,
       "UTF-8 name code page 932 cannot hold"},
      {header + "\r\n", 0, 1, 0, TOfficialLineProblem::NoDays, false, "header only"},
      {"", 0, 1, 0, TOfficialLineProblem::NoDays, false, "empty file"},
      {std::string("\x00\x01\x02\xFF\r\n\x00\xFE", 8), 0, 1, 2, TOfficialLineProblem::NotDateAndName, false,
       "binary bytes"},
  };
  for (const TReadCase& c : cases) {
    const TOfficialList list = ReadOfficialList(c.bytes);
    EXPECT_EQ(static_cast<int>(list.Days.size()), c.days) << c.label;
    EXPECT_EQ(list.FaultCount, c.faults) << c.label;
    EXPECT_EQ(list.Readable(), c.faults == 0) << c.label;
    EXPECT_EQ(list.Utf8, c.utf8) << c.label;
    if (c.faults > 0) {
      ASSERT_FALSE(list.Faults.empty()) << c.label;
      EXPECT_EQ(list.Faults[0].Line, c.faultLine) << c.label;
      EXPECT_EQ(list.Faults[0].Problem, c.problem) << c.label;
    }
  }
}

TEST(OfficialListRead, DaysAreSortedWithCodePage932NamesAndTheYearsCovered) {
  const TOfficialList list =
      ReadOfficialList(std::string(kHeader) + "\n2025/1/1,元日\n1955/1/15,成人の日\n2024/2/12,休日\n");
  ASSERT_EQ(list.Days.size(), 3u);
  EXPECT_EQ(list.Days[0].Date, EncodeDate(1955, 1, 15));
  EXPECT_EQ(list.Days[1].Date, EncodeDate(2024, 2, 12));
  EXPECT_EQ(list.Days[1].Name, Sjis("休日"));
  EXPECT_EQ(list.Days[2].Date, EncodeDate(2025, 1, 1));
  EXPECT_EQ(list.FirstYear, 1955);
  EXPECT_EQ(list.LastYear, 2025);
  // Names are cleaned as every import cleans them.
  EXPECT_EQ(ReadOfficialList(std::string(kHeader) + "\n2025/1/1,元\x01日\n").Days.at(0).Name, Sjis("元日"));
}

// A date named twice, whatever the names: the second line is a fault naming the first, and the
// day stays as the first line reads it.
TEST(OfficialListRead, ADateTwiceNamesBothLines) {
  const TOfficialList list = ReadOfficialList(PublishedList({"2024/1/1,元日", "2024/1/8,成人の日", "2024/01/01,休日"}));
  ASSERT_EQ(list.FaultCount, 1);
  EXPECT_EQ(list.Faults[0].Line, 4);
  EXPECT_EQ(list.Faults[0].EarlierLine, 2);
  EXPECT_EQ(list.Faults[0].Problem, TOfficialLineProblem::SameDate);
  EXPECT_EQ(list.Faults[0].Text, Sjis("2024/01/01,休日"));
  ASSERT_EQ(list.Days.size(), 2u);
  EXPECT_EQ(list.Days[0].Name, Sjis("元日"));
  EXPECT_EQ(list.Days[0].Line, 2);
  EXPECT_EQ(list.Days[1].Line, 3);
}

TEST(OfficialListRead, KeepsTheFirstFaultsAndCountsThemAll) {
  std::vector<std::string> lines(50, "not a day");
  const TOfficialList list = ReadOfficialList(PublishedList(lines));
  EXPECT_EQ(list.FaultCount, 50);
  EXPECT_EQ(static_cast<int>(list.Faults.size()), TOfficialList::kMaxFaults);
  EXPECT_EQ(list.Faults.back().Line, TOfficialList::kMaxFaults + 1);
}

// ---------------------------------------------------------------------------------------------
// Comparing

class OfficialCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rules_.LoadFromFile(kShippedHolidayDef);
    ASSERT_GT(rules_.Count(), 0) << kShippedHolidayDef;
  }

  // The comparison of the shipped rules with a list of lines.
  TOfficialComparison Compare(const std::vector<std::string>& lines) {
    const TOfficialList list = ReadOfficialList(PublishedList(lines));
    EXPECT_TRUE(list.Readable());
    return CompareWithOfficialList(rules_, list);
  }

  THolidays rules_;
};

TEST_F(OfficialCheckTest, AYearWithSubstituteCitizensAndSpecialDaysAgrees) {
  const TOfficialComparison c = Compare(k2019);
  EXPECT_TRUE(c.DatesAgree());
  EXPECT_EQ(c.FirstYear, 2019);
  EXPECT_EQ(c.LastYear, 2019);
  EXPECT_EQ(c.ListDays, 22);
  EXPECT_EQ(c.OurDays, 22);
  // "休日" is what the list calls substitute and citizens' holidays; only the special days,
  // national holidays of ours, have names of their own.
  ASSERT_EQ(c.Renamed.size(), 2u);
  EXPECT_EQ(c.Renamed[0].Date, EncodeDate(2019, 5, 1));
  EXPECT_EQ(Cp932ToUtf8(c.Renamed[0].ListName), "休日（祝日扱い）");
  EXPECT_EQ(Cp932ToUtf8(c.Renamed[0].OurName), "天皇の即位の日");
  EXPECT_EQ(c.Renamed[1].Date, EncodeDate(2019, 10, 22));
}

TEST_F(OfficialCheckTest, ADateAddedAndOneRemoved) {
  std::vector<std::string> lines = k2019;
  std::erase(lines, "2019/11/4,休日");
  lines.push_back("2019/12/27,御用納めの翌日");
  const TOfficialComparison c = Compare(lines);
  EXPECT_FALSE(c.DatesAgree());
  ASSERT_EQ(c.Missing.size(), 1u);
  EXPECT_EQ(c.Missing[0].Date, EncodeDate(2019, 12, 27));
  EXPECT_EQ(Cp932ToUtf8(c.Missing[0].ListName), "御用納めの翌日");
  EXPECT_TRUE(c.Missing[0].OurName.empty());
  ASSERT_EQ(c.Excess.size(), 1u);
  EXPECT_EQ(c.Excess[0].Date, EncodeDate(2019, 11, 4));
  EXPECT_TRUE(c.Excess[0].ListName.empty());
  EXPECT_EQ(Cp932ToUtf8(c.Excess[0].OurName), "振替休日");
  EXPECT_EQ(c.Renamed.size(), 2u);
}

TEST_F(OfficialCheckTest, ADateUnderAnotherNameIsRenamed) {
  std::vector<std::string> lines = k2019;
  std::replace(lines.begin(), lines.end(), std::string("2019/1/1,元日"), std::string("2019/1/1,休日"));
  const TOfficialComparison c = Compare(lines);
  EXPECT_TRUE(c.DatesAgree());
  ASSERT_EQ(c.Renamed.size(), 3u);
  EXPECT_EQ(c.Renamed[0].Date, EncodeDate(2019, 1, 1));
  EXPECT_EQ(Cp932ToUtf8(c.Renamed[0].ListName), "休日");
  EXPECT_EQ(Cp932ToUtf8(c.Renamed[0].OurName), "元日");
}

TEST_F(OfficialCheckTest, OnlyTheYearsOfTheListCount) {
  // 2018 and 2020 are full of holidays the list does not mention: they are not compared.
  const TOfficialComparison c = Compare({"2019/1/1,元日"});
  EXPECT_TRUE(c.Missing.empty());
  EXPECT_EQ(c.Excess.size(), 21u);
  for (const TOfficialDifference& d : c.Excess) EXPECT_EQ(DecodeDate(d.Date).year, 2019) << DateLabel(d.Date);
}

TEST_F(OfficialCheckTest, OtherKindsAreNoDaysOff) {
  // A company day off (休日 kind) is no day off of the list.
  rules_.AddOrReplace(test::RuleOf(rkDayOff, "年末休暇").Set(rfMonthMask, MonthBit(12)).Days(DayBit(30)));
  const TOfficialComparison c = Compare(k2019);
  EXPECT_TRUE(c.DatesAgree());
}

TEST_F(OfficialCheckTest, MissingDaysBecomeOneOffRulesThatCloseTheGap) {
  std::vector<std::string> lines = k2019;
  lines.push_back("2019/12/27,休日");
  lines.push_back("2019/12/30,休日");
  lines.push_back("2019/12/31,大晦日");
  const TOfficialComparison before = Compare(lines);
  ASSERT_EQ(before.Missing.size(), 3u);
  const TMissingDayRules made = RulesForMissingDays(before, rules_);
  EXPECT_TRUE(made.Held.empty());
  // Two December days named 休日 share one rule (a rule is known by kind, start and name).
  ASSERT_EQ(made.Rules.size(), 2u);
  THolidayData rec = made.Rules[0];
  THolidayOp op(&rec);
  EXPECT_EQ(Cp932ToUtf8(rec.Name), "休日");
  EXPECT_EQ(op.GetField(rfKind), static_cast<uint32_t>(rkHoliday));
  EXPECT_EQ(op.GetField(rfSubstType), static_cast<uint32_t>(stNone));
  EXPECT_EQ(op.GetField(rfStart), 201912u);
  EXPECT_EQ(op.GetField(rfEnd), 201912u);
  EXPECT_EQ(op.GetField(rfMonthMode), static_cast<uint32_t>(mmListedMonths));
  EXPECT_EQ(op.GetField(rfMonthMask), MonthBit(12));
  EXPECT_EQ(op.GetField(rfDayMask), DayBit(27) | DayBit(30));
  EXPECT_FALSE(op.GetFlag(flDayMode));
  EXPECT_TRUE(op.GetFlag(flNationalHoliday));

  const int count = rules_.Count();
  rules_.AddRules(made.Rules);
  EXPECT_EQ(rules_.Count(), count + 2);
  const TOfficialComparison after = Compare(lines);
  EXPECT_TRUE(after.DatesAgree());
  // The same days a year later are no days off: the rules hold for their month only.
  for (const THolidayData* entry : rules_.Day(EncodeDate(2020, 12, 30)).Entries)
    EXPECT_NE(Cp932ToUtf8(entry->Name), "休日");
}

TEST_F(OfficialCheckTest, ADayWhoseRuleWouldReplaceOneOfOursIsHeldBack) {
  // Ours already has a 祝日 named 休日 from December 2019 (on another day).
  rules_.AddOrReplace(
      test::RuleOf(rkHoliday, "休日").From(201912).Until(201912).Set(rfMonthMask, MonthBit(12)).Days(DayBit(2)));
  std::vector<std::string> lines = k2019;
  lines.push_back("2019/12/2,休日");
  lines.push_back("2019/12/27,休日");
  const TOfficialComparison c = Compare(lines);
  ASSERT_EQ(c.Missing.size(), 1u);
  const TMissingDayRules made = RulesForMissingDays(c, rules_);
  EXPECT_TRUE(made.Rules.empty());
  ASSERT_EQ(made.Held.size(), 1u);
  EXPECT_EQ(made.Held[0].Date, EncodeDate(2019, 12, 27));
}

// ---------------------------------------------------------------------------------------------
// The shipped file against a list of every year the law settles: from 1955, the first year of
// the published list, to 2026, the last year whose equinoxes are announced.

TEST_F(OfficialCheckTest, ShippedFileAgreesWithTheListOfEveryYear) {
  constexpr int kFirst = 1955;
  constexpr int kLast = 2026;
  std::vector<std::string> lines;
  for (const auto& [date, name] : law::DaysOff(kFirst, kLast)) {
    const YMD ymd = DecodeDate(date);
    lines.push_back(std::to_string(ymd.year) + "/" + std::to_string(ymd.month) + "/" + std::to_string(ymd.day) + "," +
                    name);
  }
  const TOfficialComparison c = Compare(lines);
  EXPECT_EQ(c.FirstYear, kFirst);
  EXPECT_EQ(c.LastYear, kLast);
  EXPECT_EQ(c.OurDays, c.ListDays);
  std::string report;
  for (const auto* group : {&c.Missing, &c.Excess, &c.Renamed}) {
    for (const TOfficialDifference& d : *group) {
      report += DateLabel(d.Date) + " list " + Cp932ToUtf8(d.ListName) + " ours " + Cp932ToUtf8(d.OurName) + "\n";
    }
  }
  EXPECT_TRUE(c.DatesAgree()) << report;
  EXPECT_TRUE(c.Renamed.empty()) << report;
}

}  // namespace
}  // namespace hol
