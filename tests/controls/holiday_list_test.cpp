/*
 * Checks THolidayList, which decides from date rules whether a day is a holiday and which records
 * name it. Matches tests one record against one date, IsHoliday asks whether any rule falls on a
 * date, and CheckDay both answers and fills DayHolidays with the matching records in sorted order.
 * A Monday after a Sunday holiday gets the built-in substitute record. Each test builds its own
 * list through Rec.
 */
#include "controls/holiday_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/date_serial.h"

namespace hol {
namespace {

// Years default to 1948-2100, which covers every test date, so only cases that set them test the
// year range.
THolidayRec Rec(uint8_t kind, uint8_t param, uint16_t code, const char* name, int from = 1948, int to = 2100) {
  THolidayRec rec;
  rec.Kind = kind;
  rec.Param = param;
  rec.DateCode = code;
  rec.StartYear = from;
  rec.EndYear = to;
  rec.Name = Sjis(name);
  return rec;
}

std::vector<std::string> DayNames(const THolidayList& list) {
  std::vector<std::string> names;
  // DayHolidays holds pointers into the list and names are CP932 bytes, so they are converted to
  // UTF-8 for comparison, keeping the order CheckDay left.
  for (const THolidayRec* rec : list.DayHolidays()) names.push_back(Cp932ToUtf8(rec->Name));
  return names;
}

TEST(HolidayList, EmptyListHasNoHolidaysMondaysIncluded) {
  THolidayList list;
  for (DateSerial d = EncodeDate(2024, 5, 1); d <= EncodeDate(2024, 5, 31); ++d) {
    // A fresh list has no rules, so no day is a holiday, not even a Monday, and DayHolidays stays
    // empty.
    EXPECT_FALSE(list.CheckDay(d));
    EXPECT_TRUE(list.DayHolidays().empty());
    EXPECT_FALSE(list.IsHoliday(d));
  }
}

TEST(HolidayList, SubstituteRecordIsBuiltIn) {
  THolidayList list;
  // The substitute record is kept apart from the added records: Count is still 0.
  const THolidayRec& sub = list.SubstituteRec();
  EXPECT_EQ(sub.Kind, 0);
  EXPECT_EQ(sub.Param, 2);
  EXPECT_EQ(sub.DateCode, 0);
  EXPECT_EQ(sub.StartYear, 0);
  EXPECT_EQ(sub.EndYear, 0);
  EXPECT_EQ(Cp932ToUtf8(sub.Name), "振替休日");
  EXPECT_EQ(list.Count(), 0);
}

TEST(HolidayList, MatchesEachDateCodeForm) {
  struct Case {
    THolidayRec rec;
    int y, m, d;
    int term;
    bool expected;
    const char* label;
  } cases[] = {
      {Rec(0, 0, 5 * 256 + 5, "a"), 2024, 5, 5, -1, true, "fixed date"},
      {Rec(0, 0, 5 * 256 + 5, "a"), 2024, 6, 5, -1, false, "fixed date, other month"},
      {Rec(0, 0, 5 * 256 + 5, "a", 2025, 2030), 2024, 5, 5, -1, false, "before StartYear"},
      {Rec(0, 0, 5 * 256 + 5, "a", 2000, 2023), 2024, 5, 5, -1, false, "after EndYear"},
      {Rec(0, 0, 5 * 256 + 5, "a", 0, 0), 2024, 5, 5, -1, false, "years 0..0 apply never"},
      {Rec(0, 0, 15, "a"), 2024, 8, 15, -1, true, "every month"},
      {Rec(0, 0, 15, "a"), 2024, 8, 16, -1, false, "every month, other day"},
      {Rec(0, 0, 0, "a"), 2024, 8, 1, -1, false, "DateCode 0 matches nothing"},
      {Rec(0, 0, 3 * 256, "a"), 2024, 3, 20, 0, true, "solar term of the month"},
      {Rec(0, 0, 3 * 256, "a"), 2024, 3, 20, -1, false, "solar-term form without a term"},
      {Rec(0, 0, 3 * 256, "a"), 2024, 9, 22, 0, false, "solar-term form, other month"},
      {Rec(0, 2, 1 * 256 + 128 + 2, "a"), 2024, 1, 8, -1, true, "2nd Monday of January"},
      {Rec(0, 2, 1 * 256 + 128 + 2, "a"), 2024, 1, 15, -1, false, "3rd Monday"},
      {Rec(0, 2, 1 * 256 + 128 + 2, "a"), 2024, 2, 12, -1, false, "week rule, other month"},
      {Rec(0, 2, 0 * 256 + 128 + 2, "a"), 2024, 2, 12, -1, true, "week rule, every month"},
      {Rec(0, 1, 128 + 64 + 5, "a"), 2024, 9, 1, -1, true, "mask: Sunday in days 1-7"},
      {Rec(0, 1, 128 + 64 + 5, "a"), 2024, 9, 8, -1, false, "mask: Sunday in days 8-14"},
      {Rec(0, 1, 128 + 64 + 5, "a"), 2024, 9, 15, -1, true, "mask: Sunday in days 15-21"},
      {Rec(0, 1, 128 + 64 + 16, "a"), 2024, 9, 29, -1, true, "mask: Sunday in days 29-31"},
      {Rec(0, 1, 128 + 5, "a"), 2024, 9, 29, -1, true, "5th block"},
  };
  // DateCode is month x 256 + low byte. With bit 128 clear the low byte is a day, month 0 meaning
  // every month; a low byte of 0 under a month is the solar-term form, which needs a term argument
  // other than -1 in that month, and DateCode 0 matches nothing. With 128 set, Param is the
  // weekday (1 Sunday, 2 Monday) and the low bits number a seven-day block, or with 64 set form a
  // block mask: 1 for days 1-7, 4 for 15-21, 16 for 29-31.
  for (const auto& c : cases) {
    EXPECT_EQ(THolidayList::Matches(c.rec, c.term, EncodeDate(c.y, c.m, c.d)), c.expected) << c.label;
  }
}

TEST(HolidayList, SolarTermRecordFallsOnTheEquinoxOnly) {
  THolidayList list;
  // CheckDay works out the solar term itself; in 2024 this record hits only 20 March.
  list.Add(Rec(0, 0, 3 * 256, "春分の日"));
  for (int d = 1; d <= 31; ++d) {
    EXPECT_EQ(list.CheckDay(EncodeDate(2024, 3, d)), d == 20) << "March " << d;
  }
}

TEST(HolidayList, WeekRulesOverAMonth) {
  struct Case {
    THolidayRec rec;
    int month;
    std::vector<int> days;
    const char* label;
  } cases[] = {
      {Rec(0, 2, 1 * 256 + 128 + 2, "成人の日"), 1, {8}, "Monday between 8 and 14 January"},
      {Rec(0, 1, 128 + 64 + 5, "x"), 9, {1, 15}, "Sundays of days 1-7 and 15-21"},
  };
  for (const auto& c : cases) {
    THolidayList list;
    list.Add(c.rec);
    std::vector<int> hits;
    for (int d = 1; d <= DaysInMonth(2024, c.month); ++d)
      if (list.IsHoliday(EncodeDate(2024, c.month, d))) hits.push_back(d);
    EXPECT_EQ(hits, c.days) << c.label;
  }
}

TEST(HolidayList, SubstituteHolidayOnTheMondayAfterASundayHoliday) {
  THolidayList list;
  // 5 May 2024 is a Sunday, so on Monday 6 May CheckDay lists only the built-in substitute record,
  // checked by address.
  list.Add(Rec(0, 0, 5 * 256 + 5, "こどもの日"));
  EXPECT_TRUE(list.CheckDay(EncodeDate(2024, 5, 5)));
  EXPECT_EQ(DayNames(list), std::vector<std::string>{"こどもの日"});
  EXPECT_TRUE(list.CheckDay(EncodeDate(2024, 5, 6)));
  ASSERT_EQ(list.DayHolidays().size(), 1u);
  EXPECT_EQ(list.DayHolidays()[0], &list.SubstituteRec());
  EXPECT_FALSE(list.IsHoliday(EncodeDate(2024, 5, 6))) << "IsHoliday knows no substitute";

  // A kind-2 record on that Monday is listed first; the day stays a holiday.
  list.Add(Rec(2, 0, 5 * 256 + 6, "行事"));
  EXPECT_TRUE(list.CheckDay(EncodeDate(2024, 5, 6)));
  EXPECT_EQ(DayNames(list), (std::vector<std::string>{"行事", "振替休日"}));
}

TEST(HolidayList, SubstituteLooksBackOneDayOnly) {
  THolidayList list;
  list.Add(Rec(0, 0, 5 * 256 + 4, "土曜の祝日"));  // 4 May 2024 is a Saturday
  EXPECT_FALSE(list.CheckDay(EncodeDate(2024, 5, 6)));
  THolidayList chain;
  chain.Add(Rec(0, 0, 5 * 256 + 5, "日曜"));
  chain.Add(Rec(1, 0, 5 * 256 + 6, "月曜"));  // the Monday is a day off of its own
  EXPECT_TRUE(chain.CheckDay(EncodeDate(2024, 5, 6)));
  EXPECT_EQ(DayNames(chain), std::vector<std::string>{"月曜"});
  EXPECT_FALSE(chain.CheckDay(EncodeDate(2024, 5, 7))) << "nothing passes on to Tuesday";
}

TEST(HolidayList, KindThreeOnlyWithAllKindsAndNeverAHoliday) {
  THolidayList list;
  // A kind-2 record is listed but does not make the day a holiday; kind 3 doesn't either, and is
  // listed only when AllKinds is set.
  list.Add(Rec(2, 0, 7 * 256 + 7, "七夕"));
  list.Add(Rec(3, 0, 7 * 256 + 7, "星祭り"));
  const DateSerial day = EncodeDate(2024, 7, 7);
  EXPECT_FALSE(list.CheckDay(day));
  EXPECT_EQ(DayNames(list), std::vector<std::string>{"七夕"});
  list.AllKinds = true;
  EXPECT_FALSE(list.CheckDay(day));
  EXPECT_EQ(DayNames(list), (std::vector<std::string>{"星祭り", "七夕"}));
}

TEST(HolidayList, DayHolidaysSortByKindDescendingThenName) {
  THolidayList list;
  // Kinds 2, 1, 0 and 0 sort as B, c, then a before b by name.
  list.Add(Rec(0, 0, 11 * 256 + 3, "b"));
  list.Add(Rec(1, 0, 11 * 256 + 3, "c"));
  list.Add(Rec(0, 0, 11 * 256 + 3, "a"));
  list.Add(Rec(2, 0, 11 * 256 + 3, "B"));
  EXPECT_TRUE(list.CheckDay(EncodeDate(2024, 11, 3)));
  EXPECT_EQ(DayNames(list), (std::vector<std::string>{"B", "c", "a", "b"}));
}

TEST(HolidayList, ClearFreesRecordsAndLeavesNoDanglingDayEntries) {
  THolidayList list;
  list.Add(Rec(0, 0, 5 * 256 + 5, "こどもの日"));
  list.Add(Rec(2, 0, 5 * 256 + 6, "行事"));
  ASSERT_TRUE(list.CheckDay(EncodeDate(2024, 5, 6)));
  ASSERT_EQ(list.DayHolidays().size(), 2u);
  // Clear frees the added records, so their entries must leave DayHolidays too; a later CheckDay
  // finds no rule for 6 May.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  // Only the built-in substitute record, which Clear does not free, may remain listed.
  ASSERT_EQ(list.DayHolidays().size(), 1u);
  EXPECT_EQ(list.DayHolidays()[0], &list.SubstituteRec());
  EXPECT_FALSE(list.CheckDay(EncodeDate(2024, 5, 6)));
}

}  // namespace
}  // namespace hol
