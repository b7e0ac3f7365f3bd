// The shipped data/Holiday.def, read by the program, against the national holidays of Japan:
// a table of the days that are easy to get wrong, and every day from 1948 to 2050 against the
// law written out independently (holiday_law.h).

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/date_serial.h"
#include "holiday_law.h"
#include "rules/holiday_data.h"
#include "rules/holiday_op.h"
#include "rules/holidays.h"
#include "support/temp_folder.h"
#include "support/test_dates.h"
#include "support/test_files.h"

namespace hol {
namespace {

using testing::kShippedHolidayDef;

// Checks the shipped holiday definition file against Japan's national holidays, both on a table of
// hand-picked days and on every day from kFirstYear to kLastYear. The test suite loads the file
// once into a shared THolidays list. HolidayNames reduces a day to the names of its
// national-holiday entries, and each test compares those names or counts with what it expects. The
// law itself comes from holiday_law.h, and YearCountsOfTheLaw checks it against counts worked out
// by hand, so the two sources check each other.
constexpr int kFirstYear = 1948;
constexpr int kLastYear = 2050;

// Every day off by the law from kFirstYear to kLastYear (holiday_law.h).
std::set<DateSerial> LawDaysOff() {
  // A set is used so that duplicate dates from the law collapse to one and lookups and year ranges
  // are ordered by serial.
  std::set<DateSerial> off;
  // Only the date half of each pair is kept; the second member is ignored here.
  for (const auto& day : law::DaysOff(kFirstYear, kLastYear)) off.insert(day.first);
  return off;
}

// ---------------------------------------------------------------------------------------------

using testing::DateLabel;

// One THolidays object is loaded once for the whole suite and shared by every TEST_F below, so no
// test may rely on changes another test makes to it.
class NationalHolidaysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    list_ = new THolidays;
    // The suite does not stop if loading fails; EveryRuleIs... then catches an empty list through
    // its Count() > 0 assertion.
    list_->LoadFromFile(kShippedHolidayDef);
  }
  static void TearDownTestSuite() {
    delete list_;
    list_ = nullptr;
  }

  // Names (code page 932) of the day's entries of kind 祝日, in day-list order.
  static std::vector<std::string> HolidayNames(DateSerial d) {
    std::vector<std::string> names;
    // Entries are visited in the order Day(d) returns them, so the order of the names follows the
    // day list.
    for (const THolidayData* entry : list_->Day(d).Entries) {
      THolidayOp op;
      op.Read(entry);
      // Kind 0 is the kind the tests treat as 祝日, so other kinds of entry on the same day are left
      // out.
      if (op.GetField(rfKind) == 0) names.push_back(op.GetText(0));
    }
    return names;
  }

  static THolidays* list_;
};

THolidays* NationalHolidaysTest::list_ = nullptr;

TEST_F(NationalHolidaysTest, EveryRuleIsANationalHolidayWithSubstitutionAndComment) {
  // An ASSERT is used so that an empty or unread file fails here at once instead of passing the
  // loop with zero checks.
  ASSERT_GT(list_->Count(), 0) << "no rules read from " << kShippedHolidayDef;
  for (int i = 0; i < list_->Count(); ++i) {
    THolidayOp op;
    op.Read(list_->Items(i));
    // The label joins the UTF-8 name with the rule's start field, so a failure message names the
    // rule.
    std::string label = Cp932ToUtf8(op.GetText(0)) + " " + std::to_string(op.GetField(rfStart));
    EXPECT_EQ(op.GetField(rfKind), 0u) << label;
    EXPECT_TRUE(op.GetFlag(flNationalHoliday)) << label;
    // The substitution type must be set, and text 1 (checked next) must be non-empty, for every
    // rule.
    EXPECT_NE(op.GetField(rfSubstType), 0u) << label;
    EXPECT_FALSE(op.GetText(1).empty()) << label;
    // A rule's start must not lie after its end; equal start and end is allowed.
    EXPECT_LE(op.GetField(rfStart), op.GetField(rfEnd)) << label;
  }
}

TEST_F(NationalHolidaysTest, FileIsCodePage932WithCrLfLines) {
  std::ifstream in(kShippedHolidayDef, std::ios::binary);
  ASSERT_TRUE(in) << kShippedHolidayDef;
  // The file is read in binary mode so that no CR bytes are dropped before the line-ending check.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      // Each LF must come right after a CR; the i > 0 guard keeps a leading LF from reading before
      // the buffer.
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
    }
  }
  // Finding the code page 932 bytes of 元日 shows that the text is stored in that encoding and not
  // in UTF-8.
  EXPECT_NE(bytes.find(Sjis("元日")), std::string::npos);
}

