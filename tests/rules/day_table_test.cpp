// The rules of one day: national holidays, substitute and citizens' holidays, moved events and
// the cell colour.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "almanac/kyureki.h"
#include "common/clock.h"
#include "common/cp932.h"
#include "common/date_serial.h"
#include "rules/holidays.h"
#include "support/rule_builder.h"
#include "support/test_dates.h"

namespace hol {
namespace {

using test::RuleOf;

using testing::D;

// National holiday rules (each yields a substitute holiday when it falls on a Sunday).
THolidayData Fixed(const char* name, int month, int day, uint32_t start = 200700, uint32_t end = 202400) {
  // Builds a holiday rule for one day of one month, in force from start to end as year-month
  // numbers. An end of YYYY00 covers the whole year YYYY, as the span-edge test shows. rfSubstType
  // 1 makes an occurrence on a Sunday yield a 振替休日 on a later day, as 2024-02-11 and 2024-02-12
  // show.
  return RuleOf(rkHoliday, name)
      .Set({{rfSubstType, 1},
            {rfStart, start},
            {rfEnd, end},
            {rfMonthMode, 1},
            {rfMonthMask, MonthBit(month)},
            {rfDayMask, DayBit(day)}});
}
// Day mode 1 with flDayMode picks days by week bit and weekday instead of a day mask. In the
// fixture, 0x08 puts 成人の日 on 2024-01-08. Bit 0x04 puts 敬老の日 on 2009-09-21, which is why 9/22
// becomes a 国民の休日.
THolidayData NthMonday(const char* name, int month, uint32_t week_bit, uint32_t start = 200700, uint32_t end = 202400) {
  return RuleOf(rkHoliday, name)
      .Set({{rfSubstType, 1},
            {rfStart, start},
            {rfEnd, end},
            {rfMonthMode, 1},
            {rfMonthMask, MonthBit(month)},
            {rfDayMode, 1},
            {rfNumber, week_bit},
            {rfWeekdays, WeekdayBit(wdMonday)}})
      .Flag(flDayMode);
}
// Day mode 4 places the day by solar term number instead of a day mask. Term 0 lands on
// 2024-03-20. Term 12 lands on Sunday 2024-09-22, which yields the 振替休日 on 9/23.
THolidayData SolarTerm(const char* name, int month, uint32_t term) {
  return RuleOf(rkHoliday, name)
      .Set({{rfSubstType, 1},
            {rfStart, 200700},
            {rfEnd, 202400},
            {rfMonthMode, 1},
            {rfMonthMask, MonthBit(month)},
            {rfDayMode, 4},
            {rfNumber, term}})
      .Flag(flDayMode);
}

// The national holidays of 2007 to 2024, as the fixture of these tests defines them.
std::vector<THolidayData> NationalHolidays2007To2024() {
  // Order matters, because SundayHolidayWithoutSubstitutionTypeYieldsNone edits rules[2] by index.
  // The two 天皇誕生日 entries and the 体育の日/スポーツの日 pair share their roles only through their spans. So
  // 2018-12-24 still follows a 12/23 holiday, while 2019-12-23 and the old October name after 2019
  // do not.
  return {
      Fixed("元日", 1, 1),
      NthMonday("成人の日", 1, 0x08),
      Fixed("建国記念の日", 2, 11),
      Fixed("天皇誕生日", 2, 23, 202000),
      SolarTerm("春分の日", 3, 0),
      Fixed("昭和の日", 4, 29),
      Fixed("憲法記念日", 5, 3),
      Fixed("みどりの日", 5, 4),
      Fixed("こどもの日", 5, 5),
      NthMonday("海の日", 7, 0x04),
      Fixed("山の日", 8, 11, 201600),
      NthMonday("敬老の日", 9, 0x04),
      SolarTerm("秋分の日", 9, 12),
      NthMonday("体育の日", 10, 0x08, 200700, 201900),
      NthMonday("スポーツの日", 10, 0x08, 202000),
      Fixed("文化の日", 11, 3),
      Fixed("勤労感謝の日", 11, 23),
      Fixed("天皇誕生日", 12, 23, 200700, 201800),
  };
}

// Adds each rule in list order through AddOrReplace, so a rule the collection considers the same
// as an earlier one replaces it instead of being appended.
void AddAll(THolidays& days, const std::vector<THolidayData>& rules) {
  for (const THolidayData& r : rules) days.AddOrReplace(r);
}

// The names listed for a day in UTF-8, joined by "|".
std::string Listed(const THolidays& days, DateSerial date) {
  // Day lists a generated substitute holiday first and then the matching rules in list order, as
  // DayAnswerOrderAndText checks. Names are stored in CP932 and converted so that the cases can be
  // written as UTF-8 literals. An empty string means nothing is listed on the date.
  const TDayAnswer day = days.Day(date);
  std::string names;
  for (const THolidayData* entry : day.Entries) {
    if (!names.empty()) names += '|';
    names += Cp932ToUtf8(entry->Name);
  }
  return names;
}

// One expectation: the date, the exact joined names Listed must return, and a label printed when
// the check fails.
struct DayCase {
  DateSerial date;
  const char* expected;
  const char* label;
};

void CheckDays(const THolidays& days, const std::vector<DayCase>& cases) {
  // EXPECT_EQ rather than ASSERT, so every case is checked and reported even after an earlier one
  // fails.
  for (const DayCase& c : cases) EXPECT_EQ(Listed(days, c.date), c.expected) << c.label;
}

// Each test starts with the national holidays of 2007 to 2024 and with today set to 2000-01-01.
// That keeps every tested date away from today, which would otherwise take the today cell colour.
class DayTable : public ::testing::Test {
 protected:
  void SetUp() override { AddAll(days_, NationalHolidays2007To2024()); }
  THolidays days_;
  ScopedToday today_{D(2000, 1, 1)};
};

// The cases cover a Sunday holiday moving to Monday, and a run 5/3-5/5 ending on a Sunday pushing
// the substitute to 5/6. In 2008 the Sunday 5/4 sits mid-run, so the substitute lands on Tuesday
// 5/6 and is named after that Sunday's rule. A weekday between two holidays becomes 国民の休日, and
// spans decide 12/23 and 8/11.
TEST_F(DayTable, NationalSubstituteAndCitizensHolidays) {
  CheckDays(days_, {
                       {D(2024, 1, 1), "元日", "fixed date"},
                       {D(2024, 1, 8), "成人の日", "second Monday of January"},
                       {D(2024, 2, 11), "建国記念の日", "a Sunday holiday"},
                       {D(2024, 2, 12), "振替休日", "Monday after a Sunday holiday"},
                       {D(2024, 2, 13), "", "an ordinary Tuesday"},
                       {D(2024, 3, 20), "春分の日", "solar term 0 in March"},
                       {D(2024, 5, 5), "こどもの日", "last of a run ending on Sunday"},
                       {D(2024, 5, 6), "振替休日", "Monday after the run 5/3-5/5"},
                       {D(2008, 5, 6), "振替(みどりの日)", "Tuesday after a run holding a Sunday holiday"},
                       {D(2009, 9, 22), "国民の休日", "between 敬老の日 and 秋分の日"},
                       {D(2015, 9, 22), "国民の休日", "between 敬老の日 and 秋分の日 again"},
                       {D(2024, 9, 23), "振替休日", "Monday after 秋分の日 on a Sunday"},
                       {D(2018, 12, 24), "振替休日", "after the last 12/23 天皇誕生日"},
                       {D(2019, 12, 23), "", "12/23 after its span"},
                       {D(2015, 8, 11), "", "before 山の日 began"},
                       {D(2024, 8, 12), "振替休日", "Monday after 山の日 on a Sunday"},
                       {D(2019, 10, 14), "体育の日", "old name"},
                       {D(2024, 10, 14), "スポーツの日", "new name"},
                       {D(2024, 11, 4), "振替休日", "Monday after 文化の日 on a Sunday"},
                   });
}

// Substitution is decided by the Sunday holiday's own rule. With 建国記念の日 set to type 0, Monday 2/12
// lists nothing, while the 5/6 substitute from こどもの日 is unaffected.
TEST_F(DayTable, SundayHolidayWithoutSubstitutionTypeYieldsNone) {
  THolidays days;
  std::vector<THolidayData> rules = NationalHolidays2007To2024();
  THolidayOp(&rules[2]).SetField(rfSubstType, 0);  // 建国記念の日
  AddAll(days, rules);
  EXPECT_EQ(Listed(days, D(2024, 2, 12)), "");
  EXPECT_EQ(Listed(days, D(2024, 5, 6)), "振替休日");
}

// Every rule here runs from 0 to kOpenEndYM, so only the day logic limits these results.
// 1973-03-12 gets no substitute but 1973-04-30 does. 1988-05-04 is a 国民の休日 but 1985-05-04 is not.
// A 5/4 that falls on a Sunday never is, and the same rules still apply in 2010.
TEST(DayTableBefore2007, SubstituteAndCitizensHolidays) {
  ScopedToday today(D(2000, 1, 1));
  THolidays days;
  AddAll(days, {Fixed("元日", 1, 1, 0, kOpenEndYM), Fixed("春の日", 3, 11, 0, kOpenEndYM),
                Fixed("天皇誕生日", 4, 29, 0, kOpenEndYM), Fixed("憲法記念日", 5, 3, 0, kOpenEndYM),
                Fixed("こどもの日", 5, 5, 0, kOpenEndYM)});
  CheckDays(days, {
                      {D(2006, 1, 2), "振替休日", "Monday after a Sunday holiday"},
                      {D(1998, 5, 4), "振替休日", "Monday after 5/3 on a Sunday"},
                      {D(2006, 5, 4), "国民の休日", "weekday between two holidays"},
                      {D(1988, 5, 4), "国民の休日", "weekday between two holidays, 1988"},
                      {D(1985, 5, 4), "", "the day before lies in 1985"},
                      {D(2003, 5, 4), "", "a Sunday never gets one"},
                      {D(1973, 3, 12), "", "March 1973 is too early"},
                      {D(1973, 4, 30), "振替休日", "April 1973 is the first month"},
                      {D(2010, 5, 4), "国民の休日", "from 2007 as well"},
                      {D(2010, 5, 6), "", "nothing after the run"},
                  });
}

// A 一般 rule on the 10th of every month that moves or is cancelled on blocked days.
THolidayData Tenth(uint32_t subst, uint32_t block, int day = 10) {
  // rfBlockDays lists the weekdays an occurrence may not fall on, plus national holidays when
  // kBlockNationalHoliday is set. rfSubstType says what happens on a blocked day: 0 keeps it, 1
  // moves it later, 2 moves it earlier, 3 drops it, as MovedAndCancelledOccurrences shows. The day
  // parameter lets tests place the rule on other dates.
  return RuleOf(rkGeneral, "十日").Set({{rfSubstType, subst}, {rfBlockDays, block}, {rfDayMask, DayBit(day)}});
}

// The days of [from, to] listing the rule named.
std::vector<DateSerial> DaysListing(const THolidays& days, const char* name, DateSerial from, DateSerial to) {
  // One TDayQuery serves the whole range, and its Entries lists rules without the almanac data.
  // Each date is checked on its own, so a moved occurrence is found on the day it lands, not on
  // the day it was due.
  std::vector<DateSerial> found;
  TDayQuery query(days);
  for (DateSerial d = from; d <= to; ++d) {
    for (const THolidayData* entry : query.Entries(d).Entries)
      if (Cp932ToUtf8(entry->Name) == name) found.push_back(d);
  }
  return found;
}

// 2024-08-10 is a Saturday. With weekends blocked, type 1 skips Sunday 8/11 and lands on Monday
// 8/12, even though 8/12 is a 振替休日, because national holidays are not blocked here. Type 2 lands
// on Friday 8/9. With only Monday blocked, the Saturday stays.
TEST_F(DayTable, MovedAndCancelledOccurrences) {
  struct Case {
    uint32_t subst;
    uint32_t block;
    std::vector<DateSerial> august;
    const char* label;
  };
  const std::vector<Case> cases = {
      {0, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday), {D(2024, 8, 10)}, "no substitution: stays on the Saturday"},
      {1, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday), {D(2024, 8, 12)}, ">>: to the Monday"},
      {2, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday), {D(2024, 8, 9)}, "<<: to the Friday"},
      {3, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday), {}, "!!: cancelled"},
      {1, WeekdayBit(wdMonday), {D(2024, 8, 10)}, ">>: the Saturday is not blocked"},
  };
  for (const Case& c : cases) {
    // A fresh collection for each case, so no rule added by an earlier case is still listed.
    THolidays days;
    AddAll(days, NationalHolidays2007To2024());
    days.AddOrReplace(Tenth(c.subst, c.block));
    EXPECT_EQ(DaysListing(days, "十日", D(2024, 8, 1), D(2024, 8, 31)), c.august) << c.label;
    EXPECT_EQ(DaysListing(days, "十日", D(2024, 7, 1), D(2024, 7, 31)), std::vector<DateSerial>{D(2024, 7, 10)})
        << c.label << " (July 10th is a Wednesday)";
  }
}

