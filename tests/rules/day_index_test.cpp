// The day index: a day answered from the rules the index offers equals the day answered from
// every rule, for rules of every kind over two hundred years, and after rules change in place.
#include "rules/day_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/date_serial.h"
#include "rules/day_query.h"
#include "rules/holidays.h"
#include "rules/rule_codes.h"
#include "support/rule_builder.h"

namespace hol {
namespace {

// Random rules: half built field by field over every month and day mode, half from raw random
// words (any code a file can hold). Spans and names keep them distinct.
class RandomRules {
 public:
  explicit RandomRules(uint32_t seed) : rng_(seed) {}

  THolidayData Next(int n) {
    THolidayData rec;
    THolidayOp op(&rec);
    if (Pick(2) == 0) {
      rec.Attr = Raw() & ~(0x7u << 28);  // kinds 0..7 below
      rec.MonthSpec = static_cast<uint16_t>(Raw());
      rec.DaySpec = Raw();
      rec.Weekdays = static_cast<uint8_t>(Raw());
      rec.YearSpec = Pick(3) == 0 ? Raw() : 0;
    } else {
      op.SetField(rfSubstType, Pick(4));
      op.SetField(rfBlockDays, Pick(3) == 0 ? 0 : Raw() & 0xFF);
      op.SetField(rfMonthMode, Pick(5));
      op.SetField(rfMonthMask, Pick(3) == 0 ? kAllMonths : Raw() & Raw() & kAllMonths);
      op.SetField(rfWeekNo, Pick(55));
      op.SetFlag(flOldCalendar, Pick(4) == 0);
      const bool day_mode = Pick(2) == 0;
      op.SetFlag(flDayMode, day_mode);
      if (day_mode) {
        op.SetField(rfDayMode, Pick(8));
        op.SetField(rfSubType, Pick(4));
        op.SetField(rfNumber, Pick(26));
        op.SetField(rfShiftDays, Pick(16));
        op.SetField(rfBranch, Pick(13));
        op.SetField(rfOccurrence, Pick(3));
        op.SetField(rfFromDay, Pick(32));
        op.SetField(rfSpanDays, Pick(4) == 0 ? Pick(512) : Pick(40));
      } else {
        op.SetField(rfDayMask, Pick(6) == 0 ? 0 : DayBit(1 + static_cast<int>(Pick(31))) | (Pick(3) == 0 ? Raw() : 0));
      }
      rec.Weekdays = static_cast<uint8_t>(Raw() & 0x7F);
    }
    // A quarter national holidays (kind 0 by month and day), the others of any kind.
    op.SetField(rfKind, Pick(4) == 0 ? rkHoliday : Pick(8));
    op.SetField(rfStart, 190001 + Pick(150) * 100 + Pick(12));
    op.SetField(rfEnd, Pick(3) == 0 ? kOpenEndYM : 195001 + Pick(150) * 100);
    rec.Name = "r" + std::to_string(n);
    return rec;
  }