// The file is kept in the program's own order, so that reading it and saving it again (an import
// that adds nothing) leaves it byte for byte as it is.
TEST_F(NationalHolidaysTest, SavedAgainTheFileStaysTheSame) {
  const testing::TTempFolder dir("holiday-national");
  const std::string path = dir.File("Holiday.def");
  // The shared list is written to a temporary folder, so the shipped file itself is never
  // overwritten.
  list_->SaveToFile(path);
  std::ifstream original(kShippedHolidayDef, std::ios::binary);
  std::ifstream saved(path, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
  const std::string after((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  // The comparison is byte for byte, so any change in order, encoding or line ending makes the
  // test fail.
  EXPECT_EQ(after, before);
}

// One row of the hard-day table: a date, the expected holiday name or nullptr, and a label that is
// used only in failure messages.
struct HardDay {
  int y, m, d;
  const char* name;  // UTF-8 name of the day's national holiday entry; nullptr: a working day
  const char* label;
};

TEST_F(NationalHolidaysTest, HardDays) {
  static const HardDay kDays[] = {
      // The law of 20 July 1948.
      {1948, 1, 1, nullptr, "before the law"},
      {1948, 3, 21, nullptr, "equinox before the law"},
      {1948, 4, 29, nullptr, "before the law"},
      {1948, 5, 5, nullptr, "before the law"},
      {1948, 9, 23, "秋分の日", "first holiday under the law"},
      {1948, 11, 3, "文化の日", "first year"},
      {1948, 11, 23, "勤労感謝の日", "first year"},
      {1949, 1, 1, "元日", "first 元日"},
      {1949, 1, 15, "成人の日", "first 成人の日"},
      {1949, 3, 21, "春分の日", "first 春分の日"},
      {1949, 4, 29, "天皇誕生日", "first 4/29"},
      {1949, 5, 3, "憲法記念日", "first year"},
      {1949, 5, 5, "こどもの日", "first year"},
      // One-off days.
      {1959, 4, 10, "皇太子明仁親王の結婚の儀", "1959 special law"},
      {1960, 4, 10, nullptr, "one year only"},
      {1989, 2, 24, "昭和天皇の大喪の礼", "1989 special law"},
      {1990, 11, 12, "即位礼正殿の儀", "1990 special law"},
      {1993, 6, 9, "皇太子徳仁親王の結婚の儀", "1993 special law"},
      {2019, 10, 22, "即位礼正殿の儀", "2019 special law"},
      {2018, 10, 22, nullptr, "one year only"},
      // The 1966 amendment.
      {1965, 9, 15, nullptr, "before 敬老の日"},
      {1966, 2, 11, nullptr, "建国記念の日 came in 1967"},
      {1966, 9, 15, "敬老の日", "first 敬老の日"},
      {1966, 10, 10, "体育の日", "first 体育の日"},
      {1967, 2, 11, "建国記念の日", "first 建国記念の日"},
      // Substitute holidays before 2007: only the Monday after a Sunday holiday, from 1973-04-12.
      {1973, 2, 12, nullptr, "2/11 on a Sunday before the 1973 law"},
      {1973, 4, 30, "振替休日", "first substitute holiday"},
      {2002, 9, 16, "振替休日", "last fixed 敬老の日 on a Sunday"},
      {2006, 1, 2, "振替休日", "元日 on a Sunday"},
      {1987, 5, 4, "振替休日", "Monday after 5/3 on a Sunday: substitute, not citizens'"},
      // Citizens' holidays before 2007: never on a Sunday.
      {1986, 5, 4, nullptr, "Sunday between holidays"},
      {1988, 5, 4, "国民の休日", "first citizens' holiday"},
      {2003, 5, 4, nullptr, "Sunday between holidays"},
      {2006, 5, 4, "国民の休日", "last 5/4 citizens' holiday"},
      // 4/29 and 5/4.
      {1988, 4, 29, "天皇誕生日", "last 4/29 天皇誕生日"},
      {1989, 4, 29, "みどりの日", "first みどりの日"},
      {2006, 4, 29, "みどりの日", "last 4/29 みどりの日"},
      {2007, 4, 29, "昭和の日", "first 昭和の日"},
      {2007, 4, 30, "振替休日", "昭和の日 on a Sunday"},
      {2007, 5, 4, "みどりの日", "first 5/4 みどりの日"},
      // 天皇誕生日.
      {1988, 12, 23, nullptr, "before 12/23"},
      {1989, 12, 23, "天皇誕生日", "first 12/23"},
      {2018, 12, 23, "天皇誕生日", "last 12/23"},
      {2018, 12, 24, "振替休日", "12/23 on a Sunday"},
      {2019, 2, 23, nullptr, "no 天皇誕生日 in 2019"},
      {2019, 12, 23, nullptr, "no 天皇誕生日 in 2019"},
      {2020, 2, 23, "天皇誕生日", "first 2/23"},
      {2020, 2, 24, "振替休日", "2/23 on a Sunday"},
      // 成人の日.
      {1999, 1, 15, "成人の日", "last 1/15"},
      {2000, 1, 15, nullptr, "1/15 after the move"},
      {2000, 1, 10, "成人の日", "first 2nd Monday"},
      {2001, 1, 8, "成人の日", "earliest 2nd Monday"},
      {2002, 1, 14, "成人の日", "latest 2nd Monday"},
      {2001, 1, 15, nullptr, "3rd Monday"},
      // 体育の日 and スポーツの日.
      {1999, 10, 10, "体育の日", "last 10/10"},
      {2000, 10, 10, nullptr, "10/10 after the move"},
      {2000, 10, 9, "体育の日", "first 2nd Monday"},
      {2019, 10, 14, "体育の日", "last 体育の日, latest 2nd Monday"},
      {2020, 7, 24, "スポーツの日", "2020 moved"},
      {2020, 10, 12, nullptr, "2020 moved away"},
      {2021, 7, 23, "スポーツの日", "2021 moved"},
      {2021, 10, 11, nullptr, "2021 moved away"},
      {2022, 10, 10, "スポーツの日", "first 2nd Monday スポーツの日"},
      // 海の日.
      {1995, 7, 20, nullptr, "before 海の日"},
      {1996, 7, 20, "海の日", "first 海の日"},
      {2002, 7, 20, "海の日", "last 7/20"},
      {2003, 7, 20, nullptr, "7/20 after the move"},
      {2003, 7, 21, "海の日", "first 3rd Monday, latest"},
      {2019, 7, 15, "海の日", "earliest 3rd Monday"},
      {2020, 7, 20, nullptr, "2020 moved away"},
      {2020, 7, 23, "海の日", "2020 moved"},
      {2021, 7, 19, nullptr, "2021 moved away"},
      {2021, 7, 22, "海の日", "2021 moved"},
      {2022, 7, 18, "海の日", "3rd Monday again"},
      // 敬老の日.
      {2002, 9, 15, "敬老の日", "last 9/15"},
      {2003, 9, 15, "敬老の日", "first 3rd Monday, earliest"},
      {2004, 9, 15, nullptr, "9/15 after the move"},
      {2004, 9, 20, "敬老の日", "3rd Monday"},
      // 山の日.
      {2015, 8, 11, nullptr, "before 山の日"},
      {2016, 8, 11, "山の日", "first 山の日"},
      {2019, 8, 12, "振替休日", "山の日 on a Sunday"},
      {2020, 8, 10, "山の日", "2020 moved"},
      {2020, 8, 11, nullptr, "2020 moved away"},
      {2021, 8, 8, "山の日", "2021 moved"},
      {2021, 8, 9, "振替休日", "2021 moved 山の日 on a Sunday"},
      {2021, 8, 11, nullptr, "2021 moved away"},
      {2022, 8, 11, "山の日", "8/11 again"},
      // 2019.
      {2019, 4, 29, "昭和の日", "2019 Golden Week"},
      {2019, 4, 30, "国民の休日", "between 昭和の日 and the enthronement"},
      {2019, 5, 1, "天皇の即位の日", "2019 special law"},
      {2019, 5, 2, "国民の休日", "between the enthronement and 憲法記念日"},
      {2019, 5, 6, "振替休日", "こどもの日 on a Sunday"},
      {2020, 5, 1, nullptr, "one year only"},
      // Substitute holidays from 2007: the next day that is no holiday.
      {2007, 2, 12, "振替休日", "first year of the new rule"},
      {2008, 5, 6, "振替(みどりの日)", "5/4 on a Sunday"},
      {2009, 5, 6, "振替(憲法記念日)", "5/3 on a Sunday"},
      {2015, 5, 6, "振替(憲法記念日)", "5/3 on a Sunday"},
      {2026, 5, 6, "振替(憲法記念日)", "5/3 on a Sunday"},
      // Citizens' holidays from 2007, between 敬老の日 and 秋分の日.
      {2009, 9, 22, "国民の休日", "silver week"},
      {2015, 9, 22, "国民の休日", "silver week"},
      {2026, 9, 22, "国民の休日", "silver week"},
      {2032, 9, 21, "国民の休日", "silver week"},
      {2049, 9, 21, "国民の休日", "silver week"},
      {2020, 9, 21, "敬老の日", "敬老の日 and 秋分の日 adjacent"},
      {2020, 9, 22, "秋分の日", "敬老の日 and 秋分の日 adjacent"},
      // Equinoxes near the day boundary.
      {1979, 9, 24, "秋分の日", "last 秋分 on the 24th"},
      {1979, 9, 23, nullptr, "秋分 on the 24th"},
      {2012, 9, 22, "秋分の日", "秋分 late on the 22nd"},
      {2024, 3, 20, "春分の日", "春分 on the 20th"},
      {2027, 3, 21, "春分の日", "春分 on the 21st"},
      // The end of the tested range.
      {2050, 1, 1, "元日", "last tested year"},
      {2050, 2, 23, "天皇誕生日", "last tested year"},
      {2050, 12, 23, nullptr, "last tested year"},
  };
  // Each row is looked up by its serial date, and the result is judged on the names HolidayNames
  // returns.
  for (const HardDay& c : kDays) {
    DateSerial d = EncodeDate(c.y, c.m, c.d);
    std::vector<std::string> names = HolidayNames(d);
    std::string where = DateLabel(d) + " (" + c.label + ")";
    if (c.name == nullptr) {
      // gtest builds the message only when the expectation fails, that is, when names is
      // non-empty, so front() is then valid.
      EXPECT_TRUE(names.empty()) << where << ": " << Cp932ToUtf8(names.front());
    } else {
      // ASSERT ends the whole test at the first day that has zero or several national holidays, so
      // later rows go unchecked.
      ASSERT_EQ(names.size(), 1u) << where;
      EXPECT_EQ(Cp932ToUtf8(names.front()), c.name) << where;
    }
  }
}

// Counts worked out by hand, so that the law above is itself checked.
TEST(NationalHolidaysLawTest, YearCountsOfTheLaw) {
  static const struct {
    int year;
    int count;
  } kCounts[] = {
      {1948, 3},   // 秋分の日, 文化の日, 勤労感謝の日
      {1949, 9},   // the nine days of the 1948 law
      {1959, 10},  // and the wedding
      {1966, 11},  // 敬老の日 and 体育の日 added
      {1967, 12},  // 建国記念の日 added
      {1973, 14},  // substitutes for 4/29 and 9/23 (not yet for 2/11)
      {2019, 22},  // enthronement, citizens' holidays around it and three substitutes
      {2020, 18},  // moved Olympic days, 2/24 and 5/6 substitutes
      {2026, 18},  // 5/6 substitute, 9/22 citizens'
  };
  std::set<DateSerial> off = LawDaysOff();
  for (const auto& c : kCounts) {
    // lower_bound of 1 January and upper_bound of 31 December bracket every day of the year, both
    // ends included. For example, the distance for 1948 must be 3.
    auto begin = off.lower_bound(EncodeDate(c.year, 1, 1));
    auto end = off.upper_bound(EncodeDate(c.year, 12, 31));
    EXPECT_EQ(std::distance(begin, end), c.count) << c.year;
  }
}

TEST_F(NationalHolidaysTest, EveryDayFrom1948To2050FollowsTheLaw) {
  const std::set<DateSerial> expected = LawDaysOff();
  std::map<int, int> expected_count, actual_count;
  std::vector<std::string> wrong;
  // The loop steps one serial day at a time through the full range, so every calendar day is
  // compared exactly once.
  for (DateSerial d = EncodeDate(kFirstYear, 1, 1); d <= EncodeDate(kLastYear, 12, 31); ++d) {
    std::vector<std::string> names = HolidayNames(d);
    bool is_off = expected.count(d) > 0;
    int year = DecodeDate(d).year;
    if (is_off) ++expected_count[year];
    if (!names.empty()) ++actual_count[year];
    // A day with two national-holiday entries is reported even when the law also marks it as a day
    // off.
    if (names.size() > 1) wrong.push_back(DateLabel(d) + " has two national holidays");
    // A mismatch occurs when "no names" equals "is off". Empty names on a day off is reported as
    // missing, and names on a day the law leaves working is reported as extra, with the first name
    // shown.
    if (names.empty() == is_off)
      wrong.push_back(DateLabel(d) + (is_off ? " missing" : " extra: " + Cp932ToUtf8(names[0])));
  }
  // The per-year totals start at kFirstYear + 1, so 1948 is checked only through the day-by-day
  // comparison.
  for (int y = kFirstYear + 1; y <= kLastYear; ++y)
    EXPECT_EQ(actual_count[y], expected_count[y]) << "national holidays in " << y;
  std::string report;
  // At most 40 wrong days go into the message; the full number is still reported through
  // wrong.size().
  for (size_t i = 0; i < wrong.size() && i < 40; ++i) report += wrong[i] + "\n";
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong days:\n" << report;
}

}  // namespace
}  // namespace hol
