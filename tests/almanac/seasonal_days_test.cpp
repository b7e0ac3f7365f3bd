#include "almanac/seasonal_days.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "almanac/day_stem.h"
#include "almanac/solar_terms.h"
#include "common/cp932.h"
#include "common/date_serial.h"

namespace hol {
namespace {

// Term indices of TermNames.
constexpr int kShunbun = 0;
constexpr int kBoshu = 5;
constexpr int kGeshi = 6;
constexpr int kShosho = 7;
constexpr int kShubun = 12;
constexpr int kRisshun = 21;

TEST(DayStem, CountsTheTenStemsDayByDay) {
  EXPECT_EQ(StemOfDay(EncodeDate(2000, 1, 1)), TStem::Tsuchinoe);  // 戊午
  EXPECT_EQ(StemOfDay(EncodeDate(2024, 1, 1)), TStem::Kinoe);      // 甲子
  for (DateSerial d = -30; d < 30; ++d) {
    EXPECT_EQ((static_cast<int>(StemOfDay(d)) + 1) % kStemCount, static_cast<int>(StemOfDay(d + 1))) << d;
  }
}

// The seasonal days of a year as almanacs print them: each day of the year must have exactly
// these (a 社日 on a 彼岸入り or 彼岸明け day lists both).
struct TSeasonalDate {
  TSeasonalDay Day;
  int Month;
  int DayOfMonth;
};

void ExpectYear(int year, const std::vector<TSeasonalDate>& dates) {
  std::map<DateSerial, TSeasonalDays> expected;
  for (const TSeasonalDate& d : dates) expected[EncodeDate(year, d.Month, d.DayOfMonth)].Add(d.Day);
  for (DateSerial date = EncodeDate(year, 1, 1); date <= EncodeDate(year, 12, 31); ++date) {
    const auto found = expected.find(date);
    const TSeasonalDays want = found == expected.end() ? TSeasonalDays{} : found->second;
    EXPECT_EQ(SeasonalDaysOf(date).Bits, want.Bits) << IsoDateText(date);
  }
}

TEST(SeasonalDays, KnownDatesOfRecentYears) {
  // 2023: 立春 2/4, 春分 3/21 (a 戊 day: its own 社日), 秋分 9/23 (甲: the 戊 four days on).
  ExpectYear(2023, {{sdSetsubun, 2, 3},
                    {sdHiganStart, 3, 18},
                    {sdShanichi, 3, 21},
                    {sdHiganEnd, 3, 24},
                    {sdHachijuhachiya, 5, 2},
                    {sdNyubai, 6, 11},
                    {sdHangesho, 7, 2},
                    {sdNihyakutoka, 9, 1},
                    {sdNihyakuhatsuka, 9, 11},
                    {sdHiganStart, 9, 20},
                    {sdHiganEnd, 9, 26},
                    {sdShanichi, 9, 27}});
  // 2024, a leap year: 立春 2/4, so 八十八夜 is 5/1 and 二百十日 8/31; 秋分 9/22 is a 己 day.
  ExpectYear(2024, {{sdSetsubun, 2, 3},
                    {sdShanichi, 3, 15},
                    {sdHiganStart, 3, 17},
                    {sdHiganEnd, 3, 23},
                    {sdHachijuhachiya, 5, 1},
                    {sdNyubai, 6, 10},
                    {sdHangesho, 7, 1},
                    {sdNihyakutoka, 8, 31},
                    {sdNihyakuhatsuka, 9, 10},
                    {sdHiganStart, 9, 19},
                    {sdShanichi, 9, 21},
                    {sdHiganEnd, 9, 25}});
  // 2025: 立春 2/3, so 節分 2/2; 秋分 9/23 is an 乙 day, its 社日 the 彼岸明け 9/26.
  ExpectYear(2025, {{sdSetsubun, 2, 2},
                    {sdHiganStart, 3, 17},
                    {sdShanichi, 3, 20},
                    {sdHiganEnd, 3, 23},
                    {sdHachijuhachiya, 5, 1},
                    {sdNyubai, 6, 11},
                    {sdHangesho, 7, 1},
                    {sdNihyakutoka, 8, 31},
                    {sdNihyakuhatsuka, 9, 10},
                    {sdHiganStart, 9, 20},
                    {sdShanichi, 9, 26},
                    {sdHiganEnd, 9, 26}});
}

TEST(SeasonalDays, SetsubunMovesWithRisshun) {
  struct Case {
    int year, month, day;
  } cases[] = {{1984, 2, 4}, {1985, 2, 3}, {2020, 2, 3}, {2021, 2, 2}, {2100, 2, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(SeasonalYear(c.year).Setsubun, EncodeDate(c.year, c.month, c.day)) << c.year;
    EXPECT_TRUE(SeasonalDaysOf(EncodeDate(c.year, c.month, c.day)).Has(sdSetsubun)) << c.year;
  }
}

TEST(SeasonalDays, ShanichiOfAnEquinoxOnAMizunotoDay) {
  // The equinox on a 癸 day lies five days from a 戊 day on either side: the instant the
  // almanac finds decides (before noon the earlier, else the later).
  struct Case {
    int year;
    bool spring;
    int month, day;  // the 社日
  } cases[] = {
      {2022, true, 3, 16},   // 春分 3/21 00:20
      {2017, false, 9, 18},  // 秋分 9/23 04:51
      {2024, true, 3, 15},   // 春分 3/20 11:56 by the almanac's series (12:06 by published tables)
      {2026, true, 3, 25},   // 春分 3/20 23:42
      {2019, false, 9, 28},  // 秋分 9/23 16:36
      {1921, true, 3, 26},   // 春分 3/21 12:47
  };
  for (const Case& c : cases) {
    const TSeasonalYear year = SeasonalYear(c.year);
    const TEquinoxDays& days = c.spring ? year.Spring : year.Autumn;
    EXPECT_EQ(StemOfDay(days.Equinox), TStem::Mizunoto) << c.year;
    EXPECT_EQ(days.Shanichi, EncodeDate(c.year, c.month, c.day)) << c.year << (c.spring ? " spring" : " autumn");
  }
}

TEST(SeasonalDays, AgreeWithTheSolarTermsFrom1900To2100) {
  const auto term_day = [](int year, int term, int from_month) {
    for (DateSerial d = EncodeDate(year, from_month, 1);; ++d) {
      if (SolarTermOfDay(d) == term) return d;
    }
  };
  for (int year = 1900; year <= 2100; ++year) {
    const TSeasonalYear days = SeasonalYear(year);
    ASSERT_EQ(days.Risshun, term_day(year, kRisshun, 1)) << year;
    ASSERT_EQ(days.Setsubun, days.Risshun - 1) << year;
    ASSERT_EQ(days.Spring.Equinox, term_day(year, kShunbun, 3)) << year;
    ASSERT_EQ(days.Autumn.Equinox, term_day(year, kShubun, 9)) << year;
    for (const TEquinoxDays& e : {days.Spring, days.Autumn}) {
      ASSERT_EQ(e.HiganStart, e.Equinox - 3) << year;
      ASSERT_EQ(e.HiganEnd, e.Equinox + 3) << year;
      ASSERT_EQ(StemOfDay(e.Shanichi), TStem::Tsuchinoe) << year;
      ASSERT_LE(std::abs(e.Shanichi - e.Equinox), 5) << year;
    }
    // 80 degrees between 芒種 (75) and 夏至 (90), 100 degrees between 夏至 and 小暑 (105).
    const DateSerial geshi = term_day(year, kGeshi, 6);
    ASSERT_GT(days.Nyubai, term_day(year, kBoshu, 5)) << year;
    ASSERT_LT(days.Nyubai, geshi) << year;
    ASSERT_GT(days.Hangesho, geshi) << year;
    ASSERT_LT(days.Hangesho, term_day(year, kShosho, 6)) << year;
    ASSERT_EQ(days.Hachijuhachiya - days.Risshun, 87) << year;
    ASSERT_EQ(days.Nihyakutoka - days.Risshun, 209) << year;
    ASSERT_EQ(days.Nihyakuhatsuka - days.Risshun, 219) << year;
  }
}

TEST(DateSunReaches, TheDaysOfTheTermsOf2024) {
  for (int term = 0; term < kTermCount; ++term) {
    const DateSerial day = DateSunReaches(EncodeDate(2024, 1, 1), 15.0 * term);
    EXPECT_EQ(SolarTermOfDay(day), term) << "term " << term << " on " << IsoDateText(day);
  }
  // 立春 2024-02-04: from that day itself it is found, from the next day a year later.
  EXPECT_EQ(DateSunReaches(EncodeDate(2024, 2, 4), 315), EncodeDate(2024, 2, 4));
  EXPECT_EQ(DateSunReaches(EncodeDate(2024, 2, 5), 315), EncodeDate(2025, 2, 3));
}

TEST(SeasonalDays, NamesAndTheEdgesOfTheCalendar) {
  EXPECT_EQ(Cp932ToUtf8(SeasonalDayNames()[sdSetsubun]), "節分");
  EXPECT_EQ(Cp932ToUtf8(SeasonalDayNames()[sdShanichi]), "社日");
  EXPECT_EQ(Cp932ToUtf8(SeasonalDayNames()[sdNihyakuhatsuka]), "二百二十日");
  EXPECT_TRUE(SeasonalDaysOf(EncodeDate(1, 1, 1) - 1).Empty());
  EXPECT_TRUE(SeasonalDaysOf(EncodeDate(9999, 12, 31) + 1).Empty());
  // The first and last years still have their days, each on its own date.
  for (const int year : {1, 9999}) {
    const TSeasonalYear days = SeasonalYear(year);
    EXPECT_EQ(DecodeDate(days.Setsubun).month, 2) << year;
    EXPECT_EQ(DecodeDate(days.Autumn.HiganEnd).month, 9) << year;
    EXPECT_TRUE(SeasonalDaysOf(days.Hangesho).Has(sdHangesho)) << year;
  }
}

}  // namespace
}  // namespace hol