// Only 一月十日 and the tested rule exist here. With kBlockNationalHoliday, January 10th is blocked
// and moves to the 11th (type 1) or the 9th (type 2). February 10th, a Saturday, stays where it is
// because no weekday is blocked.
TEST(DayTableMoves, HolidayBitMovesOffNationalHolidays) {
  ScopedToday today(D(2000, 1, 1));
  for (const auto& [subst, expected] :
       std::vector<std::pair<uint32_t, DateSerial>>{{1, D(2024, 1, 11)}, {2, D(2024, 1, 9)}}) {
    THolidays days;
    days.AddOrReplace(Fixed("一月十日", 1, 10, 0, kOpenEndYM));
    days.AddOrReplace(Tenth(subst, kBlockNationalHoliday));
    EXPECT_EQ(DaysListing(days, "十日", D(2024, 1, 1), D(2024, 1, 31)), std::vector<DateSerial>{expected}) << subst;
    EXPECT_EQ(DaysListing(days, "十日", D(2024, 2, 1), D(2024, 2, 29)), std::vector<DateSerial>{D(2024, 2, 10)});
  }
}

TEST_F(DayTable, OccurrenceOnASubstituteHolidayMovesOn) {
  // 2024-02-12 is a substitute holiday: the occurrence there moves to the 13th instead of vanishing.
  days_.AddOrReplace(Tenth(1, kBlockNationalHoliday | WeekdayBit(wdSaturday) | WeekdayBit(wdSunday), 12));
  // This shows a 振替休日 counts as a national holiday for kBlockNationalHoliday.
  EXPECT_EQ(DaysListing(days_, "十日", D(2024, 2, 1), D(2024, 2, 29)), std::vector<DateSerial>{D(2024, 2, 13)});
  // 2009-09-22 is a citizens' holiday; 9/21 to 9/23 are all days off.
  THolidays days;
  AddAll(days, NationalHolidays2007To2024());
  // From 9/22 the type 1 walk passes the 国民の休日 and 秋分の日 on 9/23 and ends on Thursday 9/24. Only
  // national holidays are blocked, so weekends would not stop it.
  days.AddOrReplace(Tenth(1, kBlockNationalHoliday, 22));
  EXPECT_EQ(DaysListing(days, "十日", D(2009, 9, 1), D(2009, 9, 30)), std::vector<DateSerial>{D(2009, 9, 24)});
}

