/*
 * Checks the solar-term and doyo lookups against fixed dates and against each other. Per-day
 * answers come from a memo covering 1900–2100 and, outside it, from the longitude series; one test
 * clears the caches and compares both paths day by day. SolarDayIndex is exercised as a switch:
 * kind 0 gives the term, kind 1 the doyo period and other kinds 0. Edge tests feed serials no
 * calendar holds, NaN and far-off longitudes, and all must still give in-range answers.
 */
#include "almanac/solar_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "almanac/almanac_cache.h"
#include "almanac/solar_day.h"
#include "common/cp932.h"
#include "common/date_serial.h"

namespace hol {
namespace {

TEST(NormalizeAngle, KnownValues) {
  struct Case {
    double in;
    double out;
  } cases[] = {
      {0, 0}, {360, 0}, {720, 0}, {-1, 359}, {-720.5, 359.5}, {-360, 360}, {725.25, 5.25}, {359.5, 359.5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NormalizeAngle(c.in), c.out) << "x = " << c.in;
}

TEST(SunLongitude, StaysWithinCircleOverCenturies) {
  // Steps of 0.001 from -2 to 2 give about 4000 samples; each longitude must lie in [0, 360).
  for (double t = -2.0; t <= 2.0; t += 0.001) {
    const double l = SunLongitude(t);
    ASSERT_GE(l, 0.0) << t;
    ASSERT_LT(l, 360.0) << t;
  }
}

TEST(SolarTermOfDay, TermsOf2024) {
  struct Case {
    int m, d;
    int term;
  } cases[] = {
      {1, 6, 19}, {2, 4, 21}, {3, 20, 0}, {6, 21, 6}, {9, 22, 12}, {12, 21, 18}, {3, 19, -1}, {3, 21, -1},
  };
  for (const Case& c : cases) {
    const DateSerial date = EncodeDate(2024, c.m, c.d);
    EXPECT_EQ(SolarTermOfDay(date), c.term) << "2024-" << c.m << "-" << c.d;
    // Kind 0 must equal the term lookup, including -1 on 3/19 and 3/21, the days on either side of
    // 春分 (3/20).
    EXPECT_EQ(SolarDayIndex(date, 0), c.term);
  }
}

TEST(SolarTermOfDay, EveryYearHasTheTwentyFourTermsInOrder) {
  for (int year = 1900; year <= 2100; ++year) {
    int count = 0;
    int previous = -1;
    for (DateSerial d = EncodeDate(year, 1, 1); d <= EncodeDate(year, 12, 31); ++d) {
      const int term = SolarTermOfDay(d);
      if (term < 0) continue;
      ASSERT_LT(term, 24);
      // The year opens with 小寒 (19) and each term follows the one before.
      ASSERT_EQ(term, previous < 0 ? 19 : (previous + 1) % 24) << year << " serial " << d;
      previous = term;
      ++count;
    }
    EXPECT_EQ(count, 24) << year;
  }
}

TEST(DoyoOfDay, PeriodsOf2024) {
  struct Period {
    int period;
    int m1, d1, m2, d2;  // first and last day
  } periods[] = {
      {1, 1, 18, 2, 3},
      {2, 4, 16, 5, 4},
      {3, 7, 19, 8, 6},
      {4, 10, 20, 11, 6},
  };
  for (DateSerial d = EncodeDate(2024, 1, 1); d <= EncodeDate(2024, 12, 31); ++d) {
    int expected = -1;
    for (const Period& p : periods) {
      if (d >= EncodeDate(2024, p.m1, p.d1) && d <= EncodeDate(2024, p.m2, p.d2)) expected = p.period;
    }
    const YMD ymd = DecodeDate(d);
    EXPECT_EQ(DoyoOfDay(d), expected) << ymd.year << "-" << ymd.month << "-" << ymd.day;
    // Kind 1 must give the doyo period, or -1 outside all four.
    EXPECT_EQ(SolarDayIndex(d, 1), expected);
  }
  EXPECT_EQ(DoyoOfDay(EncodeDate(2024, 2, 4)), -1);  // 立春
}

TEST(DoyoOfDay, EachPeriodEndsTheDayBeforeItsTerm) {
  // Period p ends where 立春, 立夏, 立秋 and 立冬 begin.
  const int endingTerm[5] = {0, 21, 3, 9, 15};
  for (DateSerial d = EncodeDate(1900, 1, 2); d <= EncodeDate(2100, 12, 31); ++d) {
    const int before = DoyoOfDay(d - 1);
    const int now = DoyoOfDay(d);
    // When a period ends, the next day is in no period and is that period's ending-term day.
    if (before > 0 && now != before) {
      ASSERT_EQ(now, -1) << d;
      ASSERT_EQ(SolarTermOfDay(d), endingTerm[before]) << d;
    }
    // A period starts only after a day in no period, so two periods never touch.
    if (now > 0 && before != now) {
      ASSERT_EQ(before, -1) << d;
    }
  }
}

TEST(SolarDayIndex, OtherKindsGiveZero) {
  const DateSerial date = EncodeDate(2024, 3, 20);
  for (uint8_t kind : {uint8_t{2}, uint8_t{3}, uint8_t{255}}) EXPECT_EQ(SolarDayIndex(date, kind), 0) << int(kind);
}

TEST(SolarTermOfDay, MemoAgreesWithSeriesEveryDay) {
  // Clearing first makes the lookups below fill the memo afresh rather than reuse earlier results.
  DropAlmanacCaches();
  for (DateSerial d = kAlmanacFirstSerial; d <= kAlmanacLastSerial; ++d) {
    // The series takes a day number, not a serial; the offset converts between the two.
    const double n = d + kDayNumberOffset;
    ASSERT_EQ(SolarTermOfDay(d), SolarTermOfDayNumber(n)) << d;
    ASSERT_EQ(DoyoOfDay(d), DoyoOfDayNumber(n)) << d;
  }
  // The memo covers exactly 1900-01-01 .. 2100-12-31.
  EXPECT_EQ(kAlmanacFirstSerial, EncodeDate(1900, 1, 1));
  EXPECT_EQ(kAlmanacLastSerial, EncodeDate(2100, 12, 31));
}

TEST(SolarTermOfDay, DatesOutsideMemoAndExtremeSerials) {
  // Outside the memo the series answers directly: 2200's vernal equinox, year 1 and 9999.
  int found = 0;
  // 2200 is past the memo, so this exercises the series directly; exactly one day of the six
  // carries term 0.
  for (DateSerial d = EncodeDate(2200, 3, 18); d <= EncodeDate(2200, 3, 23); ++d) found += SolarTermOfDay(d) == 0;
  EXPECT_EQ(found, 1);
  for (DateSerial d : {EncodeDate(1, 1, 1), EncodeDate(9999, 12, 31)}) {
    EXPECT_GE(SolarTermOfDay(d), -1);
    EXPECT_LT(SolarTermOfDay(d), 24);
  }
  // Serials no calendar holds still give an answer in range.
  for (DateSerial v : {std::numeric_limits<DateSerial>::min(), std::numeric_limits<DateSerial>::max(),
                       EncodeDate(1, 1, 1) - 1, EncodeDate(9999, 12, 31) + 1}) {
    const int term = SolarTermOfDay(v);
    EXPECT_TRUE(term >= -1 && term < 24) << v;
    const int doyo = DoyoOfDay(v);
    EXPECT_TRUE(doyo >= -1 && doyo <= 4) << v;
  }
}

TEST(TermFromLongitudes, OnlyCalendarTermsAreNamed) {
  struct Case {
    double start, end;
    int term;
    const char* label;
  } cases[] = {
      {359.2, 0.3, 0, "crossing 0 degrees"},
      {14.5, 15.4, 1, "crossing 15 degrees"},
      {344.5, 345.5, 23, "crossing 345 degrees"},
      {16.0, 16.9, -1, "inside one sector"},
      {359.5, 360.0, 0, "a longitude of exactly 360 is the 0-degree boundary"},
      {std::nan(""), 10.0, -1, "not a number"},
      {10.0, 1e9, -1, "far outside the circle"},
  };
  // A term is named only when start to end crosses a multiple of 15 degrees; staying inside one
  // 15-degree sector, a NaN or an end far beyond 360 gives -1.
  for (const Case& c : cases) EXPECT_EQ(TermFromLongitudes(c.start, c.end), c.term) << c.label;
}

TEST(TermNames, TableInOrder) {
  const auto& names = TermNames();
  ASSERT_EQ(names.size(), 24u);
  // The table holds CP932 text, so expected names go through Sjis before comparing.
  EXPECT_EQ(names[0], Sjis("春分"));
  EXPECT_EQ(names[6], Sjis("夏至"));
  EXPECT_EQ(names[10], Sjis("処暑"));
  EXPECT_EQ(names[21], Sjis("立春"));
  EXPECT_EQ(names[23], Sjis("啓蟄"));
}

}  // namespace
}  // namespace hol