 private:
  uint32_t Pick(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }
  uint32_t Raw() { return static_cast<uint32_t>(rng_()); }
  std::mt19937 rng_;
};

std::vector<std::string> Names(const TDayAnswer& answer) {
  std::vector<std::string> names;
  for (const THolidayData* e : answer.Entries) names.push_back(e->Name);
  return names;
}

// Compares indexed and unindexed answers on every step-th day of the years.
void ExpectSameDays(const THolidays& rules, int first_year, int last_year, int step) {
  TDayQuery query(rules);
  int compared = 0;
  for (DateSerial d = EncodeDate(first_year, 1, 1); d <= EncodeDate(last_year, 12, 31); d += step) {
    const std::vector<std::string> indexed = Names(query.Entries(d));
    const std::vector<std::string> every = Names(query.EntriesWithoutIndex(d));
    if (indexed != every) {
      const YMD ymd = DecodeDate(d);
      std::string a, b;
      for (const auto& n : indexed) a += n + " ";
      for (const auto& n : every) b += n + " ";
      ADD_FAILURE() << "differs on " << ymd.year << "/" << ymd.month << "/" << ymd.day << ": indexed " << a
                    << "| every rule " << b;
      if (++compared > 5) return;
    }
  }
}

TEST(DayIndex, IndexedDaysEqualEveryRuleOverTwoHundredYears) {
  THolidays rules;
  RandomRules random(20260101);
  std::vector<THolidayData> batch;
  for (int i = 0; i < 160; ++i) batch.push_back(random.Next(i));
  rules.AddRules(batch);
  // Every day of some years, every fifth day of the rest.
  ExpectSameDays(rules, 2019, 2021, 1);
  ExpectSameDays(rules, 1900, 2099, 5);
}

// Rules at the rarer edges of the months the index keeps them in, each compared indexed and
// unindexed over every day of a common and a leap year, and seen on its edge day.
TEST(DayIndex, TheRarerEdgesOfAMonthAreKept) {
  using test::RuleOf;
  const auto week = [](int number) {
    return RuleOf(rkGeneral, "week " + std::to_string(number)).Set(rfMonthMode, mmWeekOfYear).Set(rfWeekNo, number);
  };
  const auto period = [](int from, int days) {
    return RuleOf(rkGeneral, "period")
        .Months(MonthBit(1))
        .DayMode(dmPeriod)
        .Set(rfSubType, ptEveryDay)
        .Set(rfFromDay, from)
        .Set(rfSpanDays, days);
  };
  struct TCase {
    const char* Label;
    THolidayData Rule;
    YMD Edge;  // a day the rule falls on at the edge of its months
  } cases[] = {
      {"week 40 of a leap year begins on 30 September", week(40), {2024, 9, 30}},
      {"week 53 of a common year is 31 December", week(53), {2023, 12, 31}},
      {"60 days from 1 January end on 1 March of a common year", period(1, 60), {2023, 3, 1}},
      {"30 days from 31 January end on 1 March of a common year", period(31, 30), {2023, 3, 1}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Label);
    THolidays rules;
    rules.AddOrReplace(c.Rule);
    EXPECT_EQ(Names(rules.Day(EncodeDate(c.Edge.year, c.Edge.month, c.Edge.day))),
              std::vector<std::string>{c.Rule.Name});
    ExpectSameDays(rules, 2023, 2024, 1);
  }
}

TEST(DayIndex, RulesChangedInPlaceAreSeen) {
  THolidays rules;
  THolidayData rec;
  THolidayOp op(&rec);
  op.SetField(rfKind, rkGeneral);
  op.SetField(rfEnd, kOpenEndYM);
  op.SetField(rfMonthMode, mmListedMonths);
  op.SetField(rfMonthMask, MonthBit(3));
  op.SetField(rfDayMask, DayBit(10));
  rec.Name = "x";
  rules.AddOrReplace(rec);
  const DateSerial march = EncodeDate(2024, 3, 10);
  const DateSerial may = EncodeDate(2024, 5, 10);
  EXPECT_EQ(rules.Day(march).Entries.size(), 1u);

  // Through an accessor.
  THolidayOp(rules.EditItem(0)).SetField(rfMonthMask, MonthBit(5));
  EXPECT_EQ(rules.Day(march).Entries.size(), 0u);
  EXPECT_EQ(rules.Day(may).Entries.size(), 1u);

  // Through the pointer, then told.
  rules.EditItem(0)->MonthSpec = static_cast<uint16_t>(rec.MonthSpec);
  rules.RulesEdited();
  EXPECT_EQ(rules.Day(march).Entries.size(), 1u);

  // Replaced, sorted, deleted.
  THolidayData other = rec;
  other.Name = "y";
  THolidayOp(&other).SetField(rfMonthMask, MonthBit(5));
  rules.AddOrReplace(other);
  rules.ReplaceItem(0, other);
  EXPECT_EQ(rules.Day(march).Entries.size(), 0u);
  EXPECT_EQ(rules.Day(may).Entries.size(), 2u);
  rules.TakeRows({0});
  EXPECT_EQ(rules.Day(may).Entries.size(), 1u);
}

TEST(DayIndex, OldCalendarAndSolarTermMonths) {
  // Old-calendar month 12 reaches the Gregorian December to February; 春分 (term 0) with a shift
  // the months around March.
  THolidayData old;
  THolidayOp op(&old);
  op.SetField(rfMonthMode, mmListedMonths);
  op.SetField(rfMonthMask, MonthBit(12));
  op.SetFlag(flOldCalendar, true);
  EXPECT_EQ(MonthsOfRule(old), (1u << 11) | (1u << 0) | (1u << 1));

  THolidayData term;
  op.Rec = &term;
  op.SetFlag(flDayMode, true);
  op.SetField(rfDayMode, dmSolarTerm);
  op.SetField(rfSubType, ttAfter);
  op.SetField(rfShiftDays, 15);
  EXPECT_EQ(MonthsOfRule(term), (1u << 1) | (1u << 2) | (1u << 3));
}

}  // namespace
}  // namespace hol