// A moved occurrence may cross the rule's span and is still listed there. An occurrence whose own
// month is outside the span is never made. With start 202708 and type 2, Sunday 8/1 walks back
// past Saturday 7/31 to Friday 7/30.
TEST(DayTableMoves, OccurrenceOnTheSpanEdgeMovesAcrossIt) {
  ScopedToday today(D(2000, 1, 1));
  // 2027-07-31 is a Saturday, 2027-08-01 a Sunday.
  struct Case {
    THolidayData rule;
    std::vector<DateSerial> expected;
    const char* label;
  };
  const std::vector<Case> cases = {
      {RuleOf(rkGeneral, "十日")
           .Set({{rfSubstType, 1},
                 {rfBlockDays, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday)},
                 {rfEnd, 202707},
                 {rfDayMask, DayBit(31)}}),
       {D(2027, 8, 2)},
       ">>: the last occurrence moves past the end of the span"},
      {RuleOf(rkGeneral, "十日")
           .Set({{rfSubstType, 2},
                 {rfBlockDays, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday)},
                 {rfStart, 202708},
                 {rfDayMask, DayBit(1)}}),
       {D(2027, 7, 30)},
       "<<: the first occurrence moves before the start of the span"},
      {RuleOf(rkGeneral, "十日")
           .Set({{rfSubstType, 1},
                 {rfBlockDays, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday)},
                 {rfEnd, 202706},
                 {rfDayMask, DayBit(31)}}),
       {},
       ">>: July lies outside the span"},
      {RuleOf(rkGeneral, "十日")
           .Set({{rfSubstType, 2},
                 {rfBlockDays, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday)},
                 {rfEnd, 202700},
                 {rfDayMask, DayBit(1)}}),
       {D(2027, 7, 30)},
       "<<: a span that ends with the whole year 2027 holds August"},
  };
  for (const Case& c : cases) {
    // A fresh collection for each case, holding only that case's rule.
    THolidays days;
    days.AddOrReplace(c.rule);
    EXPECT_EQ(DaysListing(days, "十日", D(2027, 7, 15), D(2027, 8, 15)), c.expected) << c.label;
  }
}

// The holiday rules leave Sunday 2006-01-15 as the only day that is not a national holiday, so a
// walk started from a blocked occurrence has only that day to reach. From 2005-03-20 that is 301
// days away and the occurrence arrives. From 2004-12-20 it is 391 days and the walk ends without
// placing it.
TEST(DayTableMoves, WalksEndWithinAYear) {
  ScopedToday today(D(2000, 1, 1));
  // Every day is a national holiday except the Sunday 2006-01-15.
  THolidays days;
  days.AddOrReplace(RuleOf(rkHoliday, "前").Set({{rfEnd, 200512}}));
  // The January day mask leaves out only the 15th; 前 covers everything up to 2005-12 and 後
  // everything from 2006-02.
  days.AddOrReplace(
      RuleOf(rkHoliday, "一月").Set({{rfStart, 200601}, {rfEnd, 200601}, {rfDayMask, 0x7FFFFFFFu & ~DayBit(15)}}));
  days.AddOrReplace(RuleOf(rkHoliday, "後").Set({{rfStart, 200602}}));
  // Held only in 2005 (every 100 years from 2005) and 2004, moved later past any holiday.
  days.AddOrReplace(RuleOf(rkGeneral, "三百日前")
                        .Set({{rfSubstType, 1},
                              {rfBlockDays, kBlockNationalHoliday},
                              {rfStart, 200500},
                              {rfYearType, 3},
                              {rfYearInterval, 100},
                              {rfMonthMode, 1},
                              {rfMonthMask, MonthBit(3)},
                              {rfDayMask, DayBit(20)}}));
  days.AddOrReplace(RuleOf(rkGeneral, "四百日前")
                        .Set({{rfSubstType, 1},
                              {rfBlockDays, kBlockNationalHoliday},
                              {rfStart, 200400},
                              {rfYearType, 3},
                              {rfYearInterval, 100},
                              {rfMonthMode, 1},
                              {rfMonthMask, MonthBit(12)},
                              {rfDayMask, DayBit(20)}}));
  EXPECT_EQ(Listed(days, D(2006, 1, 15)), "三百日前");

  // A run of national holidays without end before 2024: the substitute walk gives up too.
  THolidays endless;
  endless.AddOrReplace(RuleOf(rkHoliday, "毎日").Set({{rfEnd, 202312}}));
  EXPECT_EQ(Listed(endless, D(2024, 1, 1)), "");
}

// Kinds are tried from the lowest number up, and the first rule whose back mode lets it colour
// that day wins. With no such rule, the weekday colour applies, indexed from Sunday at 0 to
// Saturday at 6. Kinds 0 and 1 colour even with back mode 0. Mode 0 never colours, mode 1 always,
// mode 2 not on a Sunday, and mode 3 on neither weekend day.
TEST(DayTableColours, LowestKindThatMayColourWins) {
  const TCellColors defaults;
  // Rules of every day; kind 0 in month mode 0 is a national holiday rule, listed first.
  const auto every_day = [](int kind, uint32_t back_mode) {
    return RuleOf(static_cast<TRuleKind>(kind), "日").Set({{rfBackMode, back_mode}});
  };
  struct Case {
    std::vector<THolidayData> rules;
    DateSerial date;
    uint32_t expected;
    const char* label;
  };
  const DateSerial wed = D(2024, 7, 10), sat = D(2024, 7, 13), sun = D(2024, 7, 14), mon = D(2024, 7, 15);
  // The last case shows a lower kind that may not colour does not block a higher one: kind 3 with
  // mode 0 is passed over, and kind 4 with mode 1 gives the colour.
  const std::vector<Case> cases = {
      {{}, wed, defaults.WeekdayCellColors[3], "no rules: the weekday colour"},
      {{}, sat, defaults.WeekdayCellColors[6], "no rules: Saturday"},
      {{}, sun, defaults.WeekdayCellColors[0], "no rules: Sunday"},
      {{every_day(2, 1), every_day(3, 1)}, wed, defaults.KindCellColors[2], "定期 before 行事"},
      {{every_day(3, 1), every_day(2, 1)}, wed, defaults.KindCellColors[2], "行事 before 定期"},
      {{every_day(1, 0), every_day(0, 0)}, wed, defaults.KindCellColors[0], "休日 and 祝日"},
      {{every_day(1, 0)}, wed, defaults.KindCellColors[1], "休日 always colours"},
      {{every_day(3, 0)}, wed, defaults.WeekdayCellColors[3], "mode 0 never colours"},
      {{every_day(3, 2)}, sat, defaults.KindCellColors[3], "mode 2 on a Saturday"},
      {{every_day(3, 2)}, sun, defaults.WeekdayCellColors[0], "mode 2 on a Sunday"},
      {{every_day(3, 3)}, sat, defaults.WeekdayCellColors[6], "mode 3 on a Saturday"},
      {{every_day(3, 3)}, sun, defaults.WeekdayCellColors[0], "mode 3 on a Sunday"},
      {{every_day(3, 3)}, mon, defaults.KindCellColors[3], "mode 3 on a Monday"},
      {{every_day(3, 0), every_day(4, 1)}, wed, defaults.KindCellColors[4], "a lower kind that may not colour"},
  };
  // Today is 2000-01-01, so none of the July 2024 dates takes the today colour.
  ScopedToday today(D(2000, 1, 1));
  for (const Case& c : cases) {
    THolidays days;
    AddAll(days, c.rules);
    EXPECT_EQ(days.Day(c.date).Color, c.expected) << c.label;
  }
}

// Today's colour wins over a kind colour. The test expects the query to see changes made to colors
// after it was built. Day called on the collection itself ignores that object and uses default
// colours.
TEST(DayTableColours, TodayAndChangedColours) {
  THolidays days;
  days.AddOrReplace(RuleOf(rkHoliday, "祝"));
  TCellColors colors;
  colors.KindCellColors[0] = RGB(1, 2, 3);
  TDayQuery query(days, colors);
  {
    ScopedToday today(D(2024, 7, 10));
    EXPECT_EQ(query.Day(D(2024, 7, 10)).Color, colors.TodayCellColor);
    EXPECT_EQ(query.Day(D(2024, 7, 11)).Color, RGB(1, 2, 3));
    colors.TodayCellColor = RGB(4, 5, 6);
    EXPECT_EQ(query.Day(D(2024, 7, 10)).Color, RGB(4, 5, 6)) << "the colours as they are now";
  }
  // The collection's own colours stay at the defaults even though colors was changed.
  EXPECT_EQ(days.Day(D(2024, 7, 11)).Color, TCellColors().KindCellColors[0]) << "the collection's own: the defaults";
}

TEST_F(DayTable, DayAnswerOrderAndText) {
  days_.AddOrReplace(RuleOf(rkFunction, "会議").Set({{rfDayMask, DayBit(12)}}));
  days_.AddOrReplace(RuleOf(rkPeriodic, "\"点検\", 月次").Set({{rfDayMask, DayBit(12)}}));
  const TDayAnswer day = days_.Day(D(2024, 2, 12));
  EXPECT_EQ(day.Date, D(2024, 2, 12));
  ASSERT_EQ(day.Entries.size(), 3u);
  ASSERT_NE(day.Substitute, nullptr);
  EXPECT_EQ(day.Entries[0], day.Substitute.get());
  EXPECT_EQ(day.Text(), Sjis("振替休日\r\n会議\r\n\"点検\", 月次\r\n"));

  const TDayAnswer next = days_.Day(D(2024, 2, 13));
  EXPECT_TRUE(next.Entries.empty());
  EXPECT_EQ(next.Text(), "");
}

// NationalHolidayOn returns the first matching national rule in list order, so the fixture's 元日
// wins over the later duplicate. A kind-0 rule in month mode 3 still lists on 1/3 but is not
// counted as national, so the query finds nothing there.
TEST_F(DayTable, NationalHolidayOnFindsTheFirstInListOrder) {
  days_.AddOrReplace(Fixed("二つ目の元日", 1, 1));
  // Kind 0 in a week mode is no national holiday rule.
  days_.AddOrReplace(RuleOf(rkHoliday, "週").Set({{rfMonthMode, 3}}));
  TDayQuery query(days_);
  const THolidayData* h = query.NationalHolidayOn(D(2024, 1, 1));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Cp932ToUtf8(h->Name), "元日");
  EXPECT_EQ(query.NationalHolidayOn(D(2024, 1, 3)), nullptr);
  EXPECT_EQ(Listed(days_, D(2024, 1, 3)), "週");
}

// Nothing of one answer may leak into the next: rules edited through their pointers, rules added
// and removed between two calls for the same date.
TEST_F(DayTable, ChangesBetweenCallsForTheSameDateAreSeen) {
  // Returns the writable pointer of the first rule with the given name, or null; edits through it
  // must show in the very next Day call.
  const auto find = [&](const char* name) {
    for (int i = 0; i < days_.Count(); ++i)
      if (Cp932ToUtf8(days_.Items(i)->Name) == name) return days_.EditItem(i);
    return static_cast<THolidayData*>(nullptr);
  };
  days_.AddOrReplace(Tenth(1, WeekdayBit(wdSaturday) | WeekdayBit(wdSunday)));
  const DateSerial monday = D(2024, 8, 12);  // after 山の日 on a Sunday; 8/10 a Saturday
  // Saturday 8/10 moves to Monday 8/12, which is also the 振替休日 after 山の日 on Sunday 8/11; the
  // substitute is listed first.
  EXPECT_EQ(Listed(days_, monday), "振替休日|十日");

  THolidayOp op(find("十日"));
  op.SetField(rfSubstType, 0);
  EXPECT_EQ(Listed(days_, monday), "振替休日") << "the rule no longer moves";
  op.SetField(rfDayMask, DayBit(12));
  EXPECT_EQ(Listed(days_, monday), "振替休日|十日") << "the rule now falls on the 12th";
  // Type 3 with national holidays blocked: the 12th is a 振替休日, so the occurrence is dropped
  // instead of moved.
  op.SetField(rfSubstType, 3);
  op.SetField(rfBlockDays, kBlockNationalHoliday);
  EXPECT_EQ(Listed(days_, monday), "振替休日") << "cancelled on a substitute holiday";

  THolidayOp mountain(find("山の日"));
  // Without a substitution type, Sunday 8/11 gives no 振替休日, so the 12th is no longer blocked and
  // the type 3 rule lists there.
  mountain.SetField(rfSubstType, 0);
  EXPECT_EQ(Listed(days_, monday), "十日") << "山の日 yields no substitute holiday any more";
  // With 山の日 itself on the 12th, the day is blocked again and 十日 is dropped.
  mountain.SetField(rfDayMask, DayBit(12));
  EXPECT_EQ(Listed(days_, monday), "山の日") << "山の日 moved onto the 12th";
  // Restores 山の日 so the later checks see the fixture's 振替休日 on 8/12 again.
  mountain.SetField(rfDayMask, DayBit(11));
  mountain.SetField(rfSubstType, 1);

  days_.AddOrReplace(RuleOf(rkFunction, "会議").Set({{rfDayMask, DayBit(12)}}));
  EXPECT_EQ(Listed(days_, monday), "振替休日|会議") << "rule added";
  for (int i = 0; i < days_.Count(); ++i) {
    // Removes the 会議 rule by its row index.
    if (Cp932ToUtf8(days_.Items(i)->Name) == "会議") days_.TakeRows({i});
  }
  EXPECT_EQ(Listed(days_, monday), "振替休日") << "rule removed";

  // The substitute holiday is named after the rule as it reads now.
  EXPECT_EQ(Listed(days_, D(2008, 5, 6)), "振替(みどりの日)");
  // Text 0 is the name here: the 振替 name is built from the Sunday rule's current name on each
  // call.
  THolidayOp(find("みどりの日")).SetText(0, Sjis("緑の日"));
  EXPECT_EQ(Listed(days_, D(2008, 5, 6)), "振替(緑の日)");
}

TEST_F(DayTable, TheDayAnswerCarriesTheOldCalendarDate) {
  // Day fills Old with the date in the old calendar for the date asked.
  const TDayAnswer day = days_.Day(D(2024, 9, 17));
  EXPECT_EQ(day.Old.GetValue(1), 8);
  EXPECT_EQ(day.Old.GetValue(2), 15);
}

TEST_F(DayTable, TheDayAnswerCarriesTheSeasonalDays) {
  // Day fills Seasonal with the same value SeasonalDaysOf gives, while Entries answers with rules
  // only and leaves Seasonal empty.
  TDayQuery query(days_);
  EXPECT_TRUE(query.Day(D(2024, 5, 1)).Seasonal.Has(sdHachijuhachiya));
  EXPECT_EQ(query.Day(D(2024, 2, 3)).Seasonal, SeasonalDaysOf(D(2024, 2, 3)));
  EXPECT_TRUE(query.Day(D(2024, 5, 2)).Seasonal.Empty());
  // Only the entries: no almanac at all.
  EXPECT_TRUE(query.Entries(D(2024, 5, 1)).Seasonal.Empty());
}

}  // namespace
}  // namespace hol
